#include "orders/returns/customercorrection.h"

#include "platform/db/tx.h"
#include "shell/common/context.h"

std::optional<QString> CustomerCorrection::run(Field field, const QString& serial,
                                               const QString& current) {
    const bool name = field == Field::Name;
    const QString answer =
        context_.prompt.input(QStringLiteral("请输入"),
                              name ? QStringLiteral("请输入新顾客姓名          ")
                                   : QStringLiteral("请输入新联系电话          "),
                              current.trimmed());
    if (answer.isEmpty()) return std::nullopt;
    {
        Tx tx(context_.db);
        tx.update(QStringLiteral("收衣明细"),
                  {{name ? QStringLiteral("顾客姓名") : QStringLiteral("联系电话"), answer}},
                  QStringLiteral("\"流水号\" = ?"), {serial.trimmed()});
        tx.commit();
    }
    context_.prompt.message(
        QStringLiteral("提示"),
        name ? QStringLiteral("顾客姓名修改成功！") : QStringLiteral("联系电话修改成功！"),
        Prompt::Icon::Information);
    return answer;
}
