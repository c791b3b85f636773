/*
 * Sets up each desktop test: a temporary shop named in its settings file, the program started with
 * every form, a captured printer, and the administrator logged in over a maximised main window.
 * Every step is checked against what the window manager reports over X. The helpers wait up to
 * kWindowManagerMs for conditions a real window manager reaches in its own time. These are a
 * window active and on top of the stack, its frame known with Qt's geometry matching the X
 * server's, a point placed where Qt maps it, and a target exposed, active and laid out. The input
 * helpers check readiness before they send anything. The ModalScript steps act on dialogs as they
 * open, each checking that the dialog stands over its opener.
 */
#include "desktopfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>

#include "app/startup.h"
#include "platform/db/tx.h"
#include "platform/ini/programsettings.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"

namespace {

// How long the window manager may take to show what a test waits for.
constexpr int kWindowManagerMs = 10000;

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + "×" + std::to_string(size.height());
}

// Formats a rectangle as "x,y w×h" for failure messages.
std::string rectText(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + sizeText(rect.size());
}

std::string pointText(QPoint point) {
    return std::to_string(point.x()) + "," + std::to_string(point.y());
}

}  // namespace

void DesktopTest::SetUp() {
    // The checks query the window manager, so an X display through the xcb platform is required.
    ASSERT_TRUE(wm.connected()) << "no X display: run under run-on-desktop.sh";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(dir.isValid());
    paths = std::make_unique<ShopPaths>(dir.path(), QStringLiteral(LAUNDRYSHOP_SOURCE_SHARE),
                                        dir.path() + QStringLiteral("/documents"));
    // The home variable points at the temporary directory before the program starts.
    qputenv("LAUNDRYSHOP_HOME", dir.path().toUtf8());
    {
        // A named shop: no first-run reminder comes up over the test.
        ProgramSettings settings(paths->iniFile());
        settings.setText(QStringLiteral("店铺名称"), QStringLiteral("阳光洗衣"));
        ASSERT_TRUE(settings.save());
    }
    program = ShopProgram::start(*paths, prompt, clock, desktop, &Startup::registerAllForms);
    ASSERT_NE(program, nullptr);
    context().print = &printer;
    prompt.setParent(&main());
    // Tickets go straight to the (captured) printer.
    context().settings.setText(QStringLiteral("预览"), QStringLiteral("否"));
    ASSERT_TRUE(context().settings.save());

    // The administrator logs in through the login form over the maximised main window.
    steps = std::make_unique<ModalScript>(std::chrono::milliseconds(10), 1500);
    steps->then(QStringLiteral("loginform"), [this](QDialog& login) {
        ASSERT_TRUE(readyForInput(&login));
        ASSERT_TRUE(framed(&login, &loginFrame));
        workArea = login.screen()->availableGeometry();
        pressOver(&main(), QStringLiteral("button1"))(login);
    });
    main().showMaximized();
    // Login finishes asynchronously once the script's step runs; this waits up to 20 seconds for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return context().session.loggedIn(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.maximized(main().winId()); }, kWindowManagerMs))
        << "the window manager did not maximise the main window";
    // The lists and the work area are laid out to the maximised window once Qt has it
    // at its size: its frame over the whole work area.
    QRect mainFrame;
    // Both conditions must hold at once: Qt and the X server agree on the geometry, and the frame
    // around it fills the work area exactly.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return unframed(&main(), &mainFrame).empty() && mainFrame == workArea; },
        kWindowManagerMs))
        << unframed(&main(), &mainFrame) << " the main window's frame at " << rectText(mainFrame)
        << " in a work area at " << rectText(workArea);
    ASSERT_TRUE(inFront(&main()));
}

void DesktopTest::TearDown() {
    // The script goes first, so that none of its steps act on the dialogs closed below.
    steps.reset();
    // Whatever a failed test left open goes before the program does.
    while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        modal->reject();
        QApplication::processEvents();
    }
    program.reset();
}

QWidget* DesktopTest::form(const QString& instanceName) const {
    return program->catalog().instance(instanceName);
}

// Each write runs and commits in a transaction of its own.
void DesktopTest::write(const QString& sql, const QVariantList& values) {
    Tx tx(program->context().db);
    tx.exec(sql, values);
    tx.commit();
}

void DesktopTest::seedCatalogues() {
    // The catalogues are emptied before seeding, so a test sees exactly two services, two garment
    // types, two colours, one brand, one flaw, one attachment and six tags T1 to T6.
    for (const char* table : {"服务项目", "服装类型", "服装颜色", "品牌", "附件", "瑕疵", "鞋牌"})
        write(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(table)));
    write(
        QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES "
                       "('干洗', 'GX'), ('水洗', 'SX')"));
    write(QStringLiteral(
        "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", \"类型拼音\", "
        "\"享受折扣\") VALUES ('1', '西装', '干洗', 25, 'XZ', 1), ('2', '衬衫', '干洗', 12.5, "
        "'CS', 1)"));
    write(
        QStringLiteral("INSERT INTO \"服装颜色\" (\"服装颜色\", \"拼音\") VALUES "
                       "('红色', 'HS'), ('白色', 'BS')"));
    write(QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('雅戈尔', 'YGE')"));
    write(QStringLiteral("INSERT INTO \"瑕疵\" (\"瑕疵\", \"拼音\") VALUES ('破洞', 'PD')"));
    write(QStringLiteral("INSERT INTO \"附件\" (\"附件\", \"拼音\") VALUES ('腰带', 'YD')"));
    for (int n = 1; n <= 6; ++n)
        write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES (?)"),
              {QStringLiteral("T%1").arg(n)});
}

void DesktopTest::setPopups(bool on) {
    for (const char* key : {"弹出颜色", "弹出品牌", "弹出备注", "弹出附件", "弹出牌号"})
        context().settings.setFlag(QString::fromUtf8(key), on);
    ASSERT_TRUE(context().settings.save());
}

QString DesktopTest::describe(WindowManagerView::Window window) const {
    // A window id of 0 means no window. A window of this program is named by its class and object
    // name, and any other by the name the window manager has for it.
    if (window == 0) return QStringLiteral("(none)");
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->internalWinId() == window)
            return QStringLiteral("%1 %2").arg(QLatin1String(top->metaObject()->className()),
                                               top->objectName());
    return QString::fromStdString(wm.name(window));
}

::testing::AssertionResult DesktopTest::inFront(QWidget* window, QWidget* under) {
    const WindowManagerView::Window id = window->window()->winId();
    const WindowManagerView::Window below = under ? under->window()->winId() : 0;
    // The window manager's stacking list ends with the topmost window: the window must be active
    // and last in it, and any `under` window must come directly before it.
    auto holds = [&] {
        const std::vector<WindowManagerView::Window> stack = wm.stacking();
        if (wm.activeWindow() != id || stack.empty() || stack.back() != id) return false;
        return below == 0 || (stack.size() >= 2 && stack[stack.size() - 2] == below);
    };
    if (QTest::qWaitFor(holds, kWindowManagerMs)) return ::testing::AssertionSuccess();
    QStringList stack;
    // Prepending reverses the stacking list, so the message lists the windows from top to bottom.
    for (WindowManagerView::Window w : wm.stacking()) stack.prepend(describe(w));
    return ::testing::AssertionFailure()
           << "wanted " << describe(id).toStdString()
           << (under ? " over " + describe(below).toStdString() : std::string())
           << "; the window manager has " << describe(wm.activeWindow()).toStdString()
           << " active, top to bottom: " << stack.join(QStringLiteral(", ")).toStdString();
}

::testing::AssertionResult DesktopTest::readyForInput(QWidget* target) {
    QWidget* window = target->window();
    // What still stands between the test and a click or key that reaches `target`; empty
    // once nothing does.
    const auto missing = [window, target]() -> std::string {
        const QWindow* handle = window->windowHandle();
        if (handle == nullptr || !handle->isExposed()) return "exposed";
        if (QGuiApplication::focusWindow() != handle || QApplication::activeWindow() != window)
            return "active for Qt";
        // A window the window system reports at another size than its own, as it can
        // while it first shows, is laid out to that size for the time.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        if (window->width() < least.width() || window->height() < least.height())
            return "laid out (" + sizeText(window->size()) + ", needs " + sizeText(least) + ")";
        // The target's rectangle in window coordinates must be non-empty and lie wholly inside the
        // window.
        const QRect place(target->mapTo(window, QPoint()), target->size());
        if (!target->isVisible() || place.isEmpty() || !window->rect().contains(place))
            return "laid out (" + target->objectName().toStdString() + " " +
                   sizeText(target->size()) + " in " + sizeText(window->size()) + ")";
        return {};
    };
    if (QTest::qWaitFor([&] { return missing().empty(); }, kWindowManagerMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << describe(window->winId()).toStdString() << " not " << missing();
}

// Returns an empty string once the frame extents and the X position are both known and Qt's
// geometry equals the X client rectangle; otherwise it returns what is still lacking.
std::string DesktopTest::unframed(QWidget* window, QRect* frame) const {
    const WindowManagerView::Window id = window->winId();
    const std::optional<WindowManagerView::Extents> sides = wm.frameExtents(id);
    if (!sides) return "framed by the window manager";
    const std::optional<WindowManagerView::Rect> x = wm.placeOnScreen(id);
    if (!x) return "on the screen";
    const QRect client(x->x, x->y, x->width, x->height);
    if (window->geometry() != client)
        return "where the X server has it: Qt has " + rectText(window->geometry()) +
               ", the X server " + rectText(client);
    *frame = client.adjusted(-sides->left, -sides->top, sides->right, sides->bottom);
    return {};
}

::testing::AssertionResult DesktopTest::framed(QWidget* window, QRect* frame) {
    // A child widget is checked through its top-level window.
    window = window->window();
    QRect drawn;
    if (QTest::qWaitFor([&] { return unframed(window, &drawn).empty(); }, kWindowManagerMs)) {
        if (frame != nullptr) *frame = drawn;
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << describe(window->winId()).toStdString() << " not " << unframed(window, &drawn);
}

::testing::AssertionResult DesktopTest::placed(QWidget* widget, QPoint at, QPoint* onScreen) {
    // The point as Qt maps it, against the point as the X server has it in each window
    // of the way up (the widget's own window, if it has one, and the top-level window).
    const auto differs = [&]() -> std::string {
        // Walks from the widget up to its window, comparing at each level that has a native
        // window; the walk stops after the window itself.
        const QPoint mapped = widget->mapToGlobal(at);
        for (QWidget* up = widget; up != nullptr;
             up = up->isWindow() ? nullptr : up->parentWidget()) {
            if (up->internalWinId() == 0) continue;
            const QPoint local = widget->mapTo(up, at);
            const std::optional<WindowManagerView::Rect> x = wm.placeOnScreen(up->internalWinId());
            if (!x) return describe(up->internalWinId()).toStdString() + " not on the screen";
            const QPoint shown = local + QPoint(x->x, x->y);
            if (shown != mapped)
                return "Qt maps it to " + pointText(mapped) + ", the X server has it at " +
                       pointText(shown) + " in " + describe(up->internalWinId()).toStdString();
        }
        return {};
    };
    if (QTest::qWaitFor([&] { return differs().empty(); }, kWindowManagerMs)) {
        *onScreen = widget->mapToGlobal(at);
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the point " << pointText(at) << " of "
                                         << widget->objectName().toStdString() << ": " << differs();
}

void DesktopTest::click(QWidget* target, QPoint at) {
    // A failed assertion returns from this helper only; the test is marked failed and no click is
    // sent.
    ASSERT_TRUE(readyForInput(target));
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

void DesktopTest::doubleClick(QWidget* target) {
    ASSERT_TRUE(readyForInput(target));
    QTest::mouseDClick(target, Qt::LeftButton);
}

void DesktopTest::key(QWidget* target, Qt::Key key) {
    ASSERT_TRUE(readyForInput(target));
    QTest::keyClick(target, key);
}

void DesktopTest::type(QWidget* target, const QString& text) {
    ASSERT_TRUE(readyForInput(target));
    QTest::keyClicks(target, text);
}

QString DesktopTest::focusOn(const QString& objectName) {
    // Qt hears of the focus the window manager gave after the window manager says so.
    auto name = [] {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    };
    (void)QTest::qWaitFor([&] { return name() == objectName; }, 3000);
    return name();
}

ModalScript::Step DesktopTest::pickOver(QWidget* opener, const QString& caption) {
    // Picks the list's first entry, or with a caption the first entry whose text ends with it.
    return [this, opener, caption](QDialog& picker) {
        EXPECT_TRUE(inFront(&picker, opener)) << picker.objectName().toStdString();
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("ListView1"));
        ASSERT_NE(list, nullptr);
        // The picker may fill its list after it shows; this waits until it has entries.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->count() > 0; }));
        QListWidgetItem* item = list->item(0);
        if (!caption.isEmpty()) {
            const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchEndsWith);
            ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
            item = found.first();
        }
        ASSERT_TRUE(readyForInput(list->viewport())) << picker.objectName().toStdString();
        // The list lays its entries out again once the picker has its size: click where
        // the entry lies now.
        list->doItemsLayout();
        list->scrollToItem(item);
        click(list->viewport(), list->visualItemRect(item).center());
        // The multi-pickers tick on a click and close on 确定.
        if (picker.isVisible())
            if (auto* ok = picker.findChild<QPushButton*>(QStringLiteral("BitBtn2"))) ok->click();
    };
}

ModalScript::Step DesktopTest::pressOver(QWidget* opener, const QString& button) {
    return [this, opener, button](QDialog& dialog) {
        EXPECT_TRUE(inFront(&dialog, opener)) << dialog.objectName().toStdString();
        auto* press = dialog.findChild<QAbstractButton*>(button);
        ASSERT_NE(press, nullptr) << button.toStdString();
        click(press);
    };
}

ModalScript::Step DesktopTest::answerOver(QWidget* opener, int button) {
    return [this, opener, button](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(inFront(box, opener)) << box->text().toStdString();
        // `button` holds a QMessageBox standard button value, cast back to find that button in the
        // box.
        QAbstractButton* press = box->button(static_cast<QMessageBox::StandardButton>(button));
        ASSERT_NE(press, nullptr) << box->text().toStdString();
        click(press);
    };
}
