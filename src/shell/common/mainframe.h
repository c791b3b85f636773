#pragma once

#include <QString>

class QWidget;

// What forms may ask of the main window: its MDI children by caption, pressing one
// of its menu items (so the operator's rights apply), showing changed settings, and
// ending the program without the close question and backup.
class MainFrame {
  public:
    virtual ~MainFrame() = default;

    // Brings the open MDI child with exactly this caption to the front; false if none.
    virtual bool ActivateChildByCaption(const QString& caption) = 0;
    // Shows `form` as an MDI child with this caption; it frees itself when closed.
    virtual void openChild(QWidget* form, const QString& caption) = 0;
    // Presses a menu item or tool button by component name ("N15"); a disabled one
    // does nothing.
    virtual void pressItem(const QString& component) = 0;
    // Reads the appearance settings again (caption, centre label, background,
    // colours, scrolling text, factory switch) and shows them at once.
    virtual void applyAppearance() = 0;
    // Ends the program at once: no close question, no backup.
    virtual void terminate() = 0;
    virtual QWidget* frameWidget() = 0;
};
