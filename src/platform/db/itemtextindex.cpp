#include "platform/db/itemtextindex.h"

#include "platform/db/sqlidentifier.h"

namespace {

const char* const kColumns[] = {"流水号", "会员卡号", "顾客姓名", "联系电话"};

const QString kItems = QStringLiteral("\"收衣明细\"");

// `prefix` before each of the four columns, joined by commas: new."流水号", …
QString columnList(const QString& prefix) {
    QStringList out;
    for (const char* c : kColumns) out << prefix + quoteIdentifier(QString::fromUtf8(c));
    return out.join(QStringLiteral(", "));
}

QString quotedTable() { return quoteIdentifier(ItemTextIndex::table()); }

QString insertNew() {
    return QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.\"id\", %3);")
        .arg(quotedTable(), columnList({}), columnList(QStringLiteral("new.")));
}

// An external-content index forgets a row only when told the values it indexed.
QString deleteOld() {
    return QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.\"id\", %3);")
        .arg(quotedTable(), columnList({}), columnList(QStringLiteral("old.")));
}

const QString kInsertTrigger = QStringLiteral("tr_line_text_insert");
const QString kUpdateTrigger = QStringLiteral("tr_line_text_update");
const QString kDeleteTrigger = QStringLiteral("tr_line_text_delete");

}  // namespace

QString ItemTextIndex::table() { return QStringLiteral("fts_line_text"); }

QString ItemTextIndex::createTable() {
    // case_sensitive stays at its default 0: the index must find every row LIKE finds.
    return QStringLiteral(
               "CREATE VIRTUAL TABLE %1 USING fts5(%2, content=%3, content_rowid=\"id\", "
               "tokenize=\"trigram\")")
        .arg(quotedTable(), columnList({}), kItems);
}

QStringList ItemTextIndex::createTriggers() {
    QStringList changed;
    for (const char* c : kColumns) {
        const QString n = quoteIdentifier(QString::fromUtf8(c));
        changed << QStringLiteral("old.%1 IS NOT new.%1").arg(n);
    }
    changed << QStringLiteral("old.\"id\" IS NOT new.\"id\"");
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(quoteIdentifier(kInsertTrigger), kItems, insertNew()),
        // A save that writes the same texts again leaves the index alone.
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF \"id\", %2 ON %3 WHEN %4 BEGIN %5 %6 END")
            .arg(quoteIdentifier(kUpdateTrigger), columnList({}), kItems,
                 changed.join(QStringLiteral(" OR ")), deleteOld(), insertNew()),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(quoteIdentifier(kDeleteTrigger), kItems, deleteOld()),
    };
}

QStringList ItemTextIndex::dropTriggers() {
    QStringList out;
    for (const QString& name : {kInsertTrigger, kUpdateTrigger, kDeleteTrigger})
        out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteIdentifier(name));
    return out;
}

QString ItemTextIndex::rebuild() {
    return QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(quotedTable());
}

bool ItemTextIndex::serves(const QString& text) {
    // Characters, not UTF-16 units: a character outside the BMP is one trigram place.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate()) ++characters;
    return characters >= 3;
}

QString ItemTextIndex::matchExpression(const QString& text) {
    // One quoted phrase: inside it every character is literal but the quote, doubled.
    QString phrase = text;
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + phrase + QLatin1Char('"');
}
