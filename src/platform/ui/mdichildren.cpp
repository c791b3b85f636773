#include "platform/ui/mdichildren.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace {

const char* const kKeepsSize = "mdiChildKeepsSize";

QWidget* frameOf(QWidget* form) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : form;
}

// The area maximises the child it activates while the active one is maximised, and
// a program may ask for it too, whatever the child's buttons: a child without the
// maximise button goes straight back to its normal size.
void keepFromMaximising(QMdiSubWindow* sub) {
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates, Qt::WindowStates now) {
                         if (now.testFlag(Qt::WindowMaximized)) sub->showNormal();
                     });
}

// Fits the child into the room its area gives (the view without scroll bars): a
// child larger than the room is shrunk to it, though never below its minimum size,
// and one that reaches past the room's right or bottom edge is moved back into it.
// A child whose form keeps its size stays as it is, and the area scrolls to it.
void fitInto(QMdiSubWindow* sub) {
    QMdiArea* area = sub->mdiArea();
    if (!area || sub->isMaximized() || sub->isMinimized()) return;
    if (sub->widget() && sub->widget()->property(kKeepsSize).toBool()) return;
    const QSize room = area->maximumViewportSize();
    if (room.isEmpty()) return;
    const QSize size = sub->size().boundedTo(room).expandedTo(sub->minimumSizeHint());
    if (size != sub->size()) sub->resize(size);
    const QPoint at(std::max(0, std::min(sub->x(), room.width() - size.width())),
                    std::max(0, std::min(sub->y(), room.height() - size.height())));
    if (at != sub->pos()) sub->move(at);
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
    const bool sized = form->testAttribute(Qt::WA_Resized);
    const QSize ownSize = form->size();
    QMdiSubWindow* sub = area.addSubWindow(form, form->windowFlags() & ~Qt::WindowType_Mask);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(caption);
    // The area shrinks a new child to its view: the frame is sized around the form's
    // own size again (its margins hold the title bar and the border).
    if (sized) sub->resize(ownSize.grownBy(sub->contentsMargins()));
    if (!sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) keepFromMaximising(sub);
    sub->show();
    fitInto(sub);
    area.setActiveSubWindow(sub);
}

void keepSize(QWidget* form) { form->setProperty(kKeepsSize, true); }

void withoutMaximise(QWidget* form) {
    form->setWindowFlags((form->windowFlags() & Qt::WindowType_Mask) | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
}

void place(QWidget* form, const QPoint& topLeft) {
    QWidget* frame = frameOf(form);
    frame->move(topLeft);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) fitInto(sub);
}

void close(QWidget* form) { frameOf(form)->close(); }

}  // namespace MdiChildren
