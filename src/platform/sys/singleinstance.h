#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One program per user session: a lock file in the user's runtime folder, held until
// the process ends. A crashed program's lock is recognised as stale by its process id.
class SingleInstance {
  public:
    static constexpr const char* kMarker = "laundryshopsingleinstancemarker001";

    // folder empty = the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    // True when this process is the only one; false when another already runs.
    bool acquire();

  private:
    std::unique_ptr<QLockFile> lock_;
};
