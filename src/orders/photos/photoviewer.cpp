/*
 * Finds the first picture in an item's photo folder and hands its path to the desktop to open.
 * firstPhoto does the shared work. openQuietly reports success as a bool and says nothing
 * otherwise. open falls back to a prompt when no id is given or an exception escapes.
 */
#include "orders/photos/photoviewer.h"

#include <exception>

#include "platform/camera/photostore.h"
#include "shell/common/context.h"

namespace PhotoViewer {

QString firstPhoto(const Context& context, const QString& id) {
    // The id is trimmed before it is checked, so " 12" and "12" name the same folder.
    const QString name = id.trimmed();
    // An id is one folder name below the photo folder, never a path.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    const PhotoStore store(context.paths);
    const QStringList photos = store.photos(name);
    // An empty picture list gives an empty path, which every caller here reads as "no picture".
    if (photos.isEmpty()) return {};
    return store.folder(name) + QLatin1Char('/') + photos.first();
}

bool openQuietly(Context& context, const QString& id) {
    try {
        const QString path = firstPhoto(context, id);
        if (path.isEmpty()) return false;
        context.desktop.openDocument(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void open(Context& context, const std::optional<QString>& selectedId) {
    if (selectedId) {
        try {
            // An item without a photo starts nothing: there is nothing to show.
            const QString path = firstPhoto(context, *selectedId);
            if (!path.isEmpty()) context.desktop.openDocument(path);
            return;
        } catch (const std::exception&) {
        }
    }
    // Reached only when no id was selected, or when firstPhoto or openDocument threw. The
    // exception is swallowed and shown as this same prompt.
    context.prompt.message(QStringLiteral("提示"),
                           QStringLiteral("请先点选要查看照片的物品，然后点“查看照片”查看！"),
                           Prompt::Icon::Error);
}

}  // namespace PhotoViewer
