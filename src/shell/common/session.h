#pragma once

#include <QString>
#include <array>

class Prompt;

// The logged-in operator for the whole run: code, password as typed at the login,
// and the forty rights of the operator's row.
class Session {
  public:
    static constexpr int kRightCount = 40;
    static const QString kAdministratorCode;  // "0001"

    QString operatorCode() const { return code_; }
    QString operatorPassword() const { return password_; }
    bool loggedIn() const { return loggedIn_; }

    // Right columns "1" … "40".
    bool hasRight(int column) const;
    void setRight(int column, bool granted);

    void logIn(const QString& code, const QString& password);

    bool isAdministrator() const { return code_ == kAdministratorCode; }

    // The administrator check of every administrator-only command: true for "0001",
    // otherwise shows the caller's refusal (error icon unless told) and returns false.
    bool requireAdministrator(Prompt& prompt, const QString& caption, const QString& refusal) const;

  private:
    QString code_;
    QString password_;
    bool loggedIn_ = false;
    std::array<bool, kRightCount + 1> rights_{};
};
