#pragma once

#include <QString>

// What keeps the program from writing in a folder of the shop, in words the operator
// can act on: a full disk, a disk mounted read-only, a folder the user may not write
// in, or a file where the folder should be.
namespace DiskProblem {

// The text for a full disk.
QString fullDisk();

// The text for a system error met while writing (errno): the full disk, the read-only
// disk and a missing permission by name, any other error in the system's words.
QString ofError(int error);

// Bytes the program may still write on the disk of `folder` (root may use the blocks
// kept for it too); -1 when the disk cannot be asked.
qint64 freeBytes(const QString& folder);

// Why the program cannot write the existing `file`, naming it; empty when it can.
QString ofFile(const QString& file);

// Why nothing can be written in `folder`, found by looking at it and its disk; empty
// when nothing is wrong that the program can name.
QString ofFolder(const QString& folder);

}  // namespace DiskProblem
