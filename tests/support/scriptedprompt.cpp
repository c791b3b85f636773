#include "support/scriptedprompt.h"

#include <gtest/gtest.h>

void ScriptedPrompt::message(const QString& caption, const QString& text, Icon icon) {
    shown.append({QStringLiteral("message"), caption, text, icon});
}

std::optional<ScriptedPrompt::Answer> ScriptedPrompt::next(const QString& kind,
                                                           const QString& caption,
                                                           const QString& text, Icon icon) {
    shown.append({kind, caption, text, icon});
    if (inTransaction_ && inTransaction_() && !allowInTransaction_)
        ADD_FAILURE() << "question asked inside a transaction: " << text.toStdString();
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << caption.toStdString()
                      << " / " << text.toStdString();
        return std::nullopt;
    }
    std::optional<Answer> answer(std::move(answers_.front()));
    answers_.pop_front();
    return answer;
}

bool ScriptedPrompt::okCancel(const QString& caption, const QString& text, Icon icon) {
    const auto a = next(QStringLiteral("okCancel"), caption, text, icon);
    if (!a) return false;
    if (!std::holds_alternative<bool>(*a)) {
        ADD_FAILURE() << "OK/Cancel answered with something else: " << text.toStdString();
        return false;
    }
    return std::get<bool>(*a);
}

bool ScriptedPrompt::yesNo(const QString& caption, const QString& text, Icon icon) {
    const auto a = next(QStringLiteral("yesNo"), caption, text, icon);
    if (!a) return false;
    if (!std::holds_alternative<bool>(*a)) {
        ADD_FAILURE() << "Yes/No answered with something else: " << text.toStdString();
        return false;
    }
    return std::get<bool>(*a);
}

QString ScriptedPrompt::input(const QString& caption, const QString& label,
                              const QString& prefill) {
    const auto a = next(QStringLiteral("input"), caption, label, Icon::None);
    if (!a || std::holds_alternative<Cancelled>(*a)) return prefill;
    if (!std::holds_alternative<QString>(*a)) {
        ADD_FAILURE() << "input box answered with something else: " << label.toStdString();
        return prefill;
    }
    return std::get<QString>(*a);
}

std::optional<QString> ScriptedPrompt::saveFileName(FileDialog& dialog) {
    fileDialogs.append(dialog);
    const auto a = next(QStringLiteral("save"), dialog.caption, dialog.fileName, Icon::None);
    if (!a || !std::holds_alternative<QString>(*a)) return std::nullopt;
    return std::get<QString>(*a);
}

std::optional<QString> ScriptedPrompt::openFileName(FileDialog& dialog) {
    fileDialogs.append(dialog);
    const auto a = next(QStringLiteral("open"), dialog.caption, dialog.fileName, Icon::None);
    if (!a || !std::holds_alternative<QString>(*a)) return std::nullopt;
    return std::get<QString>(*a);
}

QStringList ScriptedPrompt::texts() const {
    QStringList all;
    for (const Shown& s : shown) all << s.text;
    return all;
}
