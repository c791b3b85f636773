#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/common/refusal.h"

// Runs a command that writes in its one shape: prepare (checks and questions, reads
// only) gives a plan or a refusal; apply writes the plan inside one transaction and
// asks nothing; finish (success text, clearing the form, the print question) runs
// only once the transaction is committed.
//
// Every save of the operator's is a command class of that shape, and ReturnHandBack
// (orders/returns/returnhandback.h) is the one to copy: private members
// `prepare(request...)`, `apply(Tx&, Plan&)` and, where something follows the commit,
// `finish(const Plan&)`; CommandRunner a friend; a public entry that calls
// `CommandRunner::carryOut(context_, *this, request...)`. The plan is the whole of
// what apply writes, so apply reads nothing from the form and asks nothing.
class CommandRunner {
  public:
    // Runs `command`'s own prepare(args...), apply and finish members.
    template <class Command, class... Args>
    static std::optional<Refusal> carryOut(Context& context, Command& command, Args&&... args) {
        auto carried = perform(context, command, std::forward<Args>(args)...);
        if (const auto* stop = std::get_if<1>(&carried)) return static_cast<const Refusal&>(*stop);
        return std::nullopt;
    }

    // The same for a command whose entry reads what it came to: the committed plan
    // (finish has run) or the stop, which is a Refusal or a type derived from one that
    // adds what the form shows after it (a row to make current, fields to empty).
    template <class Command, class... Args>
    static auto perform(Context& context, Command& command, Args&&... args) {
        return execute(
            context, [&] { return command.prepare(std::forward<Args>(args)...); },
            [&](Tx& tx, auto& plan) { return command.apply(tx, plan); },
            [&](const auto& plan) {
                if constexpr (requires { command.finish(plan); }) command.finish(plan);
            });
    }

    // `prepare()` returns std::variant<Plan, Refusal>. `apply(Tx&, Plan&)` returns
    // nothing, or std::optional<Refusal> for a refusal only writing can find (a number
    // already taken): the transaction is then rolled back. `finish(const Plan&)` runs
    // after the commit. A refusal is shown through the prompt and returned, so that
    // the form can focus its field; nullopt means the command was carried out. A
    // DbError from apply or the commit rolls back and propagates to the form's guard.
    template <class Prepare, class Apply, class Finish>
    static std::optional<Refusal> run(Context& context, Prepare&& prepare, Apply&& apply,
                                      Finish&& finish) {
        auto carried = execute(context, prepare, apply, finish);
        if (const auto* stop = std::get_if<1>(&carried)) return static_cast<const Refusal&>(*stop);
        return std::nullopt;
    }

  private:
    template <class Prepare, class Apply, class Finish>
    static auto execute(Context& context, Prepare&& prepare, Apply&& apply, Finish&& finish) {
        using Prepared = std::invoke_result_t<Prepare&>;
        static_assert(std::variant_size_v<Prepared> == 2 &&
                          std::derived_from<std::variant_alternative_t<1, Prepared>, Refusal>,
                      "prepare returns std::variant<Plan, Refusal> or a stop derived from one");
        using Plan = std::variant_alternative_t<0, Prepared>;
        using Stop = std::variant_alternative_t<1, Prepared>;
        using Applied = std::invoke_result_t<Apply&, Tx&, Plan&>;
        static_assert(std::is_void_v<Applied> || std::same_as<Applied, std::optional<Refusal>>,
                      "apply returns nothing or std::optional<Refusal>");

        Prepared prepared = std::invoke(prepare);
        if (Stop* stop = std::get_if<1>(&prepared)) {
            stop->show(context.prompt);
            return prepared;
        }
        Plan& plan = std::get<0>(prepared);

        std::optional<Refusal> late;
        {
            Tx tx(context.db);
            if constexpr (std::is_void_v<Applied>)
                std::invoke(apply, tx, plan);
            else
                late = std::invoke(apply, tx, plan);
            if (!late) tx.commit();
        }
        if (late) {
            late->show(context.prompt);
            Stop stop{};
            static_cast<Refusal&>(stop) = *late;
            return Prepared(std::in_place_index<1>, std::move(stop));
        }
        std::invoke(finish, std::as_const(plan));
        return prepared;
    }
};
