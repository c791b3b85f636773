#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// What the edit dialog hands over, as typed; the save trims each text and turns an
// empty price into "0", and hands the entry back so.
struct GoodsEditEntry {
    QString code;
    QString name;
    QString unit;
    QString costPrice;
    QString salePrice;
};

// The administrator's changes to one goods row: prices, name and unit by the code,
// and deleting the row. Neither touches the stock, nor the intake and sales records,
// which keep the code.
class GoodsEdit {
  public:
    explicit GoodsEdit(Context& context) : context_(context) {}

    // What a save came to, and the entry trimmed, an empty price as "0", as the
    // dialog shows it.
    struct Result {
        Outcome outcome;
        GoodsEditEntry entry;
    };

    // Saves the entry in one transaction; done when the dialog may close (also for an
    // empty code, which changes no row), refused after a refusal box.
    Result save(const GoodsEditEntry& entry);

    // The stock list's delete: the administrator check, the three questions, then the
    // goods row `id` chosen before them (none: an empty list) goes, with the success
    // box. Done when a row was deleted.
    Outcome remove(std::optional<qint64> id);

    // A goods row's details as saved: the code picks the row.
    struct Details {
        QString code;
        QString name;
        QString unit;
        double costPrice = 0;
        double salePrice = 0;
    };
    // Writes the prices, name and unit of the goods row with the code; an unknown
    // code changes nothing. The intake of listed goods writes them the same way.
    static void writeDetails(Tx& tx, const Details& details);

  private:
    friend class CommandRunner;

    // The save's and the delete's plans; each command is told by its plan's type.
    using EditPlan = Details;
    struct RemovePlan {
        qint64 id = 0;
    };

    std::variant<EditPlan, Outcome> prepare(const GoodsEditEntry& entry) const;
    static void apply(Tx& tx, const EditPlan& plan);

    std::variant<RemovePlan, Outcome> prepare(std::optional<qint64> id) const;
    static std::optional<Refusal> apply(Tx& tx, const RemovePlan& plan);
    void finish(const RemovePlan& plan) const;

    Context& context_;
};
