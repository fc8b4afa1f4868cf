#pragma once

#include "db/Engine.h"

namespace qz {

// Session settings in force for one job: put in force on construction through the engine
// of the back end, the session's own values brought back on destruction (while the
// connection is open). Neither step fails the job: a setting that cannot be changed stays
// as the session had it.
class SessionSettings {
public:
    SessionSettings(Connection& conn, const Engine& engine, const QVector<SessionSetting>& settings);
    ~SessionSettings();
    SessionSettings(const SessionSettings&) = delete;
    SessionSettings& operator=(const SessionSettings&) = delete;

private:
    Connection& m_conn;
    QStringList m_restore;
};

} // namespace qz
