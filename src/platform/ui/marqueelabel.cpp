#include "platform/ui/marqueelabel.h"

#include <QFontMetrics>
#include <QPainter>

MarqueeLabel::MarqueeLabel(QWidget* parent, int delayMs) : QWidget(parent) {
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &MarqueeLabel::step);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void MarqueeLabel::setText(const QString& text) {
    text_ = text;
    offset_ = width();
    updateTimer();
    update();
}

QSize MarqueeLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {200, metrics.height() + 4};
}

QSize MarqueeLabel::minimumSizeHint() const { return {40, QFontMetrics(font()).height() + 4}; }

void MarqueeLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(offset_, 0, QFontMetrics(font()).horizontalAdvance(text_) + 2, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
}

void MarqueeLabel::showEvent(QShowEvent*) {
    // The width is known only once laid out: start the text at the right edge.
    offset_ = width();
    updateTimer();
}

void MarqueeLabel::hideEvent(QHideEvent*) { updateTimer(); }

void MarqueeLabel::step() {
    // Once the text has left on the left, it comes in again from the right edge.
    --offset_;
    if (offset_ < -QFontMetrics(font()).horizontalAdvance(text_)) offset_ = width();
    update();
}

void MarqueeLabel::updateTimer() {
    if (!text_.isEmpty() && isVisible())
        timer_.start();
    else
        timer_.stop();
}
