#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"

class Connection;
struct Context;
class Tx;

// The salespeople list: adding a name (trimmed, unique) and deleting one. Records
// elsewhere keep the name as text, so a delete touches only the list.
class Salespeople {
  public:
    explicit Salespeople(Context& context) : context_(context) {}

    // The list window's statement, with the key first.
    static QString listStatement();
    // Every salesperson's name in name order, for the desks' drop-downs.
    static QStringList names(Connection& db);

    // The outcome of an add and the name as trimmed, as the editor shows it.
    struct AddResult {
        Outcome outcome;
        QString name;
    };

    AddResult add(const QString& typed);
    // Deletes the salesperson with this key after the question; nothing happens for
    // an empty list (no key). Done when the row was deleted.
    Outcome remove(std::optional<qint64> id);

  private:
    friend class CommandRunner;

    struct Addition {
        QString name;
    };
    struct Removal {
        qint64 id = 0;
    };

    std::variant<Addition, Outcome> prepare(const Addition& entry) const;
    std::variant<Removal, Outcome> prepare(std::optional<qint64> id) const;
    void apply(Tx& tx, const Addition& plan) const;
    void apply(Tx& tx, const Removal& plan) const;
    void finish(const Addition& plan) const;
    void finish(const Removal& plan) const;

    Context& context_;
};
