#pragma once

#include <QString>
#include <functional>

// Copies of the shop database taken and put back while the program runs. Both write the
// new file under a temporary name beside the one it replaces and rename it into place
// once complete, so neither can leave a half-written file behind. A backup is a
// consistent snapshot: the database file's bytes, read while no checkpoint can change
// them, or its pages through SQLite's online backup while the log holds part of the
// database. A restore copies the chosen file the same way, checks the copy and puts it
// in place of the live database. Both work on connections of their own, so windows
// with open result sets on the program's connection do not get in the way of the copy.
//
// The temporary name is one only these copies make ("<file>.laundryshop-partial-" and
// six characters). A copy killed midway (a power cut, a kill) leaves its file under
// that name; the next copy beside it and the next start remove it.
namespace DatabaseBackup {

// Removes from `folder` the files of copies that were killed before they were done:
// those named as a copy in the making that no running copy holds. Never any other
// file. Returns how many went.
int removeLeftovers(const QString& folder);

// Called between pieces of a copy with how much is done and how much there is in all.
using Step = std::function<void(qint64 done, qint64 total)>;

// Writes a snapshot of the database in `liveFile` to `target`, replacing an existing
// file of that name only once the snapshot is complete. Throws DbError.
void writeCopy(const QString& liveFile, const QString& target, const Step& step = {});

// Checks that `source` is an intact database of this program (application id,
// schema version, a check of every page). False, with the reason, otherwise.
bool isRestorable(const QString& source, QString* reason = nullptr, const Step& step = {});

// Called once the file to restore is checked, just before it takes the live file's place:
// the caller closes its connections to the live database here.
using Release = std::function<void()>;

// Replaces the database in `liveFile` with the contents of `source` once a copy of it has
// passed isRestorable(). The copy is renamed over the live file when no connection has
// that open any more (after `release`) and the file can be held against other openers
// until the rename is done; otherwise it is copied into the live database page by page
// in one transaction. On any failure the live database keeps what it had.
// Throws DbError.
void restoreInto(const QString& liveFile, const QString& source, const Step& step = {},
                 const Release& release = {});

}  // namespace DatabaseBackup
