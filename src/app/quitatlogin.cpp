/*
 * An application-wide event filter, installed only when the environment asks for it, that cancels
 * the login dialog the first time it shows.
 */
#include "app/quitatlogin.h"

#include <QDialog>
#include <QEvent>
#include <QMetaObject>

void QuitAtLogin::installIfAsked(QObject* application) {
    if (!qEnvironmentVariableIsSet("LAUNDRYSHOP_QUIT_AT_LOGIN")) return;
    application->installEventFilter(new QuitAtLogin(application));
}

bool QuitAtLogin::eventFilter(QObject* watched, QEvent* event) {
    if (!done_ && event->type() == QEvent::Show &&
        watched->objectName() == QLatin1String("loginform")) {
        if (auto* login = qobject_cast<QDialog*>(watched)) {
            done_ = true;
            // The reject is queued so that the show finishes first. done_ keeps any later showing
            // of the login from being cancelled.
            QMetaObject::invokeMethod(login, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
