#pragma once

#include <QSet>
#include <QString>

struct Context;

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
    // Which field a refusal sends the operator back to (and clears).
    enum class Field { None, Code, Passwords };
    struct Result {
        bool saved = false;
        Field refused = Field::None;
        QString code;  // the code as trimmed, to be written back into its edit
    };

    explicit OperatorEdit(Context& context) : context_(context) {}

    Result add(const Input& input);
    Result modify(const QString& editedCode, const Input& input);
    // False, after the refusal, for the administrator's row.
    bool mayModify(const QString& code);
    // Refuses the administrator, asks three times, deletes; true when deleted.
    bool remove(const QString& code, const QString& name);

  private:
    // True (after the refusal) when the trimmed code is empty.
    bool refuseInput(const Input& input, Result& result);
    void refuse(const QString& text);
    Context& context_;
};
