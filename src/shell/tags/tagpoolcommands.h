#pragma once

#include <QString>

#include "shell/tags/tagrow.h"

struct Context;

// The tag pool's single-tag and whole-pool commands: rename (items still carrying the
// tag move with it), manual reset, delete one, delete all. Each asks its questions
// first, then writes in one transaction, then reports; each returns true when it
// changed the pool, so the list is read again.
class TagPoolCommands {
  public:
    explicit TagPoolCommands(Context& context) : context_(context) {}

    // The list's statement: key, number and the two state columns (ordered by "id" in the grid).
    static QString listStatement();

    bool rename(const TagRow& tag);
    bool reset(const TagRow& tag);
    bool deleteOne(const TagRow& tag);
    bool deleteAll();

  private:
    Context& context_;
};
