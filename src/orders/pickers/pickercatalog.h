#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "orders/pickers/pickerentry.h"
#include "orders/pickers/pickerkind.h"

class Connection;

// What the receiving pickers read: their lists (filtered by name or initials, in the
// catalogue's order), the catalogue price of an item, and whether a launcher has
// anything to offer at all.
class PickerCatalog {
  public:
    explicit PickerCatalog(Connection& db) : db_(db) {}

    // The entries of `kind` containing `filter` in the name or its initials (the tag
    // picker: free tags containing it in the tag); the item picker lists only the
    // items of `service`.
    QList<PickerEntry> entries(PickerKind kind, const QString& filter,
                               const QString& service = {}) const;

    // 价格 of the item under the service as text; empty when there is no such item.
    QString itemPrice(const QString& item, const QString& service) const;

    // False when the launcher of `kind` finds its catalogue empty (the item launcher:
    // no item under `service`; the service launcher: no item at all).
    bool hasAny(PickerKind kind, const QString& service = {}) const;

    // Ticked values joined with "/" in list order; nothing ticked gives "".
    static QString joinPicked(const QStringList& values);

  private:
    Connection& db_;
};
