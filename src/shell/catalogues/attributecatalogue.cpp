#include "shell/catalogues/attributecatalogue.h"

#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {
const QString kCaption = QStringLiteral("提示");
const QString kDeleteCaption = QStringLiteral("删除询问");
}  // namespace

// The table and its name column come from the fixed list, never from typed text.
QString AttributeCatalogue::table() const { return quoteIdentifier(list_.table); }

QString AttributeCatalogue::listStatement() const {
    return QStringLiteral("SELECT id, %1, \"拼音\" FROM %1").arg(table());
}

std::optional<CatalogRefusal> AttributeCatalogue::checkNew(const QString& name) const {
    if (name.isEmpty()) return CatalogRefusal{list_.emptyName};
    if (context_.db.scalar(QStringLiteral("SELECT id FROM %1 WHERE %1 = ?").arg(table()), {name})
            .isValid())
        return CatalogRefusal{list_.duplicate, CatalogRefusal::Field::Name, true};
    return std::nullopt;
}

void AttributeCatalogue::add(const QString& name, const QString& initials) {
    Tx tx(context_.db);
    tx.exec(QStringLiteral("INSERT INTO %1 (%1, \"拼音\") VALUES (?, ?)").arg(table()),
            {name, initials});
    tx.commit();
    emit context_.events.catalogueChanged(list_.table);
    context_.prompt.message(kCaption, list_.saved, Prompt::Icon::Information);
}

bool AttributeCatalogue::deleteOne(std::optional<qint64> id) {
    if (!id) return false;
    if (!context_.prompt.okCancel(kDeleteCaption, list_.deleteOneQuestion, Prompt::Icon::Question))
        return false;
    Tx tx(context_.db);
    tx.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table()), {*id});
    tx.commit();
    return true;
}

bool AttributeCatalogue::deleteAll() {
    if (!context_.session.requireAdministrator(
            context_.prompt, kCaption,
            QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！")))
        return false;
    if (!context_.prompt.okCancel(kDeleteCaption, list_.deleteAllQuestion, Prompt::Icon::Question))
        return false;
    {
        Tx tx(context_.db);
        tx.exec(QStringLiteral("DELETE FROM %1").arg(table()));
        tx.commit();
    }
    context_.prompt.message(kCaption, list_.deleteAllDone, Prompt::Icon::Information);
    return true;
}
