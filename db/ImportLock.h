#pragma once

#include "db/Engine.h"

#include <QString>

#include <optional>

namespace qz {

// Keeps a second import of a population from starting while one runs, on this workstation
// or on any other that works on the same database; imports of the two populations may run
// together. The lock ends by itself when the importing program ends or loses its
// connection, so an import that crashed never blocks the next one. The engine of the back
// end says which lock it is:
// - on the server it is a session-level advisory lock of gConn's session, and the session
//   shows the workstation in its application name while it holds the lock;
// - on the desktop database it is an operating-system lock on the file
//   "<database file>.import<population>.lock" beside the database, which holds the
//   workstation's name; the lock goes with the process that took it, and the next import
//   takes the file over.
// Used on the user-interface thread; the object releases what it holds when destroyed.
class ImportLock {
public:
    enum class Outcome {
        Taken, // this import may run
        Held,  // another import of the population runs: `text` is the message for the user
        Failed // the lock could not be asked for: `text` says why
    };

    ImportLock() = default;
    ~ImportLock();
    ImportLock(const ImportLock&) = delete;
    ImportLock& operator=(const ImportLock&) = delete;

    // Takes the lock of `population` ("1" or "2") for `workstation` on the database of gConn.
    Outcome take(const QString& population, const QString& workstation, QString* text);
    // Gives the lock up; nothing when none is held.
    void release();

    // The message that refuses an import because `holder` (empty: not known) imports
    // `population`.
    static QString HeldText(const QString& population, const QString& holder);
    // How the messages name the workstation that imports: "workstation A", or "another
    // workstation" when it is not known (empty).
    static QString HolderText(const QString& workstation);

    // Whether an import of a population runs, as its lock says, on the database of gConn.
    struct Holder {
        enum class State {
            None,    // no import of the population runs
            Running, // one runs: `workstation` imports (empty when not known)
            Unknown  // the lock could not be looked at: `error` says why
        };
        State state = State::None;
        QString workstation;
        bool thisProgram = false; // Running: the import is this program's own
        QString error;
    };
    // Looks at the lock of `population` without taking or changing anything.
    static Holder FindHolder(const QString& population);
    // The workstation whose import of `population` runs now in another program (empty when
    // its name is not known); nothing when none runs, when the import is this program's own,
    // or when the lock cannot be looked at.
    static std::optional<QString> ImportingElsewhere(const QString& population);

private:
    Outcome takeSessionLock(const QString& workstation, QString* text);
    Outcome takeLockFile(const QString& workstation, QString* text);

    QString m_population;
    Engine::PopulationLock m_kind = Engine::PopulationLock::LockFile;
    bool m_held = false;
    int m_fd = -1;             // desktop: the open lock file
    QString m_applicationName; // server: the session's name before the import
};

} // namespace qz
