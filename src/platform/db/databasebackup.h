#pragma once

#include <QString>
#include <functional>

// Copies of the shop database taken and put back while the program runs. A backup
// writes the new file under a temporary name beside the one it replaces and renames it
// into place once complete, so it never leaves a half-written file behind; it is a
// consistent snapshot: the database file's bytes, read while no checkpoint can change
// them, or its pages through SQLite's online backup while the log holds part of the
// database. A restore copies the chosen file the same way beside the live database,
// checks the copy and writes its pages into the live database through SQLite, in one
// transaction. Both work on connections of their own, so windows with open result sets
// on the program's connection do not get in the way of the copy.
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

// Called once the file to restore is checked, just before its pages are written into the
// live database: the caller closes its connections to the live database here, so that
// none of its reads keeps the log from being folded into the file afterwards.
using Release = std::function<void()>;

// Replaces the database in `liveFile` with the contents of `source` once a copy of it has
// passed isRestorable(): the copy's pages go into the live database through its log in
// one transaction, which every connection to it, in this program or another, sees whole,
// and the log is folded into the file after. The live database's disk needs free about
// twice the chosen file's size (the copy and the log); a restore is refused, before
// anything is written, on a disk with less. On any failure the live database keeps
// what it had. Throws DbError.
void restoreInto(const QString& liveFile, const QString& source, const Step& step = {},
                 const Release& release = {});

}  // namespace DatabaseBackup
