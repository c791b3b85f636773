#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"
#include "shell/operators/operatorstore.h"

struct Context;
class Tx;

// The work behind the operators list, the add form and the modify dialog: the
// checks with their refusals, the write in one transaction, and the success message
// after the commit.
class OperatorEdit {
  public:
    // What the add form or the modify dialog holds when "保存" is pressed.
    struct Input {
        QString code;
        QString name;
        QString password;
        QString repeat;
        QSet<int> rights;
    };
    // The fields a refusal sends the operator back to (and clears): the focus of the
    // outcome's refusal.
    static QString codeField();      // "Edit1"
    static QString passwordField();  // "Edit3", with its repeat

    struct Result {
        Outcome outcome;
        QString code;  // the code as trimmed, to be written back into its edit
    };

    explicit OperatorEdit(Context& context) : context_(context) {}

    Result add(const Input& input);
    Result modify(const QString& editedCode, const Input& input);
    // False, after the refusal, for the administrator's row.
    bool mayModify(const QString& code);
    // Refuses the administrator, asks three times, deletes: done when deleted.
    Outcome remove(const QString& code, const QString& name);

  private:
    friend class CommandRunner;

    // The plan of an add; a modify also names the row it rewrites.
    struct Addition {
        OperatorRecord record;
    };
    struct Change {
        QString editedCode;
        OperatorRecord record;
    };
    struct Removal {
        QString code;
    };

    std::variant<Addition, Outcome> prepare(const Input& input) const;
    std::variant<Change, Outcome> prepare(const QString& editedCode, const Input& input) const;
    std::variant<Removal, Outcome> prepare(const Removal& removal, const QString& name) const;
    void apply(Tx& tx, const Addition& plan) const;
    std::optional<Refusal> apply(Tx& tx, const Change& plan) const;
    void apply(Tx& tx, const Removal& plan) const;
    void finish(const Addition& plan) const;
    void finish(const Change& plan) const;
    void finish(const Removal& plan) const;

    // The checks both editors start with: the trimmed code, then (for an add) whether
    // it is taken, then the repeated password. Fills the result's code and field.
    std::optional<Refusal> refuseInput(const Input& input, bool checkTaken) const;

    Context& context_;
};
