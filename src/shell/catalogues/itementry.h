#pragma once

#include <QString>

// What the item editors hold: an item of the price catalogue with its service, both
// sets of initials, the quick code, the price as typed and the discount flag.
struct ItemEntry {
    QString service;
    QString serviceInitials;
    QString item;
    QString itemInitials;
    QString quickCode;
    QString price;
    bool discount = true;

    // Every text trimmed of surrounding blanks, as the editors save it.
    ItemEntry trimmed() const {
        return {
            service.trimmed(),   serviceInitials.trimmed(), item.trimmed(), itemInitials.trimmed(),
            quickCode.trimmed(), price.trimmed(),           discount};
    }
};

// The row an edit started from: its id and the values it had when it was loaded.
struct ItemKey {
    qint64 id = 0;
    QString item;
    QString service;
    QString quickCode;
};
