#include "db/SessionSettings.h"

#include "base/Connection.h"

#include <utility>

namespace qz {

SessionSettings::SessionSettings(Connection& conn, const Engine& engine, const QVector<SessionSetting>& settings)
    : m_conn(conn), m_restore(engine.applySettings(conn, settings, &m_failure))
{}

SessionSettings::~SessionSettings()
{
    // A value that cannot be brought back stays with the session: the job is over.
    QString error;
    restore(&error);
}

bool SessionSettings::restore(QString* error)
{
    const QStringList statements = std::exchange(m_restore, {});
    // A session that has gone took its settings with it.
    if (statements.isEmpty() || !m_conn.isOpen())
        return true;
    bool ok = true;
    for (const QString& sql : statements) {
        if (const ExecResult r = m_conn.execute(sql); !r && ok) {
            *error = r.error;
            ok = false;
        }
    }
    return ok;
}

} // namespace qz
