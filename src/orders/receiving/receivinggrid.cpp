#include "orders/receiving/receivinggrid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>

#include "orders/receiving/receivinggridmodel.h"

namespace {

// Drops the characters a number column does not take, in the cell editor too.
class NumberKeyFilter : public QObject {
  public:
    NumberKeyFilter(int column, QObject* parent) : QObject(parent), column_(column) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
            if (!ReceivingGrid::acceptsCharacter(column_, key->text())) return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int column_;
};

// Cell editors that run the desk's rule at every change of their text.
class LiveDelegate : public QStyledItemDelegate {
  public:
    LiveDelegate(ReceivingGridModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setAlignment(Qt::AlignCenter);
        editor->setFrame(false);
        const int row = index.row();
        const int column = index.column();
        if (ReceivingGridModel::isNumberColumn(column))
            editor->installEventFilter(new NumberKeyFilter(column, editor));
        connect(editor, &QLineEdit::textEdited, editor,
                [this, row, column](const QString& text) { model_->editLive(row, column, text); });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) line->setText(text);
    }

  private:
    ReceivingGridModel* model_;
};

}  // namespace

ReceivingGrid::ReceivingGrid(ReceivingGridModel* model, QMenu* popup, QWidget* parent)
    : QTableView(parent), model_(model), popup_(popup) {
    setObjectName(QStringLiteral("AdvStringGrid1"));
    setModel(model);
    setItemDelegate(new LiveDelegate(model, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(21);
    verticalHeader()->setMinimumSectionSize(10);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #A6CAF0; "
                       "border: 1px solid #808080; padding: 2px; }"));
    horizontalHeader()->setFixedHeight(21);
    setColumnHidden(14, true);
}

bool ReceivingGrid::acceptsCharacter(int column, const QString& text) {
    if (!ReceivingGridModel::isNumberColumn(column) || text.isEmpty()) return true;
    for (const QChar c : text) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('\b'))
            continue;
        // Tab and Escape move and cancel as in any grid; every other character goes.
        if (c == QLatin1Char('\t') || c == QChar(0x1b)) continue;
        return false;
    }
    return true;
}

void ReceivingGrid::keyPressEvent(QKeyEvent* event) {
    const int column = currentIndex().column();
    if (ReceivingGridModel::isNumberColumn(column) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         !acceptsCharacter(column, event->text()))) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ReceivingGrid::mousePressEvent(QMouseEvent* event) {
    // The cell under a right click becomes current first, so the pop-up acts on it.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentIndex(index);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ReceivingGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (popup_ != nullptr) popup_->popup(event->globalPos());
    event->accept();
}

void ReceivingGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) emit cellSelected(current.row(), current.column());
}
