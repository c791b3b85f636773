#pragma once

#include <QString>

// Keeps every other opener that goes through SQLite away from a database file while it
// lives: it holds the bytes SQLite locks in the file (pending, reserved and the shared
// range) for writing, as a writer about to change the file would, so that a connection
// opened meanwhile cannot even begin to read and makes no log beside the file. It can
// be had only while no connection holds the file; held() says whether it was.
//
// The lock belongs to its own open file description (Linux), so that a descriptor of
// the same file closed elsewhere in the program does not let it go, and it conflicts
// with the program's own SQLite connections as with any other.
class DatabaseHold {
  public:
    explicit DatabaseHold(const QString& databaseFile);
    ~DatabaseHold();
    DatabaseHold(const DatabaseHold&) = delete;
    DatabaseHold& operator=(const DatabaseHold&) = delete;

    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};
