#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "platform/export/excelsheetimport.h"
#include "shell/common/outcome.h"

struct Context;
class Tx;

// Members loaded from an Excel sheet laid out as the shipped "会员档案.xls": one
// member per row, inserted row by row. Nothing else is written: no recharge, no
// cash, no points, no notice.
class MemberImportSheet {
  public:
    static QString keyColumn();  // 会员卡号
    // The ten titles the sheet must have.
    static QStringList columns();
    // A sheet date as stored ("yyyy-MM-dd"): yyyy-M-d, yyyy/M/d, or the sheet's own
    // date or date-time cell; nothing for anything else.
    static std::optional<QDate> parseDate(const QString& text);

    explicit MemberImportSheet(Context& context) : context_(context) {}

    // Imports the sheet; a row that cannot be imported (a discount outside the member
    // discount range among them) stops the import with a SheetImportError naming the
    // row, the rows before it staying imported. Returns
    // the number of members imported.
    int importSheet(const QString& path, const QString& sheetName);

  private:
    friend class CommandRunner;

    // One member row as it is inserted.
    struct Plan {
        QString card;
        QString name;
        QString idNumber;
        QString phone;
        QString address;
        QString type;
        double discount = 10;
        QDate since;
        double balance = 0;
        QString password;
    };

    // Checks one sheet row; a row without a card is skipped quietly.
    std::variant<Plan, Outcome> prepare(const ExcelSheetImport::Row& row) const;
    void apply(Tx& tx, Plan& plan) const;

    Context& context_;
};
