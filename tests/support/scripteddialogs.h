#pragma once

#include <QString>
#include <QStringList>
#include <any>
#include <deque>
#include <optional>
#include <typeinfo>

#include "shell/common/parameterdialogs.h"

// The parameter-block dialogs for tests: answers each dialog from a queue of typed
// values in the order they will be asked and records which dialog was asked. A
// dialog method added to ParameterDialogs gets its override here as
// `return next<Value>("Tbuxianjin");`. An unexpected dialog, an answer of another
// type and answers left unused when the double goes away fail the running test.
class ScriptedDialogs : public ParameterDialogs {
  public:
    ScriptedDialogs() = default;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    ~ScriptedDialogs() override;

    std::optional<CardPasswordEntry> cardPassword() override {
        return next<CardPasswordEntry>("Tmima");
    }
    std::optional<QString> cashTopUp(const QString& shortfall) override {
        shortfalls << shortfall;
        return next<QString>("Tbuxianjin");
    }
    // Needs no answer: the settings dialog is only recorded.
    void cardRules() override { asked << QStringLiteral("Thuiyuancanshu"); }
    // The shortfalls Tbuxianjin was shown with.
    QStringList shortfalls;

    // Queues what the operator enters in the next dialog that returns a T.
    template <class T>
    void answer(T value) {
        answers_.push_back(std::optional<T>(std::move(value)));
    }
    // Queues a cancel of the next dialog that returns a T.
    template <class T>
    void cancel() {
        answers_.push_back(std::optional<T>());
    }

    // The dialogs asked so far, by class name.
    QStringList asked;
    bool allAnswered() const { return answers_.empty(); }
    // Fails the running test when answers are still queued, and drops them.
    void expectAllAnswered();
    // Drops the queued answers on purpose.
    void discardAnswers() { answers_.clear(); }

    // The receiving save's dialogs: confirmReceipt() takes a queued bool (a cancel
    // is not confirmed); showChange() needs no answer and records what it showed.
    bool confirmReceipt(const ReceiptSummary& summary) override {
        summaries.append(summary);
        return next<bool>(QStringLiteral("Tshoujiantishi")).value_or(false);
    }
    void showChange(const QString& amountDue) override {
        asked << QStringLiteral("Tzhaoling");
        changeShown << amountDue;
    }
    QList<ReceiptSummary> summaries;
    QStringList changeShown;

    std::optional<DebtChoice> debtPrompt() override { return next<DebtChoice>("Tqiankuantishi"); }

  protected:
    // The next queued answer for `dialog`; nullopt (a cancel) after a failure.
    template <class T>
    std::optional<T> next(const QString& dialog) {
        asked << dialog;
        if (answers_.empty()) {
            unexpected(dialog);
            return std::nullopt;
        }
        std::any answer = std::move(answers_.front());
        answers_.pop_front();
        if (auto* value = std::any_cast<std::optional<T>>(&answer)) return std::move(*value);
        mismatched(dialog, answer.type(), typeid(std::optional<T>));
        return std::nullopt;
    }

  private:
    static void unexpected(const QString& dialog);
    static void mismatched(const QString& dialog, const std::type_info& queued,
                           const std::type_info& wanted);

    std::deque<std::any> answers_;
};
