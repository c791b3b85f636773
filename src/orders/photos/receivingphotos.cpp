/*
 * Gives receiving lines their photo ids and asks the camera for stills under them. newId rejects
 * ids already in use on the desk or in saved items. take checks the photo folder first, then
 * captures asynchronously. retake ties both together for one grid row and then plays the shutter
 * callback.
 */
#include "orders/photos/receivingphotos.h"

#include "orders/receiving/receivinglines.h"
#include "platform/camera/camera.h"
#include "platform/camera/photostore.h"
#include "shell/common/context.h"
#include "shell/settings/ticketsettings.h"

ReceivingPhotos::ReceivingPhotos(Context& context, ReceivingLines& lines, Camera& camera,
                                 std::function<void()> shutter)
    : context_(context), lines_(lines), camera_(camera), shutter_(std::move(shutter)) {}

QString ReceivingPhotos::newId(const Context& context, const ReceivingLines& lines) {
    const QStringList onDesk = deskIds(lines);
    const Connection& db = context.db;
    // The predicate rejects a candidate id when a desk line carries it, or when the query finds a
    // saved 收衣明细 row with that 照片.
    return PhotoStore(context.paths).newId(context.clock.now(), [&onDesk, &db](const QString& id) {
        return onDesk.contains(id) ||
               db.scalar(QStringLiteral("SELECT 1 FROM \"收衣明细\" WHERE \"照片\" = ? LIMIT 1"),
                         {id})
                   .isValid();
    });
}

QStringList ReceivingPhotos::deskIds(const ReceivingLines& lines) {
    QStringList ids;
    const int used = lines.usedRows();
    for (int row = 0; row < used; ++row) {
        const QString id = lines.cell(row, ReceivingLines::Photo).trimmed();
        if (!id.isEmpty()) ids << id;
    }
    return ids;
}

void ReceivingPhotos::take(const QString& id) {
    // A blank id takes no photo, so no still is ever saved under an empty folder name.
    if (id.trimmed().isEmpty()) return;
    // The store and the moment are copied into the request: the desk may have moved
    // on (or been reset) by the time the frame arrives.
    const PhotoStore store(context_.paths);
    // A photo folder that cannot be had stops the photo, not the desk.
    if (const QString problem = store.folderProblem(); !problem.isEmpty()) {
        context_.prompt.message(QStringLiteral("提示"), problem, Prompt::Icon::Error);
        return;
    }
    const QDateTime shotAt = context_.clock.now();
    camera_.capture(
        [store, id = id.trimmed(), shotAt](const QImage& frame) { store.save(id, shotAt, frame); });
}

void ReceivingPhotos::retake(int row) {
    // Rows outside the grid's kRows, and empty rows, are ignored before the camera setting is even
    // read.
    if (row < 0 || row >= ReceivingLines::kRows || lines_.isEmpty(row)) return;
    if (!context_.settings.flag(TicketSettings::kCamera)) {
        context_.prompt.message(
            QStringLiteral("提示"),
            QStringLiteral(
                "拍照功能已经关闭,如果需要拍照,请点“系统设置”→“小票打印、拍照功能及店铺名称设置”来启用拍照功能！"),
            Prompt::Icon::Error);
        return;
    }
    // The new id goes into the cell before take reads it back, so the still and the line share one
    // id.
    if (lines_.cell(row, ReceivingLines::Photo).trimmed().isEmpty())
        lines_.setCell(row, ReceivingLines::Photo, newId(context_, lines_));
    take(lines_.cell(row, ReceivingLines::Photo));
    // The shutter plays once the capture has been requested, not when the frame arrives. An empty
    // callback is skipped.
    if (shutter_) shutter_();
}
