#pragma once

#include <QString>
#include <functional>

// Copies of the shop database taken and put back while the program runs: a backup is
// a consistent snapshot, the database's pages copied as they are with SQLite's online
// backup under a temporary name that is then renamed over the target, and a restore checks the
// chosen file and copies it into the live database page by page in one transaction, so neither can
// leave a half-written file behind. Both work on connections of their own, so windows with open
// result sets on the program's connection do not get in the way.
namespace DatabaseBackup {

// Called between pieces of a copy with the pages done and the pages in all.
using Step = std::function<void(qint64 done, qint64 total)>;

// Writes a snapshot of the database in `liveFile` to `target`, replacing an existing
// file of that name only once the snapshot is complete. Throws DbError.
void writeCopy(const QString& liveFile, const QString& target, const Step& step = {});

// Checks that `source` is an intact database of this program (application id,
// schema version, a check of every page). False, with the reason, otherwise.
bool isRestorable(const QString& source, QString* reason = nullptr, const Step& step = {});

// Replaces the contents of the database in `liveFile` with those of `source` after
// checking it with isRestorable(). On any failure the live database keeps what it
// had. Throws DbError.
void restoreInto(const QString& liveFile, const QString& source, const Step& step = {});

}  // namespace DatabaseBackup
