#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "app/shopprogram.h"
#include "platform/print/captureprintbackend.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "platform/ui/widgetprompt.h"
#include "support/modalscript.h"
#include "windowmanager.h"

class QLineEdit;
class TMAIN;

// The program as it starts on a shop's desktop: a new shop, the real forms, message
// boxes and dialogs, the main window maximised by the window manager and the
// administrator logged in through the login form. Printing is captured.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TMAIN& main() { return program->main(); }
    Context& context() { return program->context(); }
    QWidget* form(const QString& instanceName) const;
    // Runs one statement of the test's set-up in a transaction of its own.
    void write(const QString& sql, const QVariantList& values = {});
    // A small catalogue of its own for each picker, a few tags, and one member.
    void seedCatalogues();
    void setPopups(bool on);

    // Waits until the window manager has `window` active and topmost; with `under`,
    // that window directly under it.
    ::testing::AssertionResult inFront(QWidget* window, QWidget* under = nullptr);
    // Waits until a click or key sent to `target` reaches it: its window exposed, active
    // for Qt as well as for the window manager, and laid out, no smaller than its layout
    // needs and `target` whole inside it. For a short while after the window manager has
    // put a dialog in front, Qt can still be short of any of these.
    ::testing::AssertionResult readyForInput(QWidget* target);
    // Waits until the window manager has framed `window` and Qt has its client area
    // where the X server has it, and gives its frame as the window manager draws it
    // round that area (`frame` may be null). The frame is the window manager's word:
    // Qt asks for the frame's width when the window moves, which can be before the
    // window manager has said it, and keeps its frameGeometry() without the frame then.
    ::testing::AssertionResult framed(QWidget* window, QRect* frame);
    // Waits until Qt has the point `at` of `widget` where the X server shows it, and
    // gives that point of the screen in `onScreen`. Qt hears of a move of a window from
    // the X server: until it has, it maps the window's points to where it stood before.
    ::testing::AssertionResult placed(QWidget* widget, QPoint at, QPoint* onScreen);
    // A click (at `at`, by default the middle), a double click, a key and typed text,
    // each sent once `target` is ready for input; one that never is fails the test and
    // is not sent.
    void click(QWidget* target, QPoint at = QPoint());
    void doubleClick(QWidget* target);
    void key(QWidget* target, Qt::Key key);
    void type(QWidget* target, const QString& text);
    // The focus widget's object name once it is `objectName`, or after a while as it is.
    static QString focusOn(const QString& objectName);

    // Steps for the receiving desk's pickers: each checks the picker is in front of
    // `opener`, then picks its entry that ends with `caption` (the first when empty).
    ModalScript::Step pickOver(QWidget* opener, const QString& caption = {});
    // Checks the dialog is in front of `opener`, then presses its button.
    ModalScript::Step pressOver(QWidget* opener, const QString& button);
    // Checks a message box is in front of `opener`, then answers it with `button`
    // (a QMessageBox::StandardButton).
    ModalScript::Step answerOver(QWidget* opener, int button);

    QTemporaryDir dir;
    std::unique_ptr<ShopPaths> paths;
    WidgetPrompt prompt;
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0))};
    RecordingDesktop desktop;
    CapturePrintBackend printer;
    std::unique_ptr<ShopProgram> program;
    // Acts on the modal dialogs of the test, from the login on.
    std::unique_ptr<ModalScript> steps;
    WindowManagerView wm;
    // Where the login box stood, its frame, and the work area of its screen.
    QRect loginFrame;
    QRect workArea;

  private:
    QString describe(WindowManagerView::Window window) const;
    // What `window` still lacks to be framed as framed() waits for; empty once nothing,
    // and `frame` is its frame then.
    std::string unframed(QWidget* window, QRect* frame) const;
};
