#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

struct Context;

// What the ticket-printing settings dialog edits: its keys of the settings file and
// the shop name and footer of the ticket row, read and written by TicketSettingsStore.
struct TicketSettings {
    QString shopName;
    QString scrollText;
    QString background;
    QString copies;
    QString width;   // as stored: "58", "76", "80", "120" (or anything typed into the file)
    QString margin;  // as stored: "2", "4", ...
    bool preview = true;
    bool camera = true;
    bool loginHint = true;
    bool backupHint = true;
    QHash<QString, bool> items;  // the receipt and delivery-note items, by key
    QString footer;

    // The item keys in the order they are saved.
    static QStringList itemKeys();
    // "是" for every item but the price before discount and the discount of the
    // delivery note.
    static bool itemDefault(const QString& key);
};

// Reads and writes TicketSettings: the settings file and the one row of 小票.
class TicketSettingsStore {
  public:
    static TicketSettings load(Context& context);
    // Writes every key in its fixed order; throws when the file cannot be written.
    static void saveKeys(Context& context, const TicketSettings& settings);
    // Writes the shop name and footer into the one row of 小票. Throws DbError.
    static void saveTicketRow(Context& context, const TicketSettings& settings);
    // Writes the background picture key alone.
    static void saveBackground(Context& context, const QString& path);
};
