#pragma once

#include <QString>
#include <optional>

struct Context;

// Opens the first photo of an item's photo folder (its JPEGs by name) in the
// desktop's picture viewer.
namespace PhotoViewer {

// The first photo's path, or empty when the id is blank or names no picture.
QString firstPhoto(const Context& context, const QString& id);

// The return desk's "查看照片" for the photo id of the selected item: an item
// without a picture starts nothing and says nothing; no item selected (or a failure)
// shows "请先点选要查看照片的物品，然后点“查看照片”查看！".
void open(Context& context, const std::optional<QString>& selectedId);

// The query screens' way: opens the picture when there is one, says nothing
// otherwise. True when a picture was opened.
bool openQuietly(Context& context, const QString& id);

}  // namespace PhotoViewer
