#pragma once

#include <QList>
#include <QString>

#include "shell/operators/operatorstore.h"

class DateFormatProbe;
struct Context;

// The work behind "登陆": the date probe, resolving the typed code against the
// operators the dialog listed, the password check, and recording the operator with
// his rights in the session.
class OperatorLogin {
  public:
    enum class Outcome { LoggedIn, UnknownOperator, WrongPassword, Quit };

    static const QString kGuideDocument;  // 修改电脑的短日期格式.DOC

    OperatorLogin(Context& context, DateFormatProbe& probe) : context_(context), probe_(probe) {}

    // The operators offered in the list, with the passwords they are checked against.
    QList<OperatorRecord> operators() const;
    // The name shown beside the code; empty for an unknown code.
    QString nameOf(const QString& code) const;
    // Index of the listed operator whose code equals `typed` without regard to case.
    static int find(const QList<OperatorRecord>& listed, const QString& typed);

    // Quit means the program must end (the probe was refused and the guide opened).
    Outcome logIn(const QList<OperatorRecord>& listed, const QString& typedCode,
                  const QString& typedPassword);

  private:
    Context& context_;
    DateFormatProbe& probe_;
};
