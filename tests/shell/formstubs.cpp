/*
 * Supplies catalog entries for main-window tests, each of which records into a list owned by the
 * caller how its form was created or shown. The registration functions cover modal classes
 * (dialogs), child classes (plain widgets), long-lived instances (dialogs) and commands (log
 * only). The lambdas capture the log by reference, so it must outlive the catalog's use. A dialog
 * shown modally rejects itself from a zero-delay timer, which ends exec() at once.
 */
#include "formstubs.h"

#include <QTimer>

StubDialog::StubDialog(QString name, QStringList& log, QWidget* parent)
    : QDialog(parent), name_(std::move(name)), log_(log) {
    setObjectName(name_);
}

void StubDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // exec() makes the dialog modal; a modeless show leaves it open.
    const bool modal = isModal();
    // Names that do not start with 'T' are logged as long-lived, as "show:" or "showModal:"
    // depending on modality. Names starting with 'T' are always logged as "modal:".
    const bool longLived = !name_.startsWith(QLatin1Char('T'));
    log_.append((longLived ? (modal ? QStringLiteral("showModal:") : QStringLiteral("show:"))
                           : QStringLiteral("modal:")) +
                name_);
    // The queued reject runs inside exec()'s event loop, so exec() returns Rejected without user
    // input. A modeless show stays open.
    if (modal) QTimer::singleShot(0, this, &QDialog::reject);
}

void registerStubClasses(FormCatalog& catalog, const QStringList& modalClasses,
                         const QStringList& childClasses, QStringList& log) {
    for (const QString& name : modalClasses)
        catalog.addClass(name, [name, &log](Context&, QWidget* owner) -> QWidget* {
            return new StubDialog(name, log, owner);
        });
    for (const QString& name : childClasses)
        catalog.addClass(name, [name, &log](Context&, QWidget*) -> QWidget* {
            log.append(QStringLiteral("child:") + name);
            auto* form = new QWidget;
            form->setObjectName(name);
            return form;
        });
}

void registerStubLongLived(FormCatalog& catalog, const QStringList& instances, QStringList& log) {
    // Each instance gets the next number from 100 upward, in list order.
    int order = 100;
    for (const QString& name : instances)
        catalog.addLongLived(order++, name, [name, &log](Context&, QWidget* owner) -> QWidget* {
            return new StubDialog(name, log, owner);
        });
}

void registerStubCommands(FormCatalog& catalog, const QStringList& commands, QStringList& log) {
    for (const QString& name : commands)
        catalog.addCommand(name, [name, &log](Context&, QWidget*) {
            log.append(QStringLiteral("command:") + name);
        });
}
