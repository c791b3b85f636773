#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Where the program asks what time it is; tests put a fixed clock in its place.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

class SystemClock final : public Clock {
  public:
    QDateTime now() const override;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(const QDateTime& at) { at_ = at; }
    void advanceSecs(int secs) { at_ = at_.addSecs(secs); }

  private:
    QDateTime at_;
};
