/*
 * Runs the given event loop under a single-shot time limit while a 1 ms probe timer records the
 * longest gap between its firings, giving the loop's worst stall in seconds.
 */
#include "loopwaits.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

double runLoopTimed(QEventLoop& loop, int limitMs) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    QTimer probe;
    QElapsedTimer since;
    qint64 longest = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, since.nsecsElapsed());
        since.restart();
    });
    since.start();
    probe.start(1);
    loop.exec();
    // The gap still open when the loop ends counts too.
    return double(std::max(longest, since.nsecsElapsed())) / 1e9;
}
