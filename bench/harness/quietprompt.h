#pragma once

#include <QStringList>

#include "platform/ui/prompt.h"

// Answers every question with Yes, and OK unless `ok` is cleared, a file dialog with
// the next of `files` (or Cancel), and shows nothing; a benchmark has no operator.
class QuietPrompt final : public Prompt {
  public:
    void message(const QString&, const QString& text, Icon) override { last = text; }
    bool okCancel(const QString&, const QString&, Icon) override { return ok; }
    bool yesNo(const QString&, const QString&, Icon) override { return true; }
    QString input(const QString&, const QString&, const QString& prefill) override {
        return prefill;
    }
    std::optional<QString> saveFileName(FileDialog&) override { return nextFile(); }
    std::optional<QString> openFileName(FileDialog&) override { return nextFile(); }

    QString last;
    bool ok = true;
    QStringList files;

  private:
    std::optional<QString> nextFile() {
        if (files.isEmpty()) return std::nullopt;
        return files.takeFirst();
    }
};
