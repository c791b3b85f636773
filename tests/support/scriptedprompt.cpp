/*
 * A test prompt that answers okCancel, yesNo, input and file boxes from a queue of typed answers,
 * records every box in shown, and hands out real progress windows. Each box goes through next,
 * which records it first and then takes the front answer only if its kind matches. Messages are
 * recorded and, when screen_ is set, passed on to it. record also fails the test when a box
 * appears while inTransaction_ reports an open transaction, unless that kind and text were
 * allowed. Answers still queued when the prompt goes away fail the test.
 */
#include "support/scriptedprompt.h"

#include <gtest/gtest.h>

#include "platform/ui/progresswindow.h"
#include "shell/common/receiptprinter.h"

// Leftover answers fail the test when the prompt is destroyed.
ScriptedPrompt::~ScriptedPrompt() { expectAllAnswered(); }

const char* ScriptedPrompt::kindName(Kind kind) {
    switch (kind) {
        case Kind::OkCancel:
            return "OK/Cancel";
        case Kind::YesNo:
            return "Yes/No";
        case Kind::Input:
            return "input";
        case Kind::File:
            return "file";
    }
    return "?";
}

// A bool reads as Yes/No for a yes/no answer and as OK/Cancel otherwise, a string is quoted, and
// any other alternative reads as Cancel; for example, an input answer of B1 gives: input answer
// "B1".
std::string ScriptedPrompt::describe(const Answer& answer) {
    std::string value;
    if (const bool* b = std::get_if<bool>(&answer.value)) {
        if (answer.kind == Kind::YesNo)
            value = *b ? "Yes" : "No";
        else
            value = *b ? "OK" : "Cancel";
    } else if (const QString* s = std::get_if<QString>(&answer.value)) {
        value = '"' + s->toStdString() + '"';
    } else {
        value = "Cancel";
    }
    return std::string(kindName(answer.kind)) + " answer " + value;
}

void ScriptedPrompt::expectAllAnswered() {
    if (answers_.empty()) return;
    std::string unused;
    for (const Answer& a : answers_) unused += "\n  " + describe(a);
    ADD_FAILURE() << answers_.size() << " answers left unused:" << unused;
    answers_.clear();
}

// Allows the given OK/Cancel print question and the ticket input box inside a transaction;
// allowedInTransaction_ matches on the kind and the exact text.
void ScriptedPrompt::allowPrintInTransaction(const QString& printQuestion) {
    allowInTransaction(QStringLiteral("okCancel"), printQuestion);
    allowInTransaction(QStringLiteral("input"), ReceiptPrinter::kTicketPrompt);
}

// The box is appended before the transaction check, so a box that fails the check still appears in
// shown; whenShown receives the stored entry.
void ScriptedPrompt::record(const QString& kind, const QString& caption, const QString& text,
                            Icon icon) {
    shown.append({kind, caption, text, icon});
    if (inTransaction_ && inTransaction_() &&
        !allowedInTransaction_.contains(std::pair(kind, text)))
        ADD_FAILURE() << kind.toStdString()
                      << " shown inside a transaction: " << text.toStdString();
    if (whenShown) whenShown(shown.last());
}

void ScriptedPrompt::message(const QString& caption, const QString& text, Icon icon) {
    record(QStringLiteral("message"), caption, text, icon);
    if (screen_) screen_->message(caption, text, icon);
}

// A kind mismatch still uses up the answer, so later boxes take later answers. Both failure paths
// return nullopt: okCancel and yesNo read this as false, input as the prefill, and the file boxes
// as no file.
std::optional<ScriptedPrompt::Answer> ScriptedPrompt::next(Kind expected, const QString& kind,
                                                           const QString& caption,
                                                           const QString& text, Icon icon) {
    record(kind, caption, text, icon);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << caption.toStdString()
                      << " / " << text.toStdString();
        return std::nullopt;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer.kind != expected) {
        ADD_FAILURE() << kindName(expected) << " box answered with " << describe(answer) << ": "
                      << text.toStdString();
        return std::nullopt;
    }
    return answer;
}

bool ScriptedPrompt::okCancel(const QString& caption, const QString& text, Icon icon) {
    const auto a = next(Kind::OkCancel, QStringLiteral("okCancel"), caption, text, icon);
    return a && std::get<bool>(a->value);
}

bool ScriptedPrompt::yesNo(const QString& caption, const QString& text, Icon icon) {
    const auto a = next(Kind::YesNo, QStringLiteral("yesNo"), caption, text, icon);
    return a && std::get<bool>(a->value);
}

// The label is recorded as the text, and an answer holding no string returns the prefill
// unchanged.
QString ScriptedPrompt::input(const QString& caption, const QString& label,
                              const QString& prefill) {
    const auto a = next(Kind::Input, QStringLiteral("input"), caption, label, Icon::None);
    if (!a || !std::holds_alternative<QString>(a->value)) return prefill;
    return std::get<QString>(a->value);
}

// The dialog's caption and proposed fileName are recorded as caption and text under the kind
// "save".
std::optional<QString> ScriptedPrompt::saveFileName(FileDialog& dialog) {
    fileDialogs.append(dialog);
    const auto a =
        next(Kind::File, QStringLiteral("save"), dialog.caption, dialog.fileName, Icon::None);
    if (!a || !std::holds_alternative<QString>(a->value)) return std::nullopt;
    return std::get<QString>(a->value);
}

std::optional<QString> ScriptedPrompt::openFileName(FileDialog& dialog) {
    fileDialogs.append(dialog);
    const auto a =
        next(Kind::File, QStringLiteral("open"), dialog.caption, dialog.fileName, Icon::None);
    if (!a || !std::holds_alternative<QString>(a->value)) return std::nullopt;
    return std::get<QString>(a->value);
}

// whenProgressCloses fires when the caller destroys the returned window.
std::unique_ptr<Prompt::Progress> ScriptedPrompt::progress(const QString& doing) {
    progressShown.append(doing);
    auto window = std::make_unique<ProgressWindow>(doing);
    if (whenProgressCloses) QObject::connect(window.get(), &QObject::destroyed, whenProgressCloses);
    return window;
}

QStringList ScriptedPrompt::texts() const {
    QStringList all;
    for (const Shown& s : shown) all << s.text;
    return all;
}
