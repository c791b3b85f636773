#pragma once

#include <QApplication>
#include <QCursor>

// The wait cursor over the whole application while the operator waits for something
// outside the program (a web service); the cursor comes back when it goes out of scope,
// also when the wait ends in an error.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
