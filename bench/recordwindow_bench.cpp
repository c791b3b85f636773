// The customer record query window on the ten-year shop, as the operator uses it: the
// window opened from the maximised main window's menu on every item, a name fragment
// committed into the partial-text field as an input method commits it (an event the
// event loop delivers), and the time from that input until the first page of the
// matching items is on the screen: on an X display (run-on-desktop.sh) read back from
// the X server by a connection of the benchmark's own, elsewhere until the grid has
// painted it. The footer's spans are summed afterwards while the window takes events;
// the longest the event loop is kept from coming round meanwhile is a case of its own.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "benchshop.h"
#include "benchtable.h"
#include "goods/registergoodsforms.h"
#include "loopwaits.h"
#include "members/registermembersforms.h"
#include "orders/registerordersforms.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/mdichildren.h"
#include "reports/registerreportsforms.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"
#include "shopcopy.h"

namespace {

const char* const kNameFragment = "record query window, name fragment over every date, first page";
const char* const kAsItOpens =
    "record query window, name fragment committed as the window opens, first page";
const char* const kLongestWaitAsItOpens =
    "record query window, name fragment committed as the window opens, longest wait while "
    "the footer completes";
const char* const kLongestWait =
    "record query window, name fragment over every date, longest wait while the footer completes";

// A given name the generated shop's customers often bear: two characters, so the field
// is searched by a scan (165 208 matching items on the ten-year shop).
const QString kFragment = QStringLiteral("秀兰");

// Sees the grid's viewport painted with the rows of a statement other than the one it
// listed when the watch was set, and ends the event loop then.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(FooterGrid& grid) : grid_(grid) {
        grid_.view()->viewport()->installEventFilter(this);
    }
    void set(QEventLoop* loop) {
        painted = false;
        loop_ = loop;
        before_ = grid_.model()->statement();
    }
    void stop() { loop_ = nullptr; }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted && grid_.model()->rowCount() > 0 &&
            grid_.model()->statement() != before_) {
            painted = true;
            // Once this paint is done.
            if (loop_) QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    FooterGrid& grid_;
    QEventLoop* loop_ = nullptr;
    QString before_;
};

// Where the program runs on an X display: sees the pixels of an area of the screen
// change, from a connection of its own polling the X server every millisecond, so that
// the figure is what reaches the screen, not only what the program has painted.
class ScreenWatch {
  public:
    ScreenWatch() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            connection_ = nullptr;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~ScreenWatch() {
        stop();
        if (connection_) xcb_disconnect(connection_);
    }
    bool available() const { return connection_ != nullptr; }

    // Starts watching `area` (screen coordinates) for a change from how it shows now;
    // `loop` is ended when it comes.
    void start(const QRect& area, QEventLoop* loop) {
        stop();
        area_ = area;
        changedAt_.reset();
        const QByteArray before = grab();
        done_ = false;
        thread_ = std::thread([this, before, loop] {
            while (!done_) {
                if (grab() != before) {
                    changedAt_ = std::chrono::steady_clock::now();
                    QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // When the change came, if it did; the watch stops.
    std::optional<std::chrono::steady_clock::time_point> changed() {
        stop();
        return changedAt_;
    }

  private:
    void stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }
    QByteArray grab() {
        xcb_get_image_cookie_t cookie = xcb_get_image(
            connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(area_.x()), int16_t(area_.y()),
            uint16_t(area_.width()), uint16_t(area_.height()), ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
        if (!reply) return {};
        const QByteArray pixels(reinterpret_cast<const char*>(xcb_get_image_data(reply)),
                                xcb_get_image_data_length(reply));
        free(reply);
        return pixels;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    QRect area_;
    std::thread thread_;
    std::atomic<bool> done_{true};
    std::optional<std::chrono::steady_clock::time_point> changedAt_;
};

struct Figures {
    double firstPage = 0;
    double longestWait = 0;
};

class Window {
  public:
    Window() : copy_(BenchTable::tenYearShop()), shop_(copy_.folder()) {
        Context& context = shop_.context();
        registerMembersForms(catalog_);
        registerOrdersForms(catalog_);
        registerGoodsForms(catalog_);
        registerReportsForms(catalog_);
        main_ = std::make_unique<TMAIN>(context, catalog_);
        context.frame = main_.get();
        catalog_.createLongLived(context, main_.get());
        for (int right = 1; right <= Session::kRightCount; ++right)
            context.session.setRight(right, true);
        main_->applyRights(context.session);
        main_->showMaximized();
        QCoreApplication::processEvents();
        open();
        QCoreApplication::processEvents();
    }

    // The window opened afresh from the menu and the fragment committed straight away,
    // as an operator types the name while the window comes up: the time runs from the
    // menu command, so whatever the opening holds the event loop for is in the figure.
    Figures commitAsTheWindowOpens() {
        MdiChildren::close(window_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QElapsedTimer timer;
        timer.start();
        open();
        const double opening = BenchTable::seconds(timer);
        QEventLoop painting;
        watch_->set(&painting);
        auto* commit = new QInputMethodEvent;
        commit->setCommitString(kFragment);
        QCoreApplication::postEvent(field_, commit);
        Figures figures;
        figures.longestWait = std::max(opening, runLoopTimed(painting));
        figures.firstPage = BenchTable::seconds(timer);
        watch_->stop();
        if (!watch_->painted || field_->text() != kFragment)
            throw std::runtime_error("the name fragment painted no item");
        figures.longestWait = std::max(figures.longestWait, untilFooter());
        return figures;
    }

    // The window back on every item, its footer summed; then the fragment committed.
    Figures commitFragment() {
        field_->clear();
        untilFooter();
        // The list of every item on the screen before the fragment comes.
        settle();
        QEventLoop painting;
        QWidget* rows = grid_->view()->viewport();
        // On a display the loop runs until the page is on the screen, else until it is
        // painted.
        watch_->set(screen_.available() ? nullptr : &painting);
        if (screen_.available())
            screen_.start(QRect(rows->mapToGlobal(QPoint(0, 0)), rows->size()), &painting);
        auto* commit = new QInputMethodEvent;
        commit->setCommitString(kFragment);
        const auto committed = std::chrono::steady_clock::now();
        QElapsedTimer timer;
        timer.start();
        // As the input method's commit arrives: through the event loop.
        QCoreApplication::postEvent(field_, commit);
        Figures figures;
        figures.longestWait = runLoopTimed(painting);
        figures.firstPage = BenchTable::seconds(timer);
        watch_->stop();
        if (!watch_->painted || field_->text() != kFragment)
            throw std::runtime_error("the name fragment painted no item");
        if (screen_.available()) {
            const auto on = screen_.changed();
            if (!on) throw std::runtime_error("the first page never reached the screen");
            figures.firstPage = std::chrono::duration<double>(*on - committed).count();
        }
        figures.longestWait = std::max(figures.longestWait, untilFooter());
        return figures;
    }

    ~Window() { watch_.reset(); }

  private:
    // Opens the window from the main window's menu, on the list of every item; what it
    // posts is left to the event loop.
    void open() {
        main_->pressItem(QStringLiteral("N23"));
        window_ = main_->findChild<QWidget*>(QStringLiteral("danlishi"));
        field_ = window_ ? window_->findChild<QLineEdit*>(QStringLiteral("Edit3")) : nullptr;
        grid_ = window_ ? window_->findChild<FooterGrid*>() : nullptr;
        if (!field_ || !grid_) throw std::runtime_error("the window has no partial-text field");
        field_->setFocus();
        watch_ = std::make_unique<PaintWatch>(*grid_);
    }
    static void settle() {
        QEventLoop settling;
        QTimer::singleShot(300, &settling, &QEventLoop::quit);
        settling.exec();
    }
    double untilFooter() {
        QEventLoop footer;
        if (!grid_->footerPending()) return 0;
        QObject::connect(grid_, &FooterGrid::footerReady, &footer, &QEventLoop::quit);
        return runLoopTimed(footer);
    }

  public:
  private:
    ShopCopy copy_;
    BenchShop shop_;
    FormCatalog catalog_;
    std::unique_ptr<TMAIN> main_;
    QWidget* window_ = nullptr;
    QLineEdit* field_ = nullptr;
    FooterGrid* grid_ = nullptr;
    std::unique_ptr<PaintWatch> watch_;
    ScreenWatch screen_;
};

// Opened once for every case, and closed before the application goes.
std::unique_ptr<Window> opened;

Window& window() {
    if (!opened) opened = std::make_unique<Window>();
    return *opened;
}

void nameFragment(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(window().commitFragment().firstPage);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void longestWait(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(window().commitFragment().longestWait);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void asItOpens(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(window().commitAsTheWindowOpens().firstPage);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void longestWaitAsItOpens(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(window().commitAsTheWindowOpens().longestWait);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTable::registerTimed(kNameFragment, nameFragment, 3, 5);
    BenchTable::setBudget(kNameFragment, "1 s");
    BenchTable::registerTimed(kLongestWait, longestWait, 1, 3);
    BenchTable::setBudget(kLongestWait, "1 s");
    BenchTable::registerTimed(kAsItOpens, asItOpens, 3, 5);
    BenchTable::setBudget(kAsItOpens, "1 s");
    BenchTable::registerTimed(kLongestWaitAsItOpens, longestWaitAsItOpens, 1, 3);
    BenchTable::setBudget(kLongestWaitAsItOpens, "1 s");
    const int result = BenchTable::runAndPrint(argc, argv);
    opened.reset();
    return result;
}
