#pragma once

#include <optional>

#include "shell/catalogues/attributelist.h"
#include "shell/catalogues/catalogrefusal.h"

struct Context;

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
    void add(const QString& name, const QString& initials);

    bool deleteOne(std::optional<qint64> id);
    bool deleteAll();

  private:
    QString table() const;

    Context& context_;
    const AttributeList& list_;
};
