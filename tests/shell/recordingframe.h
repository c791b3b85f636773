/*
 * A MainFrame with no windows of its own. Each call is only written down: captions asked for,
 * forms opened, items pressed, and counts of appearance changes and terminations.
 */
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "shell/common/mainframe.h"

// A main window stand-in that records what forms ask of it.
class RecordingFrame final : public MainFrame {
  public:
    bool ActivateChildByCaption(const QString& caption) override {
        activated << caption;
        // Every caption asked for is recorded. Activation succeeds only for a caption that
        // `openChild` was given earlier.
        return openCaptions.contains(caption);
    }
    void openChild(QWidget* form, const QString& caption) override {
        // Takes ownership of the form, which lives as long as the frame.
        children.emplace_back(form);
        openCaptions << caption;
    }
    void pressItem(const QString& component) override { pressed << component; }
    void applyAppearance() override { ++appearanceApplied; }
    void terminate() override { ++terminated; }
    QWidget* frameWidget() override { return &widget; }

    QWidget widget;
    QStringList activated;
    QStringList openCaptions;
    QStringList pressed;
    std::vector<std::unique_ptr<QWidget>> children;
    int appearanceApplied = 0;
    int terminated = 0;
};
