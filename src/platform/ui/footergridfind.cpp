/*
 * Finds rows in the grid's set. A text search is started on the grid's RowSearch and its result
 * comes back through findEndedAt, which makes the row current and emits findEnded. A lookup by key
 * or value waits on the same search when the set is stepped by id, or reads through the model when
 * the set is held whole. finding_ and the wait cursor are set and cleared together. The find
 * dialog is built on first use and kept.
 */
#include <QDialog>
#include <QSqlRecord>
#include <QTableView>

#include "platform/db/boundquerymodel.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/gridfinddialog.h"
#include "platform/ui/guard.h"
#include "platform/ui/rowsearch.h"

// The grid's searches: find (Ctrl+F), and a row by its key or a value (a reload, locate),
// each through the grid's RowSearch, beside the window.

int FooterGrid::rowOfKey(const QVariantList& key) {
    const QList<int> columns = keyColumns();
    // No key columns means there is nothing to look for, so the answer is -1.
    if (columns.isEmpty()) return -1;
    // A set of ids knows where each of its rows stands.
    if (model_->steppedById() && keyFields_.size() == 1 &&
        keyFields_.first().compare(model_->idColumn(), Qt::CaseInsensitive) == 0)
        return key.first().isNull() ? -1 : search_->rowOfId(key.first().toLongLong());
    // Any other key, or a set not stepped by id, is matched value by value over the key columns.
    return rowWithValues(columns, key);
}

int FooterGrid::rowWithValues(const QList<int>& columns, const QVariantList& values) {
    // A running find shares search_, so it is stopped first; since finding_ is then false, its
    // late end does nothing.
    stopFind();
    const RowSearch::Test test = RowSearch::equalValues(columns, values, model_->record());
    // The search runs from row 0 beside the window, and this call waits for its answer: the row,
    // or -1.
    if (model_->steppedById()) return search_->waitFor(0, test);
    // A set read whole is in memory.
    int found = -1;
    // The callback returns true to go on and false to stop. The first match wins, so with
    // duplicate values the earliest row in the grid's order is returned.
    model_->readRows(0, model_->setSize(), [&](int row, const QVariantList& listed) {
        if (!test.test.given(listed)) return true;
        found = row;
        return false;
    });
    return found;
}

bool FooterGrid::locate(const QString& field, const QVariant& value) {
    const int column = model_->record().indexOf(field);
    // A field the SELECT lacks can match no row.
    if (column < 0) return false;
    int row = -1;
    if (model_->steppedById() && field.compare(model_->idColumn(), Qt::CaseInsensitive) == 0) {
        // A null id finds nothing, so row stays -1.
        if (!value.isNull()) row = search_->rowOfId(value.toLongLong());
    } else {
        row = rowWithValues({column}, {value});
    }
    // setCurrentRow can still refuse the row, so both steps must succeed.
    return row >= 0 && setCurrentRow(row);
}

void FooterGrid::findNext(const QString& text, int gridColumn) {
    stopFind();
    const QSqlRecord record = model_->record();
    QList<RowSearch::ShownColumn> searched;
    for (int i = 0; i < columns_.size(); ++i) {
        const GridColumn& c = columns_.at(i);
        // Hidden and Yes/No columns are never searched. The dialog lists the same columns.
        if (c.hidden || c.kind == GridColumn::Kind::YesNo) continue;
        if (gridColumn >= 0 && i != gridColumn) continue;
        const int column = record.indexOf(c.field);
        if (column >= 0) searched.append({column, c.kind});
    }
    // With nothing to search, the result is "not found" at once, so the dialog still beeps.
    if (select_.isEmpty() || text.isEmpty() || searched.isEmpty()) {
        emit findEnded(false);
        return;
    }
    // findEndedAt acts only while finding_ is set, so it must be set before the search starts.
    finding_ = true;
    view_->viewport()->setCursor(Qt::WaitCursor);
    // Each cell as the grid writes it, so that the row found shows the text.
    search_->start(currentRow() + 1, RowSearch::shownText(text, searched, record, view_->locale()));
}

void FooterGrid::stopFind() {
    // With nothing running this does nothing, so a second call is harmless.
    if (!finding_) return;
    finding_ = false;
    search_->stop();
    view_->viewport()->unsetCursor();
}

void FooterGrid::findEndedAt(int row) {
    // A result that arrives after stopFind is dropped, so a stopped search never moves the current
    // row.
    if (!finding_) return;
    finding_ = false;
    view_->viewport()->unsetCursor();
    emit findEnded(row >= 0 && setCurrentRow(row));
}

void FooterGrid::openFindDialog() {
    if (!findDialog_) {
        QStringList titles;
        QList<int> columns;
        for (int i = 0; i < columns_.size(); ++i) {
            const GridColumn& c = columns_.at(i);
            if (c.hidden || c.kind == GridColumn::Kind::YesNo) continue;
            titles << c.title;
            columns << i;
        }
        auto* dialog = new GridFindDialog(titles, this);
        connect(dialog, &GridFindDialog::findRequested, this,
                [this, columns](const QString& text, int chosen) {
                    // The dialog's index counts only the listed columns, and columns maps it back
                    // to a grid column. For example, with grid column 1 hidden, choice 1 is grid
                    // column 2. Every column is -1, which has no entry, so value() gives -1.
                    guarded(prompt_, [&] { findNext(text, columns.value(chosen, -1)); });
                });
        // Esc or 关闭 while a search runs stops it.
        connect(dialog, &QDialog::finished, this, &FooterGrid::stopFind);
        connect(this, &FooterGrid::findEnded, dialog, [dialog](bool found) {
            // The result is passed on only while the dialog is shown, so a hidden dialog never
            // beeps.
            if (dialog->isVisible()) dialog->searchEnded(found);
        });
        findDialog_ = dialog;
        // Qt::Window makes the dialog a window of its own beside the grid, while the grid still
        // owns it.
        findDialog_->setWindowFlag(Qt::Window);
    }
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
}
