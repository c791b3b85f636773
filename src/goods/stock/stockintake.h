#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "goods/stock/goodsrow.h"
#include "goods/stock/intakeentry.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// Takes stock in: new goods with their first intake, or an intake for listed goods.
// Each save writes the intake record and the goods row in one transaction; the goods'
// prices, name and unit become those of the intake, and the stock of listed goods
// grows by the intake's quantity in the statement itself.
class StockIntake {
  public:
    // What a save came to and the entry as the dialog shows it: trimmed, and, once the
    // code and name have passed, an empty number as "0". A refusal's focus is
    // codeField() (the code field is cleared and takes the focus), nameField(), or
    // none (refused as a whole; nothing was written).
    struct Result {
        Outcome outcome;
        IntakeEntry entry;
    };
    static QString codeField();
    static QString nameField();

    explicit StockIntake(Context& context) : context_(context) {}

    // The new-goods dialog's check on leaving its code field: trims the code, and
    // refuses (false, after the box) a code the catalogue holds. An empty code passes.
    bool newCodeIsFree(QString& code);
    // Creates the goods and their first intake.
    Result createGoods(const IntakeEntry& entry);

    // The add-stock dialog's lookup of a typed code (trimmed): the goods, or nothing
    // after the not-found box.
    std::optional<GoodsRow> lookUp(const QString& typed);
    // Takes stock in for the looked-up goods whose code `entry.code` holds; an empty
    // code (no lookup since the fields were cleared) is refused with codeField().
    Result addStock(const IntakeEntry& entry);

    // The texts of the refusals the dialogs show, for their tests.
    static QString codePresentOnLeaving();
    static QString codePresentAtSave();
    static QString codeNotFound();

  private:
    friend class CommandRunner;

    enum class Goods { New, Listed };

    struct Plan {
        Goods goods = Goods::New;
        QString code;
        QString name;
        QString unit;
        QString remark;
        QDate date;
        double costPrice = 0;
        double salePrice = 0;
        double quantity = 0;
        QString operatorCode;
        IntakeEntry shown;  // the entry as the dialog shows it
    };
    // A refusal and the entry as the checks left it.
    struct Stop : Outcome {
        Stop() = default;
        Stop(Outcome outcome, IntakeEntry entry)
            : Outcome(std::move(outcome)), shown(std::move(entry)) {}
        IntakeEntry shown;
    };

    // Reads `typed`; what the dialog shows comes back with the plan or the stop.
    std::variant<Plan, Stop> prepare(const IntakeEntry& typed, Goods goods) const;
    static void apply(Tx& tx, const Plan& plan);
    Result run(const IntakeEntry& entry, Goods goods);

    Context& context_;
};
