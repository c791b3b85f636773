#include "modalscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {
// Ticks of the event loop a script waits on a dialog it has no step for, before it
// closes the dialog so that the test cannot hang.
constexpr int kGiveUpTicks = 2000;
}  // namespace

ModalScript::ModalScript() : timer_(new QTimer(this)) {
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &ModalScript::tick);
    timer_->start();
}

ModalScript::~ModalScript() {
    for (const Entry& entry : steps_)
        ADD_FAILURE() << "no dialog " << entry.name.toStdString() << " was shown";
}

ModalScript& ModalScript::then(const QString& objectName, Step step) {
    steps_.push_back({objectName, std::move(step)});
    return *this;
}

void ModalScript::tick() {
    if (pending_) return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
        idleTicks_ = 0;
        return;
    }
    if (!steps_.empty() && dialog->objectName() == steps_.front().name) {
        idleTicks_ = 0;
        Entry entry = std::move(steps_.front());
        steps_.pop_front();
        seen << entry.name;
        // Run outside this timer's slot: a step that opens a further modal dialog
        // blocks until it closes, and the script must go on ticking meanwhile.
        pending_ = true;
        QTimer::singleShot(0, dialog, [this, dialog, step = std::move(entry.step)] {
            pending_ = false;
            step(*dialog);
        });
        return;
    }
    if (++idleTicks_ > kGiveUpTicks) {
        ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
        idleTicks_ = 0;
        dialog->reject();
    }
}
