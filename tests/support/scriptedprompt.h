#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <variant>

#include "platform/ui/prompt.h"
#include "support/qtprinters.h"

// A prompt for tests: records every box (kind, caption, icon, text) and answers the
// questions from a queue. An unexpected question, or one asked while a transaction
// is open, fails the running test.
class ScriptedPrompt final : public Prompt {
  public:
    struct Shown {
        QString kind;  // "message", "okCancel", "yesNo", "input", "save", "open"
        QString caption;
        QString text;
        Icon icon;
    };

    // Queue answers in the order the questions will come.
    void answerOk() { answers_.push_back(true); }
    void answerCancel() { answers_.push_back(false); }
    void answerYes() { answers_.push_back(true); }
    void answerNo() { answers_.push_back(false); }
    void answerInput(const QString& text) { answers_.push_back(text); }
    void answerInputCancel() { answers_.push_back(Cancelled{}); }
    void answerFile(const QString& path) { answers_.push_back(path); }
    void answerFileCancel() { answers_.push_back(Cancelled{}); }

    // Tells whether a transaction is open, so that questions inside one fail.
    void watchTransactions(std::function<bool()> isOpen) { inTransaction_ = std::move(isOpen); }
    void allowQuestionsInTransaction(bool allow) { allowInTransaction_ = allow; }

    void message(const QString& caption, const QString& text, Icon icon) override;
    bool okCancel(const QString& caption, const QString& text, Icon icon) override;
    bool yesNo(const QString& caption, const QString& text, Icon icon) override;
    QString input(const QString& caption, const QString& label, const QString& prefill) override;
    std::optional<QString> saveFileName(FileDialog& dialog) override;
    std::optional<QString> openFileName(FileDialog& dialog) override;

    QList<Shown> shown;
    QList<FileDialog> fileDialogs;
    bool allAnswered() const { return answers_.empty(); }
    // The texts of all boxes shown so far.
    QStringList texts() const;
    void clear() {
        shown.clear();
        fileDialogs.clear();
        answers_.clear();
    }

  private:
    struct Cancelled {};
    using Answer = std::variant<bool, QString, Cancelled>;
    std::optional<Answer> next(const QString& kind, const QString& caption, const QString& text,
                               Icon icon);

    std::deque<Answer> answers_;
    std::function<bool()> inTransaction_;
    bool allowInTransaction_ = false;
};
