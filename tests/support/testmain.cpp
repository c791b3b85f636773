#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/captionroom.h"
#include "platform/ui/counterkeys.h"

// Every test program runs with a QApplication (offscreen), as the widgets need one,
// with the keys the program gives every window.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The dialogs are as wide as their captions, as in the program.
    CaptionRoom::install(app);
    CounterKeys::install(&app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
