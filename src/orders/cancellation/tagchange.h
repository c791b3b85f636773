#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// Moves one open item of the return desk's list to another storage tag: chosen from
// the free tags (选择或修改牌号) or typed (直接增加到已经存放物品的牌号上). In one
// transaction the old tag is freed unless another open item still hangs on it, the new
// one is occupied and the item carries it.
class TagChange {
  public:
    // The selected row of the list, as it shows it.
    struct Row {
        QString id;   // 编号
        QString tag;  // 牌号
    };
    // Shows the tag picker and gives its pick; empty when it was closed without one.
    using TagPicker = std::function<QString()>;
    // How the change ended, and once it is done the tag the item now carries.
    struct Result {
        Outcome outcome;
        QString tag;
    };

    explicit TagChange(Context& context) : context_(context) {}

    // 选择或修改牌号. Done with the new tag once it is saved; refused (the reason shown)
    // without a row, with an empty pool or an item changed since listed; cancelled when
    // the picker closed without a pick. A database error rolls back and propagates to
    // the caller's guard.
    Result choose(const std::optional<Row>& selected, const TagPicker& pick);
    // 直接增加到已经存放物品的牌号上: the tag typed into the input box, trimmed.
    Result type(const std::optional<Row>& selected);

    static QString emptyPoolText();
    static QString noSelectionText();
    static QString inputLabel();

  private:
    friend class CommandRunner;

    struct Plan {
        QString id;
        QString tag;
        QString doneText;  // the success box
    };

    // 选择或修改牌号: the pool, the picker and the selected row.
    std::variant<Plan, Outcome> prepare(const std::optional<Row>& selected, const TagPicker& pick);
    // 直接增加到已经存放物品的牌号上: the selected row and the input box.
    std::variant<Plan, Outcome> prepare(const std::optional<Row>& selected);
    static std::optional<Refusal> apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan) const;
    // The outcome of a run, with the tag a carried-out plan wrote.
    template <class Carried>
    static Result concluded(const Carried& carried);

    Context& context_;
};
