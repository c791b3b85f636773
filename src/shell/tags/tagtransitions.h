#pragma once

#include <QString>

class Connection;
class Tx;

// The tag pool's state changes made by the saves that move items (hand-back,
// cancellation, tag change, member delete), inside the caller's transaction, so a
// tag is freed together with the change to its items or not at all.
class TagTransitions {
  public:
    // Whether the item that leaves its tag is still counted among the open items:
    // the hand-back counts before it marks the item, a delete after its rows are gone.
    enum class Leaving { StillOpen, Gone };

    // Items hanging on the tag that are neither taken nor cancelled, wherever they
    // are (items at the factory count too).
    static int openItemsOn(Connection& db, const QString& tag);

    // The release rule: the tag (trimmed; an empty one is none) becomes free unless
    // another open item still hangs on it. True when it was freed.
    static bool release(Tx& tx, const QString& tag, Leaving leaving);
};
