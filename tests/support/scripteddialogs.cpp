/*
 * Failure reporting for the scripted parameter dialogs. Unanswered, unexpected and mismatched
 * dialogs each add a nonfatal test failure, and leftover answers are listed by type name and then
 * dropped.
 */
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::~ScriptedDialogs() { expectAllAnswered(); }

void ScriptedDialogs::expectAllAnswered() {
    if (answers_.empty()) return;
    std::string unused;
    // type().name() gives the implementation-defined name of the queued std::optional type.
    for (const std::any& a : answers_) unused += std::string("\n  ") + a.type().name();
    ADD_FAILURE() << answers_.size() << " dialog answers left unused:" << unused;
    answers_.clear();
}

void ScriptedDialogs::unexpected(const QString& dialog) {
    ADD_FAILURE() << "unexpected dialog " << dialog.toStdString();
}

void ScriptedDialogs::mismatched(const QString& dialog, const std::type_info& queued,
                                 const std::type_info& wanted) {
    ADD_FAILURE() << "dialog " << dialog.toStdString() << " wants " << wanted.name()
                  << " but the next answer is " << queued.name();
}
