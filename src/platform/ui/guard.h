#pragma once

#include <functional>
#include <type_traits>

#include "platform/ui/prompt.h"

// Runs the body of a slot so that no exception crosses the event loop: any failure
// (after the transaction guards have rolled back) is shown in the plain error box.
// Returns false when the body failed.
bool guarded(Prompt& prompt, const std::function<void()>& body);

// A slot that runs `body` under guarded(), for connect():
//     connect(save, &QPushButton::clicked, this, guardedSlot(prompt, [this] { save(); }));
// The signal's arguments reach `body` when it takes them, and are dropped when it
// takes none; `prompt` must outlive the connection.
template <class Body>
auto guardedSlot(Prompt& prompt, Body body) {
    return [&prompt, body = std::move(body)](const auto&... args) {
        if constexpr (std::is_invocable_v<const Body&, decltype(args)...>)
            guarded(prompt, [&] { body(args...); });
        else
            guarded(prompt, body);
    };
}
