#pragma once

#include <QString>
#include <utility>

#include "platform/ui/prompt.h"
#include "shell/common/refusal.h"

// How a command ended, the one answer a command gives its form:
// - Done: carried out and committed;
// - Refused: nothing written; the box says why and the focus names the field the form
//   goes to;
// - Cancelled: the operator stopped at a question or closed a dialog; nothing written
//   and nothing more to show;
// - Elsewhere: nothing written here; the form goes on with another step, `where`
//   (the hand-back collecting the debt first, the member delete opening the
//   recharge), after the box that says why, if any.
class Outcome {
  public:
    enum Kind { Done, Refused, Cancelled, Elsewhere };

    Outcome() = default;  // done
    // A refusal is an outcome: prepare returns its refusals as they are.
    Outcome(Refusal refusal) : kind_(Refused), refusal_(std::move(refusal)) {}  // NOLINT

    static Outcome cancelled(const QString& focus = {}) {
        Outcome outcome;
        outcome.kind_ = Cancelled;
        outcome.refusal_.focus = focus;
        return outcome;
    }
    // A refusal whose box was shown already (by a check the command asked), so that
    // only the focus is left to the form.
    static Outcome shownAlready(const QString& focus) {
        Outcome outcome = cancelled(focus);
        outcome.kind_ = Refused;
        return outcome;
    }
    static Outcome elsewhere(const QString& where, Refusal why = {}) {
        Outcome outcome(std::move(why));
        outcome.kind_ = Elsewhere;
        outcome.where_ = where;
        return outcome;
    }

    Kind kind() const { return kind_; }
    bool done() const { return kind_ == Done; }
    // Refused or cancelled: nothing written and nowhere else to go.
    bool stopped() const { return kind_ == Refused || kind_ == Cancelled; }
    const Refusal& refusal() const { return refusal_; }
    QString focus() const { return refusal_.focus; }
    QString where() const { return where_; }

    // The box of a refusal, or of the step elsewhere, when it has a text.
    void show(Prompt& prompt) const { refusal_.show(prompt); }

  private:
    Kind kind_ = Done;
    Refusal refusal_;
    QString where_;
};
