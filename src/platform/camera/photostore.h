#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class ShopPaths;

// The photo files of received items: one folder per photo id below the shop's photo
// folder, one JPEG per shot named by the time of the shot. Ids and file names are
// times written "yymdhmszzz" (no leading zeros but in the milliseconds), so two
// instants can read alike; new ids are moved on until they are free.
class PhotoStore {
  public:
    explicit PhotoStore(const ShopPaths& paths);

    // The time written as a photo id or file name: two-digit year, month, day, hour,
    // minute and second without leading zeros, milliseconds in three digits.
    static QString timeText(const QDateTime& at);

    // The folder of one id (whether or not it exists yet).
    QString folder(const QString& id) const;
    bool folderExists(const QString& id) const;

    // A new id for a photo asked for at `now`: the time's text, moved on a
    // millisecond at a time while a folder of that name exists or `taken` says the
    // text is in use elsewhere.
    QString newId(const QDateTime& now,
                  const std::function<bool(const QString& id)>& taken = {}) const;

    // Writes the frame as a JPEG of quality 100 into the id's folder, named by the
    // time of the shot; a name already taken moves on a millisecond, so a photo is
    // never overwritten. False when nothing was written; the caller stays silent.
    bool save(const QString& id, const QDateTime& shotAt, const QImage& frame) const;

    // Why no photo can be written, when the photo folder is no folder or cannot be
    // made; empty when photos can be taken.
    QString folderProblem() const;

    // The JPEG files of an id's folder, by name.
    QStringList photos(const QString& id) const;

  private:
    QString root_;
};
