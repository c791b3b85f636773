#include <QSqlQuery>
#include <QtGlobal>
#include <limits>
#include <utility>

#include "platform/db/backgroundread.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/exactsum.h"
#include "platform/db/listwait.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/steppedtotals.h"

// The footer of a set: its count and the sums of its columns.

namespace {

// The ids summed in one read of the footer over the ids held: a text of half a
// megabyte bound as one value.
constexpr std::size_t kHeldPart = 65536;

}  // namespace
void BoundQueryModel::setSteppedTotals(const QString& sliceSelect, const QString& table) {
    totalsSlice_ = sliceSelect;
    totalsTable_ = table;
}

void BoundQueryModel::stopTotals() {
    if (stepped_) stepped_->stop();
    totalsRead_.reset();
    totalsValues_.clear();
    totalsWaiting_.reset();
    sumHeldWanted_ = false;
    heldSum_ = false;
}

void BoundQueryModel::readTotals(const QStringList& sumColumns) {
    stopTotals();
    sumColumns_ = sumColumns;
    // A set read whole, or whose rows are all listed, adds up the rows it lists, so
    // that its footer is of exactly those rows.
    if (whole_ || (!idsPending_ && ids_.size() <= std::size_t(kStep) && everyRowRead())) {
        emit totalsReady(listedTotals(sumColumns));
        return;
    }
    if (totalsSlice_.isEmpty()) {
        readTotalsAside(sumColumns);
        return;
    }
    if (!stepped_) {
        // On the set's reader, which the first statement opened.
        stepped_ = new SteppedTotals(reader(), this);
        connect(stepped_, &SteppedTotals::finished, this, [this](const Totals& totals) {
            totalsWaiting_ = totals;
            totalsMayBeReady();
        });
    }
    stepped_->start({totalsSlice_, values_, totalsTable_, bound_}, sumColumns);
}

void BoundQueryModel::readTotalsAside(const QStringList& sumColumns) {
    // One aggregate over the set's conditions and bound counts the set as well.
    if (!reader_) {
        emit totalsReady(footerTotals(sumColumns));
        return;
    }
    const QString sql = sumStatement(boundedSelect(), sumColumns);
    // Prepared here first: a statement the database refuses is refused at once.
    reader().prepare(sql);
    startTotalsRead(sql, boundedValues());
    // A footer over few rows is there at once; one over years of rows comes when it is
    // added up, the window free meanwhile.
    if (totalsRead_->waitFor(std::numeric_limits<std::size_t>::max(), 400)) takeTotals();
}

void BoundQueryModel::startTotalsRead(const QString& sql, const QVariantList& values) {
    totalsRead_ = std::make_unique<BackgroundRead>(reader().fileName(), 1);
    totalsValues_.clear();
    const quint64 number = ++totalsNumber_;
    totalsRead_->start(sql, values, -1, [this, number] {
        QMetaObject::invokeMethod(
            this,
            [this, number] {
                if (number == totalsNumber_) takeTotals();
            },
            Qt::QueuedConnection);
    });
}

void BoundQueryModel::sumHeldIds() {
    if (!sumColumns_ || whole_) return;
    stopTotals();
    if (idsPending_) {
        sumHeldWanted_ = true;
        return;
    }
    heldSums_ = {};
    heldSums_.sums.resize(sumColumns_->size());
    heldNext_ = 0;
    heldSum_ = true;
    sumHeldPart();
}

void BoundQueryModel::sumHeldPart() {
    if (heldNext_ >= ids_.size()) {
        heldSum_ = false;
        emit totalsReady(heldSums_.totals());
        return;
    }
    heldEnd_ = std::min(ids_.size(), heldNext_ + kHeldPart);
    // The part's ids as one JSON array, each row then found by its key ("CROSS JOIN"
    // keeps that order) and kept where it matches the statement now.
    QByteArray ids = "[";
    ids.reserve(qsizetype(heldEnd_ - heldNext_) * 9);
    for (std::size_t i = heldNext_; i < heldEnd_; ++i) {
        if (i > heldNext_) ids += ',';
        ids += QByteArray::number(ids_.at(i));
    }
    ids += ']';
    const QString held = QStringLiteral(
                             "SELECT \"listed\".* FROM json_each(?) AS \"held\" CROSS JOIN (%1) AS "
                             "\"listed\" ON \"listed\".%2 = \"held\".\"value\"")
                             .arg(select_, quoteIdentifier(idColumn_));
    const QVariantList values = QVariantList{QString::fromLatin1(ids)} + values_;
    if (!reader_) {
        heldSums_.add(sumOver(reader(), held, values, *sumColumns_));
        heldNext_ = heldEnd_;
        sumHeldPart();
        return;
    }
    startTotalsRead(sumStatement(held, *sumColumns_), values);
}

void BoundQueryModel::takeTotals() {
    if (!totalsRead_) return;
    const BackgroundRead::Batch batch = totalsRead_->take();
    totalsValues_.insert(totalsValues_.end(), batch.values.begin(), batch.values.end());
    if (!batch.finished) return;
    totalsRead_.reset();
    const std::vector<qint64> values = std::exchange(totalsValues_, {});
    // A footer whose read was stopped (a backup, a restore) stays empty until the list
    // is queried again: nothing failed.
    if (batch.stopped) {
        heldSum_ = false;
        return;
    }
    // A footer that cannot be added up stays empty rather than stopping the window.
    if (!batch.error.isEmpty() || batch.notIntegers || values.empty()) {
        heldSum_ = false;
        qWarning("adding up a list's footer failed: %s",
                 qUtf8Printable(batch.notIntegers ? ExactSum::outOfRangeText() : batch.error));
        return;
    }
    Millionths sums;
    sums.count = values.front();
    sums.sums = QList<qint64>(values.begin() + 1, values.end());
    if (heldSum_) {
        heldSums_.add(sums);
        heldNext_ = heldEnd_;
        sumHeldPart();
        return;
    }
    emit totalsReady(sums.totals());
}

void BoundQueryModel::totalsMayBeReady() {
    if (!totalsWaiting_ || idsPending_) return;
    // The spans count the rows as they stand at each span; the set's count is the ids
    // it listed at the query.
    Totals totals = *std::exchange(totalsWaiting_, std::nullopt);
    totals.count = qint64(ids_.size());
    emit totalsReady(totals);
}

void BoundQueryModel::finishTotals() {
    fetchAll();
    if (stepped_) stepped_->finish();
    while (totalsRead_) {
        ListWait::until(
            [this](int ms) {
                return !totalsRead_ ||
                       totalsRead_->waitFor(std::numeric_limits<std::size_t>::max(), ms);
            },
            ListWait::OnClose::Waits);
        takeTotals();
    }
}

bool BoundQueryModel::totalsPending() const {
    return (stepped_ && stepped_->running()) || totalsRead_ || totalsWaiting_.has_value() ||
           sumHeldWanted_;
}

BoundQueryModel::Totals BoundQueryModel::footerTotals(const QStringList& sumColumns) const {
    return sumOver(reader(), boundedSelect(), boundedValues(), sumColumns).totals();
}

BoundQueryModel::Totals BoundQueryModel::listedTotals(const QStringList& sumColumns) const {
    Millionths sums;
    sums.sums.resize(sumColumns.size());
    QList<int> columns;
    for (const QString& name : sumColumns) columns << columns_.indexOf(name);
    readRows(0, setSize(), [&](int, const QVariantList& row) {
        ++sums.count;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = row.value(columns.at(i));
            if (!value.isNull())
                sums.sums[i] =
                    ExactSum::add(sums.sums.at(i), ExactSum::fromAmount(value.toDouble()));
        }
        return true;
    });
    return sums.totals();
}

QString BoundQueryModel::sumStatement(const QString& select, const QStringList& sumColumns) {
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const QString& column : sumColumns) parts << ExactSum::millionths(quoteIdentifier(column));
    return QStringLiteral("SELECT %1 FROM (%2)").arg(parts.join(QLatin1String(", ")), select);
}

BoundQueryModel::Millionths BoundQueryModel::sumOver(const Connection& connection,
                                                     const QString& select,
                                                     const QVariantList& values,
                                                     const QStringList& sumColumns) {
    QSqlQuery query = connection.exec(sumStatement(select, sumColumns), values);
    Millionths sums;
    if (query.next()) {
        sums.count = query.value(0).toLongLong();
        for (int i = 0; i < sumColumns.size(); ++i)
            sums.sums << ExactSum::toMillionths(query.value(i + 1));
    } else {
        sums.sums.resize(sumColumns.size());
    }
    return sums;
}

void BoundQueryModel::Millionths::add(const Millionths& part) {
    count += part.count;
    if (sums.size() < part.sums.size()) sums.resize(part.sums.size());
    for (int i = 0; i < part.sums.size(); ++i) sums[i] += part.sums.at(i);
}

BoundQueryModel::Totals BoundQueryModel::Millionths::totals() const {
    Totals totals;
    totals.count = count;
    for (const qint64 sum : sums) totals.sums << ExactSum::toAmount(sum);
    return totals;
}
