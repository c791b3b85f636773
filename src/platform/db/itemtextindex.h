#pragma once

#include <QString>
#include <QStringList>

// The trigram index behind the item lists' contains-search over 流水号, 会员卡号,
// 顾客姓名 and 联系电话: an FTS5 table over 收衣明细's own rows (it stores no copy of
// the text) and the triggers that keep it in step with every insert, change and delete.
// The schema and the bench generator both build it from these statements, so the two
// cannot drift apart.
//
// The trigram tokenizer finds a substring of three or more characters; a shorter text
// matches nothing through it and has to be searched by a scan. It folds case over all of
// Unicode, where LIKE folds ASCII only, so a caller that must agree with LIKE keeps the
// LIKE condition on the rows the index finds.
class ItemTextIndex {
  public:
    static QString table();
    static QString createTable();
    static QStringList createTriggers();
    static QStringList dropTriggers();
    // Refills the index from every row of 收衣明细.
    static QString rebuild();

    // Whether the index can find `text`: three characters or more.
    static bool serves(const QString& text);
    // The MATCH expression finding `text` as a substring of any of the four columns,
    // every character taken literally.
    static QString matchExpression(const QString& text);
};
