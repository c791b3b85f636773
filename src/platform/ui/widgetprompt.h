#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/prompt.h"

// The prompt on screen: modal message boxes, input boxes and file dialogs over the
// window the operator works in.
class WidgetPrompt final : public Prompt {
  public:
    explicit WidgetPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& caption, const QString& text, Icon icon) override;
    bool okCancel(const QString& caption, const QString& text, Icon icon) override;
    bool yesNo(const QString& caption, const QString& text, Icon icon) override;
    QString input(const QString& caption, const QString& label, const QString& prefill) override;
    std::optional<QString> saveFileName(FileDialog& dialog) override;
    std::optional<QString> openFileName(FileDialog& dialog) override;
    std::unique_ptr<Progress> progress(const QString& doing) override;

  private:
    QWidget* parentWidget() const;
    QPointer<QWidget> parent_;
};
