#include "platform/ui/mdichildren.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace MdiChildren {

bool activateByCaption(QMdiArea& area, const QString& caption) {
    const auto windows = area.subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows) {
        if (sub->windowTitle() != caption) continue;
        if (sub->isMinimized()) sub->showNormal();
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

}  // namespace MdiChildren
