#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The member types: the list, a new type, a type's discount changed and pushed to
// every member of the type, and a type deleted (its members keep their type text
// and discount).
class MemberTypes {
  public:
    // Object names of the type dialogs' name and discount fields.
    static const QString kNameField;
    static const QString kDiscountField;

    explicit MemberTypes(Context& context) : context_(context) {}

    // The type list's statement: key, name and discount.
    static QString listStatement();

    bool exists(const QString& name) const;
    // The check made when the new-type dialog's name field is left: a refusal
    // (shown) when a type of that name exists.
    std::optional<Refusal> checkNewName(const QString& name);

    // What a save came to, and the name as trimmed, which the dialog shows.
    struct Result {
        Outcome outcome;
        QString name;
    };

    // Trims the name, checks it and the discount, inserts the type, then says so.
    Result add(const QString& name, const QString& discount);
    // Trims the name, sets the type's discount and that of every member of the type
    // (a discount set by hand included), then says so.
    Result modify(const QString& name, const QString& discount);
    // Asks, then deletes the type with this key: done when it was deleted.
    Outcome remove(std::optional<qint64> id);

  private:
    friend class CommandRunner;

    // The type dialog's two saves share their checks; a new name must be free.
    enum class Change { Add, Modify };
    struct TypePlan {
        Change change = Change::Add;
        QString name;
        double discount = 0;
    };
    struct Removal {
        qint64 id = 0;
    };

    std::variant<TypePlan, Outcome> prepare(Change change, const QString& name,
                                            const QString& discount) const;
    void apply(Tx& tx, TypePlan& plan) const;
    void finish(const TypePlan& plan) const;

    std::variant<Removal, Outcome> prepare(std::optional<qint64> id) const;
    void apply(Tx& tx, Removal& removal) const;
    void finish(const Removal& removal) const;

    Context& context_;
};
