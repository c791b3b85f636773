#include "platform/db/databasehold.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace {

// Where SQLite's locks sit in a database file on Unix: the pending byte at 1 GiB, the
// reserved byte after it, then 510 bytes of the shared range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kLockedBytes = 2 + 510;

}  // namespace

DatabaseHold::DatabaseHold(const QString& databaseFile) {
    fd_ = ::open(QFile::encodeName(databaseFile).constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kPendingByte;
    lock.l_len = kLockedBytes;
    held_ = ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
}

DatabaseHold::~DatabaseHold() {
    if (fd_ >= 0) ::close(fd_);
}
