#pragma once

#include <QString>

struct Context;

// Opens the first photo of an item's photo folder (its JPEGs by name) in the
// desktop's picture viewer.
namespace PhotoViewer {

// The first photo's path, or empty when the id is blank or names no picture.
QString firstPhoto(const Context& context, const QString& id);

// The return desk's "查看照片": without a picture (or on any failure) the message
// "请先点选要查看照片的物品，然后点“查看照片”查看！" and nothing is started.
void open(Context& context, const QString& id);

// The query screens' way: opens the picture when there is one, says nothing
// otherwise. True when a picture was opened.
bool openQuietly(Context& context, const QString& id);

}  // namespace PhotoViewer
