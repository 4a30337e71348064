// One running instance per user and login.
#pragma once

#include <QString>
#include <vector>

namespace pinwell {

// An exclusive lock on "pinwell.lock" in each of the user's private folders that
// instanceLockFolders() names. The kernel drops the locks with the process, also on a
// crash.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Unavailable means no folder of the user's own could hold the lock: the caller
    // must not run then, or two copies could write one notes file.
    enum class Result { Acquired, HeldElsewhere, Unavailable };
    Result acquire();

private:
    void release();

    std::vector<int> held;
};

} // namespace pinwell
