#pragma once

#include <QTimer>
#include <QWidget>

// A status-bar pane whose text scrolls from right to left and comes round again.
class MarqueeLabel : public QWidget {
    Q_OBJECT
  public:
    // `delayMs` is the time between two one-pixel steps.
    explicit MarqueeLabel(QWidget* parent = nullptr, int delayMs = 18);

    QString text() const { return text_; }
    void setText(const QString& text);
    bool isScrolling() const { return timer_.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void step();
    void updateTimer();

    QString text_;
    QTimer timer_;
    int offset_ = 0;
};
