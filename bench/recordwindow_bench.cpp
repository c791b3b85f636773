// The customer record query window on the ten-year shop, as the operator uses it: the
// window open on every item, a name fragment committed into the partial-text field (as
// an input method commits it), and the time from that input until the event loop has
// painted the grid's first page of the matching items. The footer's spans are summed
// afterwards while the window takes events; the longest the window is kept from its
// events meanwhile is given as a case of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/ui/footergrid.h"
#include "reports/records/danlishifrm.h"
#include "shopcopy.h"

namespace {

const char* const kNameFragment = "record query window, name fragment over every date, first page";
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

// Runs the program's event loop until `loop` is ended, or for ten seconds; the longest
// the loop was kept from a timer due every millisecond, in seconds.
double runLoop(QEventLoop& loop) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(10000);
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
    return double(std::max(longest, since.nsecsElapsed())) / 1e9;
}

struct Figures {
    double firstPage = 0;
    double longestWait = 0;
};

class Window {
  public:
    Window() : copy_(BenchTable::tenYearShop()), shop_(copy_.folder()), window_(shop_.context()) {
        window_.show();
        QCoreApplication::processEvents();
        field_ = window_.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        grid_ = window_.findChild<FooterGrid*>();
        if (!field_ || !grid_) throw std::runtime_error("the window has no partial-text field");
        field_->setFocus();
        watch_ = std::make_unique<PaintWatch>(*grid_);
    }

    // The window back on every item, its footer summed; then the fragment committed.
    Figures commitFragment() {
        field_->clear();
        untilFooter();
        QEventLoop painting;
        watch_->set(&painting);
        auto* commit = new QInputMethodEvent;
        commit->setCommitString(kFragment);
        QElapsedTimer timer;
        timer.start();
        // As the input method's commit arrives: through the event loop.
        QCoreApplication::postEvent(field_, commit);
        Figures figures;
        figures.longestWait = runLoop(painting);
        figures.firstPage = BenchTable::seconds(timer);
        watch_->stop();
        if (!watch_->painted || field_->text() != kFragment)
            throw std::runtime_error("the name fragment painted no item");
        figures.longestWait = std::max(figures.longestWait, untilFooter());
        return figures;
    }

    ~Window() { watch_.reset(); }

  private:
    double untilFooter() {
        QEventLoop footer;
        if (!grid_->footerPending()) return 0;
        QObject::connect(grid_, &FooterGrid::footerReady, &footer, &QEventLoop::quit);
        return runLoop(footer);
    }

  public:
  private:
    ShopCopy copy_;
    BenchShop shop_;
    Tdanlishi window_;
    QLineEdit* field_ = nullptr;
    FooterGrid* grid_ = nullptr;
    std::unique_ptr<PaintWatch> watch_;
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTable::registerTimed(kNameFragment, nameFragment, 3, 5);
    BenchTable::setBudget(kNameFragment, "1 s");
    BenchTable::registerTimed(kLongestWait, longestWait, 1, 3);
    BenchTable::setBudget(kLongestWait, "1 s");
    const int result = BenchTable::runAndPrint(argc, argv);
    opened.reset();
    return result;
}
