#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <variant>

#include "platform/ui/prompt.h"
#include "support/qtprinters.h"

// A prompt for tests: records every box (kind, caption, icon, text) and answers the
// questions from a queue of typed answers. An unexpected question, an answer of the
// wrong kind, any box shown while a transaction is open, and answers left unused
// when the prompt goes away fail the running test.
class ScriptedPrompt final : public Prompt {
  public:
    struct Shown {
        QString kind;  // "message", "okCancel", "yesNo", "input", "save", "open"
        QString caption;
        QString text;
        Icon icon;
    };

    ScriptedPrompt() = default;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;
    ~ScriptedPrompt() override;

    // Queue answers in the order the questions will come; each answers only its own
    // kind of box (an OK never answers a Yes/No box).
    void answerOk() { answers_.push_back({Kind::OkCancel, true}); }
    void answerCancel() { answers_.push_back({Kind::OkCancel, false}); }
    void answerYes() { answers_.push_back({Kind::YesNo, true}); }
    void answerNo() { answers_.push_back({Kind::YesNo, false}); }
    void answerInput(const QString& text) { answers_.push_back({Kind::Input, text}); }
    void answerInputCancel() { answers_.push_back({Kind::Input, Cancelled{}}); }
    // Answers a save or an open file dialog.
    void answerFile(const QString& path) { answers_.push_back({Kind::File, path}); }
    void answerFileCancel() { answers_.push_back({Kind::File, Cancelled{}}); }

    // Shows every message box also through `screen` (a prompt on screen), after
    // recording it, so that the box takes the focus from its window as in the program.
    void showMessagesOn(Prompt* screen) { screen_ = screen; }

    // Tells whether a transaction is open, so that boxes inside one fail.
    void watchTransactions(std::function<bool()> isOpen) { inTransaction_ = std::move(isOpen); }
    // A voucher or ticket that prints inside its save's transaction asks there: its
    // print question (OK/Cancel) and then the copies prompt. These two may show inside
    // a transaction; any other box there still fails.
    void allowPrintInTransaction(const QString& printQuestion);
    // One more box of that print step, by its kind ("message", "input", …) and text.
    void allowInTransaction(const QString& kind, const QString& text) {
        allowedInTransaction_.append({kind, text});
    }

    void message(const QString& caption, const QString& text, Icon icon) override;
    bool okCancel(const QString& caption, const QString& text, Icon icon) override;
    bool yesNo(const QString& caption, const QString& text, Icon icon) override;
    QString input(const QString& caption, const QString& label, const QString& prefill) override;
    std::optional<QString> saveFileName(FileDialog& dialog) override;
    std::optional<QString> openFileName(FileDialog& dialog) override;
    // Shows the progress window on screen, as the program does, and records its text.
    std::unique_ptr<Progress> progress(const QString& doing) override;

    QList<Shown> shown;
    QList<FileDialog> fileDialogs;
    QStringList progressShown;
    // Called as each progress window goes.
    std::function<void()> whenProgressCloses;
    // Called with each box as it shows, before it is answered.
    std::function<void(const Shown&)> whenShown;
    bool allAnswered() const { return answers_.empty(); }
    // Fails the running test when answers are still queued, and drops them.
    void expectAllAnswered();
    // Drops the queued answers on purpose.
    void discardAnswers() { answers_.clear(); }
    // The texts of all boxes shown so far.
    QStringList texts() const;
    // Forgets the boxes shown so far; queued answers stay.
    void clear() {
        shown.clear();
        fileDialogs.clear();
    }

  private:
    enum class Kind { OkCancel, YesNo, Input, File };
    struct Cancelled {};
    struct Answer {
        Kind kind;
        std::variant<bool, QString, Cancelled> value;
    };
    static const char* kindName(Kind kind);
    static std::string describe(const Answer& answer);
    std::optional<Answer> next(Kind expected, const QString& kind, const QString& caption,
                               const QString& text, Icon icon);
    void record(const QString& kind, const QString& caption, const QString& text, Icon icon);

    std::deque<Answer> answers_;
    std::function<bool()> inTransaction_;
    Prompt* screen_ = nullptr;
    QList<std::pair<QString, QString>> allowedInTransaction_;  // kind, text
};
