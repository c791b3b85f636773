#include "shell/catalogues/salespeople.h"

#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {
const QString kCaption = QStringLiteral("提示");
}

QString Salespeople::listStatement() {
    return QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\"");
}

QStringList Salespeople::names(Connection& db) {
    QStringList names;
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT \"业务员\" FROM \"业务员\" ORDER BY \"业务员\""));
    while (query.next()) names << query.value(0).toString();
    return names;
}

Salespeople::AddResult Salespeople::add(QString& name) {
    name = name.trimmed();
    if (name.isEmpty()) {
        context_.prompt.message(kCaption, QStringLiteral("业务员不能为空！"), Prompt::Icon::Error);
        return AddResult::Empty;
    }
    if (context_.db
            .scalar(QStringLiteral("SELECT 1 FROM \"业务员\" WHERE \"业务员\" = ? LIMIT 1"), {name})
            .isValid()) {
        context_.prompt.message(kCaption, QStringLiteral("此业务员已经存在！"),
                                Prompt::Icon::Error);
        return AddResult::Duplicate;
    }
    Tx tx(context_.db);
    tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {name});
    tx.commit();
    emit context_.events.catalogueChanged(QStringLiteral("业务员"));
    context_.prompt.message(kCaption, QStringLiteral("新增业务员成功！"),
                            Prompt::Icon::Information);
    return AddResult::Added;
}

bool Salespeople::remove(std::optional<qint64> id) {
    if (!id) return false;
    if (!context_.prompt.okCancel(QStringLiteral("删除询问"),
                                  QStringLiteral("确实删除该业务员？该操作不可恢复！"),
                                  Prompt::Icon::Question))
        return false;
    Tx tx(context_.db);
    tx.exec(QStringLiteral("DELETE FROM \"业务员\" WHERE \"id\" = ?"), {*id});
    tx.commit();
    context_.prompt.message(kCaption, QStringLiteral("删除成功！"), Prompt::Icon::Information);
    return true;
}
