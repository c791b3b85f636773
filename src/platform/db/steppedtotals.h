#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <optional>

#include "platform/db/boundquerymodel.h"

class Connection;

// A footer's count and sums over rows too many to check while the window waits (a
// text found anywhere in a column is checked row by row): the rows are summed one span
// of ids at a time, one span each time the event loop comes round, so that the window
// answers keys and clicks between spans. The sums are whole millionths, so the spans add
// up to exactly what one aggregate over every row gives.
class SteppedTotals : public QObject {
    Q_OBJECT
  public:
    // The rows of one statement within a span of ids: `sliceSelect` is the SELECT with
    // two placeholders after `values`, the first and the last id of the span, and
    // `table` the table whose ids it spans.
    struct Source {
        QString sliceSelect;
        QVariantList values;
        QString table;
        // The table's last id when the set was queried: later rows are not summed.
        std::optional<qint64> lastId = {};
    };
    // The ids one step reads: a few milliseconds of checking every row.
    static constexpr qint64 kSpan = 10000;

    explicit SteppedTotals(const Connection& connection, QObject* parent = nullptr,
                           qint64 span = kSpan);

    // Starts afresh over `source`; a run in progress is dropped.
    void start(const Source& source, const QStringList& sumColumns);
    // Drops a run in progress.
    void stop();
    bool running() const { return next_ <= last_; }
    // Sums the next span; false once every span is summed (`finished` has then been
    // emitted) or when nothing runs. A run whose connection's readers were ended since
    // it started (Connection::endReaders) stops without a word and sums nothing more.
    bool step();
    // The remaining spans at once, as when the totals are needed now.
    void finish();

  signals:
    void finished(const BoundQueryModel::Totals& totals);

  private:
    const Connection& connection_;
    QTimer timer_;
    Source source_;
    QStringList sumColumns_;
    BoundQueryModel::Millionths sums_;
    const qint64 span_;
    qint64 next_ = 1;
    qint64 last_ = 0;
    int readersEnded_ = 0;  // the connection's count when the run started
};
