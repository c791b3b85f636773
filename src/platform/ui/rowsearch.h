#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <memory>

#include "platform/db/rowscan.h"
#include "platform/ui/gridcolumn.h"

class BoundQueryModel;
class QSqlRecord;

// Looks through a grid's set for a row, beside the window: the set's rows from a place
// on, in the grid's order, handed a run at a time to a scan on a thread of its own
// (RowScan) as the set's ids are known, the rows the grid has read tested as it read
// them. The grid owns one; a new search, stop() or the grid's end stops the one
// running, and a stopped search says nothing.
class RowSearch : public QObject {
    Q_OBJECT
  public:
    explicit RowSearch(BoundQueryModel& model, QObject* parent = nullptr);
    ~RowSearch() override;

    // What a row is looked at for, and the columns a row read by its id is looked at in.
    struct Test {
        QStringList columns;
        RowScan::Test test;
    };
    // A grid column searched: its place in the statement and how the grid shows it.
    struct ShownColumn {
        int source = -1;
        GridColumn::Kind kind = GridColumn::Kind::Text;
    };
    // A cell of `columns` shows `text` (case-insensitive) as the grid writes it: through
    // GridDisplayModel::shownValue and a styled delegate's displayText in `locale`.
    static Test shownText(const QString& text, const QList<ShownColumn>& columns,
                          const QSqlRecord& record, const QLocale& locale);
    // The row's values in `columns` equal `values`.
    static Test equalValues(const QList<int>& columns, const QVariantList& values,
                            const QSqlRecord& record);

    // Starts looking from place `from` on; ended() tells the place of the first row
    // that passes, -1 when none does. A search still running is stopped first.
    void start(int from, const Test& test);
    void stop();
    bool running() const { return scan_ != nullptr; }

    // The same waited for with the window live (ListWait): -1 also when Esc or a close
    // request gave the wait up.
    int waitFor(int from, const Test& test);
    // Where the row of `id` stands in a set of ids once the ids up to it are read,
    // waited for with the window live; -1 when the set has no such id or Esc stopped it.
    int rowOfId(qint64 id);

  signals:
    void ended(int row);

  private:
    // Hands the scan the next runs of the set while it has fewer than two waiting.
    void feed();
    // Every row known so far is handed: waits for more ids, or ends the scan.
    void handedAllKnown();
    void take();
    void finish(int row);

    BoundQueryModel& model_;
    std::unique_ptr<RowScan> scan_;
    Test test_;
    bool fromFile_ = false;  // the rows not given are read from the database's file
    int next_ = 0;           // the next place to hand over
    qint64 lastId_ = 0;      // the id handed over last, at next_ - 1
    bool allHanded_ = false;
    quint64 number_ = 0;  // the search whose news the window takes
    QTimer retry_;        // while the set's next ids are still being read
};
