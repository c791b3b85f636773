#pragma once

#include <QString>
#include <QStringList>

// What the program hands to the desktop: opening a document with its usual
// application and the clipboard. Tests record these instead.
class Desktop {
  public:
    virtual ~Desktop() = default;
    virtual void openDocument(const QString& path) = 0;
    virtual void setClipboardText(const QString& text) = 0;
};

class SystemDesktop final : public Desktop {
  public:
    void openDocument(const QString& path) override;
    void setClipboardText(const QString& text) override;
};

class RecordingDesktop final : public Desktop {
  public:
    void openDocument(const QString& path) override { opened.append(path); }
    void setClipboardText(const QString& text) override { clipboard = text; }
    QStringList opened;
    QString clipboard;
};
