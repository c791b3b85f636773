#pragma once

class QEventLoop;

// Runs the program's event loop until `loop` is ended, or for `limitMs`: the longest the
// loop was kept from a timer due every millisecond meanwhile, in seconds.
double runLoopTimed(QEventLoop& loop, int limitMs = 10000);
