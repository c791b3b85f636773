#include "platform/db/steppedtotals.h"

#include <QSqlQuery>
#include <algorithm>
#include <exception>

#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"

SteppedTotals::SteppedTotals(const Connection& connection, QObject* parent, qint64 span)
    : QObject(parent), connection_(connection), span_(span) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A step that fails leaves the footer empty rather than stopping the window.
        try {
            if (step()) timer_.start();
        } catch (const std::exception&) {
            stop();
        }
    });
}

void SteppedTotals::start(const Source& source, const QStringList& sumColumns) {
    source_ = source;
    sumColumns_ = sumColumns;
    sums_ = {};
    sums_.sums.resize(sumColumns.size());
    readersEnded_ = connection_.readersEnded();
    // Each end in a subquery of its own: SQLite reads a lone min() or max() of the key
    // from one end of the table, but both in one SELECT by walking every row.
    QSqlQuery span = connection_.exec(
        QStringLiteral("SELECT (SELECT min(\"id\") FROM %1), (SELECT max(\"id\") FROM %1)")
            .arg(quoteIdentifier(source.table)));
    next_ = 1;
    last_ = 0;
    if (span.next() && !span.value(0).isNull()) {
        next_ = span.value(0).toLongLong();
        last_ = span.value(1).toLongLong();
        if (source.lastId) last_ = std::min(last_, *source.lastId);
    }
    // An empty table has nothing to step over: the totals are ready at once.
    if (!running()) {
        emit finished(sums_.totals());
        return;
    }
    timer_.start();
}

void SteppedTotals::stop() {
    timer_.stop();
    next_ = 1;
    last_ = 0;
}

bool SteppedTotals::step() {
    if (!running()) return false;
    // The connection's readers were closed under the run (for a backup or a restore):
    // its spans are not read on, there or in the file as it stands when they open again.
    if (connection_.readersEnded() != readersEnded_) {
        stop();
        return false;
    }
    const qint64 to = std::min(last_, next_ + span_ - 1);
    sums_.add(BoundQueryModel::sumOver(connection_, source_.sliceSelect,
                                       source_.values + QVariantList{next_, to}, sumColumns_));
    next_ = to + 1;
    if (running()) return true;
    timer_.stop();
    emit finished(sums_.totals());
    return false;
}

void SteppedTotals::finish() {
    while (step()) {
    }
}
