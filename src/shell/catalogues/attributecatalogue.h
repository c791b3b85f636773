#pragma once

#include <optional>
#include <variant>

#include "shell/catalogues/attributelist.h"
#include "shell/catalogues/catalogrefusal.h"
#include "shell/common/outcome.h"

struct Context;
class Tx;

// The work behind one word list's tab and add dialog: the duplicate check, the add
// (committed before its success text), deleting one entry (anyone, after the
// question) and deleting the whole list (administrator only).
class AttributeCatalogue {
  public:
    AttributeCatalogue(Context& context, const AttributeList& list)
        : context_(context), list_(list) {}

    // The list's rows, without ORDER BY (the grid sorts by id).
    QString listStatement() const;

    // `name` already trimmed.
    std::optional<CatalogRefusal> checkNew(const QString& name) const;
    // Checks as checkNew does; a refusal, already shown, comes back with the entry's
    // refusal for the dialog's clearing and focus.
    CatalogOutcome add(const QString& name, const QString& initials);

    // Done, or cancelled when nothing was deleted.
    Outcome deleteOne(std::optional<qint64> id);
    Outcome deleteAll();

  private:
    friend class CommandRunner;

    // The plans: the entry added, the entry deleted, the whole list deleted.
    struct NewEntry {
        QString name;
        QString initials;
    };
    struct OneEntry {
        qint64 id = 0;
    };
    struct AllEntries {};

    std::variant<NewEntry, CatalogOutcome> prepare(const NewEntry& entry) const;
    std::variant<OneEntry, Outcome> prepare(std::optional<qint64> id) const;
    std::variant<AllEntries, Outcome> prepare(AllEntries all) const;
    void apply(Tx& tx, const NewEntry& plan) const;
    void apply(Tx& tx, const OneEntry& plan) const;
    void apply(Tx& tx, const AllEntries& plan) const;
    void finish(const NewEntry& plan) const;
    void finish(const AllEntries& plan) const;

    QString table() const;

    Context& context_;
    const AttributeList& list_;
};
