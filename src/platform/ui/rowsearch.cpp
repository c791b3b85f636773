#include "platform/ui/rowsearch.h"

#include <QHash>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

#include "platform/db/boundquerymodel.h"
#include "platform/db/listwait.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/griddisplaymodel.h"

namespace {

// Ids handed to the scan at a time; rows read here, where the scan cannot read the file
// itself, fewer at a time, so that each hand-over stays short.
constexpr int kRun = 16384;
constexpr int kRowsRun = 256;

// Whether the cells of a row show a text, as the grid writes them. Used on the scan's
// thread only, one search at a time.
class ShownText {
  public:
    ShownText(QString text, QList<RowSearch::ShownColumn> columns, QLocale locale)
        : text_(std::move(text)), columns_(std::move(columns)), locale_(std::move(locale)) {
        // A line break shows as a line separator; any other text is found in a text cell
        // as it is stored.
        plain_ = !text_.contains(QLatin1Char('\n')) && !text_.contains(QChar::LineSeparator);
    }

    bool given(const QVariantList& row) {
        for (const RowSearch::ShownColumn& c : columns_)
            if (shows(c.kind, row.value(c.source))) return true;
        return false;
    }

    bool read(const RawCell* cells) {
        for (int i = 0; i < columns_.size(); ++i)
            if (cellShows(columns_.at(i).kind, cells[i])) return true;
        return false;
    }

  private:
    bool shows(GridColumn::Kind kind, const QVariant& value) {
        const QVariant shown = GridDisplayModel::shownValue(kind, value);
        return delegate_.displayText(shown, locale_).contains(text_, Qt::CaseInsensitive);
    }

    bool cellShows(GridColumn::Kind kind, const RawCell& cell) {
        using Type = RawCell::Type;
        if (cell.type == Type::Null) return false;  // an empty cell
        if (kind == GridColumn::Kind::Number && cell.type == Type::Integer)
            return number(double(cell.integer));
        if (kind == GridColumn::Kind::Number && cell.type == Type::Real) return number(cell.real);
        if (kind == GridColumn::Kind::Text && cell.type == Type::Text && plain_)
            return cell.text.contains(text_, Qt::CaseInsensitive);
        return shows(kind, cell.toVariant());
    }

    // Amounts repeat from row to row: each is written once a search.
    bool number(double value) {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        const auto known = numbers_.constFind(bits);
        if (known != numbers_.cend()) return *known;
        if (numbers_.size() > 100000) numbers_.clear();
        const bool holds = DecimalText::format(value).contains(text_, Qt::CaseInsensitive);
        numbers_.insert(bits, holds);
        return holds;
    }

    const QString text_;
    const QList<RowSearch::ShownColumn> columns_;
    const QLocale locale_;
    bool plain_ = true;
    // The grid's delegates write a cell as the styled delegate does.
    QStyledItemDelegate delegate_;
    QHash<quint64, bool> numbers_;
};

}  // namespace

RowSearch::RowSearch(BoundQueryModel& model, QObject* parent) : QObject(parent), model_(model) {
    retry_.setSingleShot(true);
    retry_.setInterval(10);
    connect(&retry_, &QTimer::timeout, this, [this] { take(); });
}

RowSearch::~RowSearch() { stop(); }

RowSearch::Test RowSearch::shownText(const QString& text, const QList<ShownColumn>& columns,
                                     const QSqlRecord& record, const QLocale& locale) {
    auto shown = std::make_shared<ShownText>(text, columns, locale);
    Test test;
    for (const ShownColumn& c : columns) test.columns << record.fieldName(c.source);
    test.test.given = [shown](const QVariantList& row) { return shown->given(row); };
    test.test.read = [shown](const RawCell* cells) { return shown->read(cells); };
    return test;
}

RowSearch::Test RowSearch::equalValues(const QList<int>& columns, const QVariantList& values,
                                       const QSqlRecord& record) {
    Test test;
    for (int c : columns) test.columns << record.fieldName(c);
    test.test.given = [columns, values](const QVariantList& row) {
        for (int i = 0; i < columns.size(); ++i)
            if (row.value(columns.at(i)) != values.value(i)) return false;
        return true;
    };
    test.test.read = [values](const RawCell* cells) {
        for (int i = 0; i < values.size(); ++i)
            if (cells[i].toVariant() != values.at(i)) return false;
        return true;
    };
    return test;
}

void RowSearch::start(int from, const Test& test) {
    stop();
    test_ = test;
    next_ = std::max(from, 0);
    lastId_ = 0;
    allHanded_ = false;
    const QString file = model_.reader().fileName();
    fromFile_ = model_.steppedById() && !file.isEmpty() && file != QLatin1String(":memory:");
    const quint64 number = ++number_;
    scan_ = std::make_unique<RowScan>(
        RowScan::Source{file, model_.statement(), model_.values(), model_.idColumn(), test.columns},
        test.test, [this, number] {
            QMetaObject::invokeMethod(
                this,
                [this, number] {
                    if (number == number_) take();
                },
                Qt::QueuedConnection);
        });
    take();
}

void RowSearch::stop() {
    ++number_;
    retry_.stop();
    scan_.reset();
}

void RowSearch::take() {
    if (!scan_) return;
    const RowScan::State state = scan_->state();
    if (!state.finished) {
        try {
            feed();
        } catch (const std::exception& e) {
            qWarning("a search of a list stopped: %s", e.what());
            finish(-1);
        }
        return;
    }
    if (!state.error.isEmpty())
        qWarning("a search of a list stopped: %s", qUtf8Printable(state.error));
    int row = state.found;
    if (row >= 0 && fromFile_) {
        // Rows found gone while the scan ran have left the list: the row moved up.
        const BoundQueryModel::IdSpan at = model_.idSpan(row, 1);
        if (at.ids.empty() || at.ids.front() != state.foundId)
            row = model_.knownRowOfId(state.foundId);
        if (row < 0) {
            start(std::min(state.found, model_.setSize()), Test(test_));
            return;
        }
    }
    finish(row);
}

void RowSearch::finish(int row) {
    stop();
    emit ended(row);
}

void RowSearch::handedAllKnown() {
    // Ids still to come are handed when they are read; otherwise the scan has every row.
    if (model_.steppedById() && model_.idsPending()) {
        retry_.start();
        return;
    }
    allHanded_ = true;
    scan_->end();
}

void RowSearch::feed() {
    while (!allHanded_ && scan_->state().runsWaiting < 2) {
        RowScan::Run run;
        if (!model_.steppedById() || !fromFile_) {
            // Rows the window's own reads give: a set read whole, or one whose file the
            // scan cannot open.
            const int last =
                std::min(model_.setSize(), next_ + (model_.steppedById() ? kRowsRun : kRun));
            if (next_ >= last) {
                handedAllKnown();
                return;
            }
            run.first = next_;
            run.count = last - next_;
            model_.readRows(next_, last, [&run](int row, const QVariantList& values) {
                run.given.insert(row, values);
                return true;
            });
            next_ = last;
        } else {
            if (next_ > 0 && lastId_ != 0) {
                // Rows found gone since have left the list: go on after the last id handed.
                const BoundQueryModel::IdSpan last = model_.idSpan(next_ - 1, 1);
                if (last.ids.empty() || last.ids.front() != lastId_) {
                    const int at = model_.knownRowOfId(lastId_);
                    if (at >= 0) next_ = at + 1;
                }
            }
            BoundQueryModel::IdSpan span = model_.idSpan(next_, kRun);
            if (span.ids.empty()) {
                handedAllKnown();
                return;
            }
            run.first = next_;
            run.count = int(span.ids.size());
            lastId_ = span.ids.back();
            run.ids = std::move(span.ids);
            run.given = std::move(span.listed);
            next_ += run.count;
        }
        scan_->add(std::move(run));
    }
}

int RowSearch::waitFor(int from, const Test& test) {
    std::optional<int> result;
    const QMetaObject::Connection told =
        connect(this, &RowSearch::ended, this, [&result](int row) { result = row; });
    start(from, test);
    ListWait::untilDone([&result] { return result.has_value(); }, ListWait::OnClose::GivesUp);
    disconnect(told);
    if (!result) stop();
    return result.value_or(-1);
}

int RowSearch::rowOfId(qint64 id) {
    int from = 0;
    int row = -1;
    const bool waited = ListWait::untilDone(
        [&] {
            row = model_.knownRowOfId(id, from);
            if (row >= 0 || !model_.idsPending()) return true;
            // The next ids come after these; rows the grid finds gone meanwhile (a page
            // painted) move a few of them up.
            from = std::max(0, model_.setSize() - 2 * BoundQueryModel::kStep);
            return false;
        },
        ListWait::OnClose::GivesUp);
    if (!waited) return -1;
    return row;
}
