#include "db/SessionSettings.h"

#include "base/Connection.h"

namespace qz {

SessionSettings::SessionSettings(Connection& conn, const Engine& engine, const QVector<SessionSetting>& settings)
    : m_conn(conn), m_restore(engine.applySettings(conn, settings))
{}

SessionSettings::~SessionSettings()
{
    if (m_restore.isEmpty() || !m_conn.isOpen())
        return;
    for (const QString& sql : std::as_const(m_restore))
        m_conn.execute(sql);
}

} // namespace qz
