#pragma once

#include <QString>
#include <QStringList>

// What some main-window entries check before they open anything: the administrator
// only, with each entry's own refusal, and the confirmations an entry asks first.
namespace MainMenuChecks {

struct AdminRefusal {
    QString caption;
    QString text;
};

// OK/Cancel questions asked one after the other; every one must be answered OK.
struct Confirmations {
    QString caption;
    QStringList texts;
};

// The refusal of an administrator-only entry, or nullptr for an entry open to all.
const AdminRefusal* adminRefusal(const QString& component);

// The confirmations of an entry, or nullptr when it asks none.
const Confirmations* confirmations(const QString& component);

}  // namespace MainMenuChecks
