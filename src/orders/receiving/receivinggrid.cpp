#include "orders/receiving/receivinggrid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>

#include "orders/receiving/receivinggridmodel.h"
#include "platform/ui/typedcharacter.h"

namespace {

// The property that marks a number column's editor with its column.
const char* const kNumberColumn = "numberColumn";

// Cell editors that run the desk's rule at every change of their text. A number
// column's editor drops the keys a number does not take, Enter included, before the
// delegate's own handling would take Enter as the end of the edit.
class LiveDelegate : public QStyledItemDelegate {
  public:
    LiveDelegate(ReceivingGridModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QVariant column = editor->property(kNumberColumn);
            if (column.isValid() &&
                !ReceivingGrid::acceptsKey(column.toInt(), *static_cast<QKeyEvent*>(event)))
                return true;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setAlignment(Qt::AlignCenter);
        editor->setFrame(false);
        const int row = index.row();
        const int column = index.column();
        if (ReceivingGridModel::isNumberColumn(column)) editor->setProperty(kNumberColumn, column);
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
    : TypingGrid(parent), model_(model), popup_(popup) {
    setObjectName(QStringLiteral("AdvStringGrid1"));
    setModel(model);
    setItemDelegate(new LiveDelegate(model, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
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
    if (!ReceivingGridModel::isNumberColumn(column)) return true;
    // Enter goes with the characters a number does not take; the other keys that
    // type nothing (Tab, Escape, Backspace, Delete, the arrows) work as in any grid.
    if (text == QStringLiteral("\r")) return false;
    if (!typesCharacter(text)) return true;
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-')) return false;
    return true;
}

bool ReceivingGrid::acceptsKey(int column, const QKeyEvent& key) {
    if (!ReceivingGridModel::isNumberColumn(column)) return true;
    return key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter &&
           acceptsCharacter(column, key.text());
}

void ReceivingGrid::keyPressEvent(QKeyEvent* event) {
    if (!acceptsKey(currentIndex().column(), *event)) {
        event->accept();
        return;
    }
    TypingGrid::keyPressEvent(event);
}

void ReceivingGrid::mousePressEvent(QMouseEvent* event) {
    // The cell under a right click becomes current first, so the pop-up acts on it.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentIndex(index);
        event->accept();
        return;
    }
    TypingGrid::mousePressEvent(event);
}

void ReceivingGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (popup_ != nullptr) popup_->popup(event->globalPos());
    event->accept();
}

void ReceivingGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    TypingGrid::currentChanged(current, previous);
    if (current.isValid()) emit cellSelected(current.row(), current.column());
}
