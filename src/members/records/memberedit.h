#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// What the member edit dialog shows and saves of one member; the card number,
// balance, points, password and introducer are not among them.
struct MemberFields {
    QString name;
    QString idNumber;
    QString phone;
    QString address;
    QString type;
    QString discount;  // as decimal text
    QDate since;
};

// Reading and saving one member's record for the edit dialog.
class MemberEdit {
  public:
    // Object names of the edit dialog's fields that a refusal focuses.
    static const QString kDiscountField;

    explicit MemberEdit(Context& context) : context_(context) {}

    // The member's fields; the issue date is today when the stored one does not
    // read as a date. Nothing when no member has the card.
    std::optional<MemberFields> load(const QString& card) const;

    QStringList typeNames() const;
    QStringList addresses() const;
    // A type's discount as decimal text; nothing for an unknown type.
    std::optional<QString> typeDiscount(const QString& type) const;

    // What a save came to, and the fields with their texts trimmed, which the dialog
    // shows.
    struct Result {
        Outcome outcome;
        MemberFields fields;
    };

    // Trims the texts of `fields`, checks the discount and saves the member's row in
    // one transaction, then says so; a card that no longer has a member is refused
    // and nothing is saved.
    Result save(const QString& card, const MemberFields& fields);

  private:
    friend class CommandRunner;

    struct Plan {
        QString card;
        MemberFields fields;
        double discount = 0;
    };

    std::variant<Plan, Outcome> prepare(const QString& card, const MemberFields& fields) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
