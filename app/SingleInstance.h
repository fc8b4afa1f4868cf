#pragma once

#include <QLockFile>
#include <QString>

namespace qz {

class UserInterface;

// The lock that lets only one copy of the program run for a user at a time: a lock file
// in the user's runtime folder, held for as long as the object lives. A lock left behind
// by a copy that died is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFile = DefaultLockFile());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy now holds the lock (or already did); false when another running
    // copy holds it.
    bool acquire();

    static QString DefaultLockFile();

private:
    QLockFile m_lock;
};

// Start-up's first step: when another copy of the program is running, shows "Application
// is already running" (exclamation icon) and ends the program through `ui`.
void CheckSingleInstance(UserInterface& ui, SingleInstance& instance);

} // namespace qz
