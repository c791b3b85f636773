#pragma once

#include <QString>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The return desk's corrections of a customer's name or phone: asked in the input
// box, written on every line of the order (its taken and cancelled lines too) in one
// transaction, then announced.
class CustomerCorrection {
  public:
    enum class Field { Name, Phone };

    // How the correction ended, and once it is done the new text.
    struct Result {
        Outcome outcome;
        QString answer;
    };

    explicit CustomerCorrection(Context& context) : context_(context) {}

    // `serial` is the order's 流水号, `current` the text the list shows. Done with the
    // new text, or cancelled when the answer was empty and nothing was changed.
    Result run(Field field, const QString& serial, const QString& current);

  private:
    friend class CommandRunner;

    struct Plan {
        Field field;
        QString serial;
        QString answer;
    };

    std::variant<Plan, Outcome> prepare(Field field, const QString& serial,
                                        const QString& current) const;
    static void apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan) const;

    Context& context_;
};
