#pragma once

#include <QString>

namespace qz {

// Settings of the installation, kept in QZ.ini in the program folder. The login password
// may instead come from the environment variable QZ_DB_PASSWORD; it is never written back.
struct Settings {
    QString dataSourceName = QStringLiteral("QZRO");
    QString desktopDriver = QStringLiteral("SQLite3");
    QString desktopDatabaseFile = QStringLiteral("QZ.db");
    QString loginUser = QStringLiteral("QZUser");
    QString loginPassword;
    // Printer of print mode "P": empty = the system's default printer; a path ending in
    // ".pdf" = print into that file.
    QString printer;
    QString sysInfoProgram = QStringLiteral("/usr/bin/hardinfo");
    QString contactCompany = QStringLiteral("Quorvane, Inc.");
    QString contactAddress = QStringLiteral("1200 Commerce Way, Suite 400\nSpringfield, IL 62701");
    QString contactPhone = QStringLiteral("(555) 010-2040");
    QString contactFax = QStringLiteral("(555) 010-2041");
    QString contactEmail = QStringLiteral("support@quorvane.example");
    QString contactWeb = QStringLiteral("https://www.quorvane.example/");

    // Reads `QZ.ini` of the folder; missing keys keep their defaults.
    static Settings load(const QString& programFolder);
};

} // namespace qz
