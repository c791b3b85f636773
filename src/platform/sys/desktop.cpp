/*
 * Forwards desktop requests to Qt: documents open with their usual application through a
 * local-file URL, and text goes to the system clipboard.
 */
#include "platform/sys/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

void SystemDesktop::openDocument(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SystemDesktop::setClipboardText(const QString& text) {
    // When no clipboard is returned, the text is dropped without an error.
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
