#pragma once

#include <QStringList>
#include <functional>

class Camera;
class ReceivingLines;
struct Context;

// The receiving desk's photos: the still of a line just added and the retake of a
// line in the grid (BitBtn8 "补拍照片" and the grid's N3). A still is bound to its
// id and to the time it was asked for, so a frame that arrives late still lands in
// the folder of the line that asked for it, named by that moment.
class ReceivingPhotos {
  public:
    ReceivingPhotos(Context& context, ReceivingLines& lines, Camera& camera,
                    std::function<void()> shutter);

    // The photo ids the desk's lines carry (column 14, trimmed, blanks left out).
    static QStringList deskIds(const ReceivingLines& lines);
    // A new photo id for a line at the clock's time: moved on a millisecond while
    // its folder exists, a line on the desk or a saved item (收衣明细.照片) carries it.
    static QString newId(const Context& context, const ReceivingLines& lines);

    // Asks the camera for a still of `id`; it is written when the frame arrives, and
    // nothing happens when none does. A photo folder that cannot be had is told
    // instead.
    void take(const QString& id);

    // The retake of grid row `row` (a row of ReceivingLines): nothing on an empty
    // row; with 拍照 "否" its message; a blank photo column gets a new id first; then
    // the still and the shutter sound.
    void retake(int row);

  private:
    Context& context_;
    ReceivingLines& lines_;
    Camera& camera_;
    std::function<void()> shutter_;
};
