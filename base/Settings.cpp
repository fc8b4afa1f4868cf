/*
 * Fills a Settings from QZ.ini in the program folder, starting from the defaults of the struct,
 * then lets the environment override the login password.
 */
#include "base/Settings.h"

#include <QDir>
#include <QSettings>

namespace qz {

Settings Settings::load(const QString& programFolder)
{
    Settings s;
    QSettings ini(QDir(programFolder).filePath(QStringLiteral("QZ.ini")), QSettings::IniFormat);
    // The value already in the field is passed as the fallback, so a missing key keeps it, while a
    // key present but empty replaces it.
    auto read = [&ini](const char* key, QString& value) { value = ini.value(QLatin1String(key), value).toString(); };
    read("Database/DataSourceName", s.dataSourceName);
    read("Database/DesktopDriver", s.desktopDriver);
    read("Database/DesktopDatabaseFile", s.desktopDatabaseFile);
    read("Database/LoginUser", s.loginUser);
    read("Database/LoginPassword", s.loginPassword);
    const QByteArray envPassword = qgetenv("QZ_DB_PASSWORD");
    // An unset or empty variable leaves the password from the file.
    if (!envPassword.isEmpty())
        s.loginPassword = QString::fromUtf8(envPassword);
    read("Printing/Printer", s.printer);
    read("Programs/SysInfo", s.sysInfoProgram);
    read("Contact/Company", s.contactCompany);
    read("Contact/Address", s.contactAddress);
    read("Contact/Phone", s.contactPhone);
    read("Contact/Fax", s.contactFax);
    read("Contact/Email", s.contactEmail);
    read("Contact/Web", s.contactWeb);
    return s;
}

} // namespace qz
