#pragma once

#include <QString>

class Tx;

// The receiving desk's reservations in the tag pool (鞋牌, the only table written):
// an added line with a tag reserves it (状态1), deleting that line undoes its own
// reservation, and every show of the desk frees what unsaved lines reserved. Each
// call runs inside the caller's transaction.
class TagReservations {
  public:
    explicit TagReservations(Tx& tx) : tx_(tx) {}

    // Marks the tag reserved whatever its state (an occupied tag may be given to a
    // further article). True when the tag was free, so the reservation is the line's
    // own to undo; false for a tag already reserved or occupied, or not in the pool.
    bool reserve(const QString& tag);
    // Undoes a reservation the desk made, by the pool's release rule: the tag is free
    // again unless an open saved item hangs on it.
    void release(const QString& tag);
    // Frees every reserved tag that no saved item occupies; returns how many.
    int releaseAll();

  private:
    Tx& tx_;
};
