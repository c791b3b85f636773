#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "goods/stock/goodsrow.h"
#include "goods/stock/intakeentry.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// Takes stock in: new goods with their first intake, or an intake for listed goods.
// Each save writes the intake record and the goods row in one transaction; the goods'
// prices, name and unit become those of the intake, and the stock of listed goods
// grows by the intake's quantity in the statement itself.
class StockIntake {
  public:
    enum class Result {
        Saved,
        FocusCode,  // refused: the code field is cleared and takes the focus
        FocusName,  // refused: the name field takes the focus
        Failed,     // refused as a whole; nothing was written
    };

    explicit StockIntake(Context& context) : context_(context) {}

    // The new-goods dialog's check on leaving its code field: trims the code, and
    // refuses (false, after the box) a code the catalogue holds. An empty code passes.
    bool newCodeIsFree(QString& code);
    // Creates the goods and their first intake.
    Result createGoods(IntakeEntry& entry);

    // The add-stock dialog's lookup of a typed code (trimmed): the goods, or nothing
    // after the not-found box.
    std::optional<GoodsRow> lookUp(const QString& typed);
    // Takes stock in for the looked-up goods whose code `entry.code` holds; an empty
    // code (no lookup since the fields were cleared) is refused with FocusCode.
    Result addStock(IntakeEntry& entry);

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
    };

    std::variant<Plan, Refusal> prepare(IntakeEntry& entry, Goods goods) const;
    static void apply(Tx& tx, const Plan& plan);
    static Result resultOf(const std::optional<Refusal>& refusal);

    Context& context_;
};
