#include "platform/ui/progresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Often enough for the bar to move smoothly, seldom enough to cost the work nothing.
constexpr qint64 kEventsEveryMs = 50;
constexpr int kBarSteps = 1000;

}  // namespace

ProgressWindow::ProgressWindow(const QString& doing, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(applicationTitle());
    // Clicks elsewhere are ignored until the work is done.
    setWindowModality(Qt::ApplicationModal);
    doing_ = new QLabel(doing, this);
    doing_->setObjectName(QStringLiteral("progressText"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setRange(0, 0);  // busy until the first step says how much there is
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(doing_);
    layout->addWidget(bar_);
    setMinimumWidth(360);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    letEventsThrough();
}

QString ProgressWindow::doing() const { return doing_->text(); }

void ProgressWindow::step(qint64 done, qint64 total) {
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs) return;
    if (total > 0) {
        bar_->setRange(0, kBarSteps);
        bar_->setValue(
            static_cast<int>(qBound(qint64(0), done * kBarSteps / total, qint64(kBarSteps))));
    } else {
        bar_->setRange(0, 0);
    }
    letEventsThrough();
}

void ProgressWindow::letEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.restart();
}
