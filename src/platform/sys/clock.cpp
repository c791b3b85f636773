/*
 * Gives the machine's current local date and time to the running program.
 */
#include "platform/sys/clock.h"

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }
