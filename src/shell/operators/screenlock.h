#pragma once

#include <QString>

struct Context;

// Unlocking the screen after a short absence: only the password typed at this run's
// login, compared exactly, lets the operator back in.
class ScreenLock {
  public:
    explicit ScreenLock(Context& context) : context_(context) {}
    // Shows the refusal or the welcome back; true when the screen may be unlocked.
    bool unlock(const QString& typed);

  private:
    Context& context_;
};
