#pragma once

#include "base/Connection.h"
#include "base/Settings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qz {

// A source (extract) column of the signed-in population's master table.
struct SourceField {
    QString name;
    int typeCode = 0; // access-layer type code, 200 to 203 for text
};

// The values every subsystem shares, named as the rest of the system knows them. The
// connection values are set at start-up, the sign-in values at sign-in; each value's
// setter is the one writer. One instance lives for the run of the program: G().
struct ProgramValues {
    // Where the program lives and how it is configured (not g-values of their own: the
    // program folder holds the templates, tips, logs and the desktop database).
    QString programFolder;
    Settings settings;
    // The main menu's items that maintain the database file ("&Compact Database", "&Fix
    // Database"), as the shell names them: the connection and the sign-in switch them by the
    // back end.
    QStringList fileMaintenanceItems;

    // Connection and back end.
    Connection gConn;
    QString gDsn;
    QString gDbType;
    QString gOdbcDriverName;
    QString gConnectString;

    // Sign-in values.
    QString gPopType;
    QString gPrevPopType;
    QString gPeriod;
    QString gProgramYear;
    QString gReportingPeriodStart;
    QString gReportingPeriodEnd;
    QString gRptPeriodEndYmd;
    QDate gRptABStart;
    QDate gRptABEnd;
    QString gRptCDStart;
    QString gRptCDEnd;
    QString gRptCDRetStart;
    QString gRptCDRetEnd;
    QDate gQtr1Start, gQtr1End, gQtr2Start, gQtr2End, gQtr3Start, gQtr3End, gQtr4Start, gQtr4End;
    QString gState;
    QString gRecFilter;
    QString gRecFilterText;
    // The office, case-manager and user-field choices gRecFilter was built from at this
    // workstation's last commit (the shared tblsystem row may hold another workstation's).
    QString gFilterOffice;
    QString gFilterCaseMgr;
    QString gFilterUserField;
    QString gWSID;
    qint16 gSourceFieldCount = 0;
    QVector<SourceField> gSourceFields;
    qint16 gImportFlag = 0;
    QString gImportWS;
    QString gSavedOffice;
    QString gSavedCaseMgr;
    QString gUserField;

    // Values one part hands to another.
    qint16 gUploadMode = 0;
    qint16 gImportCancel = 0;
    QString gWorksheetObs;
    QString gWorksheetSsn;
    QString gDevComments;

    // True when the back end is the database server: gDbType is "MSQL". Every other kind,
    // empty included, is the desktop database. This is the one test of the back end; the
    // dialect and the engine of a back end are chosen by it.
    static bool serverType(const QString& dbType) { return dbType == QLatin1String("MSQL"); }
    bool isServer() const { return serverType(gDbType); }
};

// The program's one set of values.
ProgramValues& G();

// Puts every value back to its start (tests; a fresh run of the program starts so).
void ResetProgramValues();

} // namespace qz
