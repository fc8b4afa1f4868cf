#pragma once

#include "db/Engine.h"

namespace qz {

// Session settings in force for one job: put in force on construction through the engine
// of the back end, the session's own values brought back by restore() or on destruction
// (while the connection is open). The settings only make a job faster: a job may go on
// without them, for a setting that cannot be changed stays as the session had it and a
// session that has gone fails the job's next statement, which says so. A job that must know
// asks failure() and restore().
class SessionSettings {
public:
    SessionSettings(Connection& conn, const Engine& engine, const QVector<SessionSetting>& settings);
    ~SessionSettings();
    SessionSettings(const SessionSettings&) = delete;
    SessionSettings& operator=(const SessionSettings&) = delete;

    // Why not every setting is in force: the connection's text of the first that failed;
    // empty when all are.
    const QString& failure() const { return m_failure; }
    // Brings the session's own values back now, every one that can be: false with the
    // connection's text of the first that could not be in `error`.
    bool restore(QString* error);

private:
    Connection& m_conn;
    QString m_failure; // before m_restore, which the construction fills along with it
    QStringList m_restore;
};

} // namespace qz
