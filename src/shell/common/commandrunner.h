#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"
#include "shell/common/shopevents.h"

// Runs a command that writes in its one shape: prepare (checks and questions, reads
// only) gives a plan or the Outcome that stops it; apply writes the plan inside one transaction and
// asks nothing; finish (success text, clearing the form, the print question) runs
// only once the transaction is committed. What the writers marked on the transaction
// (ShopEvents::markMembers, ...) is announced after the commit, before finish: no
// command sends those notices itself.
//
// Every save of the operator's is a command class of that shape, and ReturnHandBack
// (orders/returns/returnhandback.h) is the one to copy: private members
// `prepare(request...)`, `apply(Tx&, Plan&)` and, where something follows the commit,
// `finish(const Plan&)`; CommandRunner a friend; a public entry that calls
// `CommandRunner::conclude(context_, *this, request...)` and hands the form the
// Outcome (done, refused, cancelled or elsewhere). The plan is the whole of
// what apply writes, so apply reads nothing from the form and asks nothing; prepare
// writes nothing, the form included: what the form shows after a refusal comes back
// with it (a stop derived from Outcome, returned by perform()), and the form puts it
// on.
//
// The one exception to "nothing asks inside the transaction": a voucher or ticket
// that must print before the save counts (the recharge, the card issue, the debt
// payment, the goods sale, the factory note), so that a failed print rolls the save
// back. Such a command has `printInTransaction(Tx&, const Plan&)`: the runner calls
// it after apply and before the commit; it asks the print question and prints
// (VoucherPrint), and a print error it throws undoes everything. No other member
// asks while the transaction is open.
//
// A command that shows the operator it is busy has `writing(bool)`: shown before
// apply, hidden once apply returns (before the print question).
class CommandRunner {
  public:
    // Runs `command`'s own prepare(args...), apply and finish members; prepare returns
    // std::variant<Plan, Outcome> (or a stop derived from Outcome) and the outcome is
    // returned, Done once finish has run.
    template <class Command, class... Args>
    static Outcome conclude(Context& context, Command& command, Args&&... args) {
        auto carried = perform(context, command, std::forward<Args>(args)...);
        if (const auto* stop = std::get_if<1>(&carried)) {
            if constexpr (std::derived_from<std::decay_t<decltype(*stop)>, Outcome>)
                return *stop;
            else
                return Outcome(*stop);
        }
        return Outcome{};
    }

    // The same for a command whose entry reads what it came to: the committed plan
    // (finish has run) or the stop, an Outcome (or a Refusal) or a type derived from
    // one that adds what the form shows after it (a row to make current, fields to
    // empty). When apply refuses, a stop that can be built from (const Plan&, const
    // Refusal&) is built so, keeping what prepare found.
    template <class Command, class... Args>
    static auto perform(Context& context, Command& command, Args&&... args) {
        return execute(
            context, [&] { return command.prepare(std::forward<Args>(args)...); },
            [&](Tx& tx, auto& plan) {
                if constexpr (requires { command.writing(true); }) {
                    struct Writing {
                        Command& command;
                        ~Writing() { command.writing(false); }
                    } writing{command};
                    command.writing(true);
                    return command.apply(tx, plan);
                } else {
                    return command.apply(tx, plan);
                }
            },
            [&](Tx& tx, const auto& plan) {
                if constexpr (requires { command.printInTransaction(tx, plan); })
                    command.printInTransaction(tx, plan);
            },
            [&](const auto& plan) {
                if constexpr (requires { command.finish(plan); }) command.finish(plan);
            });
    }

    // The same shape written as three callables, for a step that is no command class
    // (the runner's own tests): `prepare()` returns std::variant<Plan, Refusal>.
    // `apply(Tx&, Plan&)` returns nothing, or
    // std::optional<Refusal> (or <Outcome>) for a stop only writing can find (a number
    // already taken, a row gone): the transaction is then rolled back. `finish(const
    // Plan&)` runs after the commit. A refusal is shown through the prompt and returned,
    // so that the caller can focus its field; nullopt means it was carried out. A
    // DbError from apply or the commit rolls back and propagates to the form's guard.
    template <class Prepare, class Apply, class Finish>
    static std::optional<Refusal> run(Context& context, Prepare&& prepare, Apply&& apply,
                                      Finish&& finish) {
        auto carried = execute(
            context, prepare, apply, [](Tx&, const auto&) {}, finish);
        if (const auto* stop = std::get_if<1>(&carried)) return static_cast<const Refusal&>(*stop);
        return std::nullopt;
    }

  private:
    template <class Prepare, class Apply, class Print, class Finish>
    static auto execute(Context& context, Prepare&& prepare, Apply&& apply, Print&& print,
                        Finish&& finish) {
        using Prepared = std::invoke_result_t<Prepare&>;
        static_assert(std::variant_size_v<Prepared> == 2 &&
                          (std::derived_from<std::variant_alternative_t<1, Prepared>, Outcome> ||
                           std::derived_from<std::variant_alternative_t<1, Prepared>, Refusal>),
                      "prepare returns std::variant<Plan, Outcome> or a stop derived from one");
        using Plan = std::variant_alternative_t<0, Prepared>;
        using Stop = std::variant_alternative_t<1, Prepared>;
        using Applied = std::invoke_result_t<Apply&, Tx&, Plan&>;
        static_assert(std::is_void_v<Applied> || std::same_as<Applied, std::optional<Refusal>> ||
                          std::same_as<Applied, std::optional<Outcome>>,
                      "apply returns nothing, std::optional<Refusal> or std::optional<Outcome>");
        using Late = std::conditional_t<std::is_void_v<Applied>, std::optional<Refusal>, Applied>;

        Prepared prepared = std::invoke(prepare);
        if (Stop* stop = std::get_if<1>(&prepared)) {
            stop->show(context.prompt);
            return prepared;
        }
        Plan& plan = std::get<0>(prepared);

        Late late;
        QSet<QString> changes;
        {
            Tx tx(context.db);
            if constexpr (std::is_void_v<Applied>)
                std::invoke(apply, tx, plan);
            else
                late = std::invoke(apply, tx, plan);
            if (!late) {
                std::invoke(print, tx, std::as_const(plan));
                tx.commit();
                changes = tx.marks();
            }
        }
        if (late) {
            late->show(context.prompt);
            // A stop that keeps something prepare found is built from the plan.
            if constexpr (std::constructible_from<Stop, const Plan&,
                                                  const typename Late::value_type&>) {
                return Prepared(std::in_place_index<1>, Stop(std::as_const(plan), *late));
            } else {
                Stop stop{};
                if constexpr (std::derived_from<Stop, Outcome>)
                    static_cast<Outcome&>(stop) = Outcome(*late);
                else if constexpr (std::same_as<Late, std::optional<Outcome>>)
                    static_cast<Refusal&>(stop) = late->refusal();
                else
                    static_cast<Refusal&>(stop) = *late;
                return Prepared(std::in_place_index<1>, std::move(stop));
            }
        }
        context.events.announce(changes);
        std::invoke(finish, std::as_const(plan));
        return prepared;
    }
};
