#pragma once

#include <QString>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/tags/tagrow.h"

struct Context;
class Tx;

// The tag pool's single-tag and whole-pool commands: rename (items still carrying the
// tag move with it), manual reset, delete one, delete all. Each asks its questions
// first, then writes in one transaction, then reports; each is done when it changed
// the pool, so the list is read again.
class TagPoolCommands {
  public:
    explicit TagPoolCommands(Context& context) : context_(context) {}

    // The list's statement: key, number and the two state columns (ordered by "id" in the grid).
    static QString listStatement();

    Outcome rename(const TagRow& tag);
    Outcome reset(const TagRow& tag);
    Outcome deleteOne(const TagRow& tag);
    Outcome deleteAll();

  private:
    friend class CommandRunner;

    // Each command's request, which its prepare completes into the plan it writes.
    struct Rename {
        TagRow tag;
        QString newName;  // asked for in prepare
    };
    struct Reset {
        qint64 id = 0;
    };
    struct DeleteOne {
        qint64 id = 0;
    };
    struct DeleteAll {};

    std::variant<Rename, Outcome> prepare(Rename request) const;
    std::variant<Reset, Outcome> prepare(const Reset& request) const;
    std::variant<DeleteOne, Outcome> prepare(const DeleteOne& request) const;
    std::variant<DeleteAll, Outcome> prepare(const DeleteAll& request) const;
    void apply(Tx& tx, const Rename& plan) const;
    void apply(Tx& tx, const Reset& plan) const;
    void apply(Tx& tx, const DeleteOne& plan) const;
    void apply(Tx& tx, const DeleteAll& plan) const;
    void finish(const Rename& plan) const;
    void finish(const Reset& plan) const;
    void finish(const DeleteOne& plan) const;
    void finish(const DeleteAll& plan) const;

    void done(const QString& text) const;

    Context& context_;
};
