#include "support/modalscript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace {

bool named(const QWidget* widget, const QString& name) {
    return widget->objectName() == name || QLatin1String(widget->metaObject()->className()) == name;
}

// A dialog for a message: its class and name, and a message box's text.
std::string describe(const QDialog* dialog) {
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(dialog->metaObject()->className()),
                                               dialog->objectName());
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog))
        text += QStringLiteral(" \"%1\"").arg(box->text());
    return text.toStdString();
}

}  // namespace

ModalScript::ModalScript(std::chrono::milliseconds poll, int giveUpPolls)
    : timer_(new QTimer(this)), giveUpPolls_(giveUpPolls) {
    timer_->setInterval(poll);
    connect(timer_, &QTimer::timeout, this, &ModalScript::poll);
    timer_->start();
}

ModalScript::~ModalScript() {
    for (const Entry& entry : steps_)
        ADD_FAILURE() << "no dialog " << entry.name.toStdString() << " was shown";
}

ModalScript& ModalScript::then(const QString& name, Step step) {
    steps_.push_back({name, std::move(step)});
    return *this;
}

bool ModalScript::handedOn(const QDialog& dialog) const {
    return !steps_.empty() && !dialog.objectName().isEmpty() &&
           dialog.objectName() == steps_.front().name;
}

void ModalScript::poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    busy_.removeAll(nullptr);
    // A step still at work on the dialog in front (waiting on the window manager, or
    // blocked by a dialog it opened) keeps it for itself.
    if (dialog == nullptr || !dialog->isVisible() || busy_.contains(dialog)) {
        waited_ = 0;
        return;
    }
    if (!steps_.empty() && named(dialog, steps_.front().name)) {
        waited_ = 0;
        Entry entry = std::move(steps_.front());
        steps_.pop_front();
        seen << entry.name;
        busy_ << dialog;
        QTimer::singleShot(
            0, dialog, [this, dialog = QPointer<QDialog>(dialog), step = std::move(entry.step)] {
                if (!dialog) return;
                step(*dialog);
                // A step ends with its dialog closed, or hands it on to the next step,
                // which names that dialog itself. One left open otherwise fails here,
                // named, and is closed, so that the action that opened it comes back and
                // the next step is not blamed for it.
                if (dialog && dialog->isVisible() && !handedOn(*dialog)) {
                    ADD_FAILURE() << describe(dialog) << " is still open after its step";
                    dialog->reject();
                }
                busy_.removeAll(dialog);
            });
        return;
    }
    // A dialog no step is for.
    if (++waited_ < giveUpPolls_) return;
    waited_ = 0;
    ADD_FAILURE() << describe(dialog) << " is in front, "
                  << (steps_.empty() ? std::string("no step for it")
                                     : "not " + steps_.front().name.toStdString());
    steps_.clear();
    dialog->reject();
}
