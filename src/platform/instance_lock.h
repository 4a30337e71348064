// One running instance per user and login.
#pragma once

#include <QString>

namespace pinwell {

// An exclusive lock on "pinwell.lock" in $XDG_RUNTIME_DIR, or where that is unset,
// in a private folder of the user's own under the temporary folder. The kernel
// drops the lock with the process, also on a crash.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Acquired, HeldElsewhere, Unavailable };
    Result Acquire();

    // The folder the lock file lives in, as Acquire chooses it.
    static QString LockFolder();

private:
    int fd = -1;
};

} // namespace pinwell
