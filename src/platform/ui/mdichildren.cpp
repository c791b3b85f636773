#include "platform/ui/mdichildren.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QWidget* frameOf(QWidget* form) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : form;
}

}  // namespace

namespace MdiChildren {

bool activateByCaption(QMdiArea& area, const QString& caption) {
    const auto windows = area.subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows) {
        if (sub->windowTitle() != caption) continue;
        // Restored, as from the window menu: a minimised or maximised child comes back
        // at its normal size.
        if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
        sub->setEnabled(true);
        sub->show();
        area.setActiveSubWindow(sub);
        if (sub->widget()) sub->widget()->setFocus();
        return true;
    }
    return false;
}

void open(QMdiArea& area, QWidget* form, const QString& caption) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(caption);
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(caption);
    sub->show();
    area.setActiveSubWindow(sub);
}

void place(QWidget* form, const QPoint& topLeft) { frameOf(form)->move(topLeft); }

void close(QWidget* form) { frameOf(form)->close(); }

}  // namespace MdiChildren
