#include "import/ImportIndexes.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"

namespace qz {

namespace {

QVector<ImportIndex> populationOne()
{
    const QString m = QStringLiteral("tblQZMaster1"), a = QStringLiteral("tblETA9002A"),
                  b = QStringLiteral("tblETA9002B");
    const char* const rows[][3] = {
        {"IX_tblQZMaster1_rdDate", "m", "rgdate"},
        {"IX_tblQZMaster1_randno", "m", "RandNo"},
        {"IX_tblQZMaster1_SSN", "m", "SSN"},
        {"IX_tblQZMaster1_Age", "m", "Age"},
        {"IX_tblQZMaster1_ProgSrc", "m", "ProgSrc"},
        {"IX_tblQZMaster1_rgdate", "m", "rgdate"},
        {"IX_tblQZMaster1_Gender", "m", "Gender"},
        {"IX_tblQZMaster1_StaffAssistedServDate", "m", "StaffAssistServDate"},
        {"IX_tblQZMaster1_StaffAssistedServDateDvop", "m", "StaffAssistServDateDvop"},
        {"IX_tblQZMaster1_StaffAssistedServDateLver", "m", "StaffAssistServDateLver"},
        {"IX_tblQZMaster1_spopnum", "m", "spopnum"},
        {"IX_tblQZMaster1_Office", "m", "Office"},
        {"IX_tblQZMaster1_CaseMgr", "m", "CaseMgr"},
        {"IX_tblQZMaster1_UserField", "m", "UserField"},
        {"IX_tblQZMaster1_4thQTRAfterRegAmt", "m", "4thQTRAfterRegAmt"},
        {"IX_tblQZMaster1_2ndQTRAfterRegAmt", "m", "2ndQTRAfterRegAmt"},
        {"IX_tblQZMaster1_EIN+1in-1", "m", "EIN+1in-1"},
        {"IX_tblQZMaster1_EIN+2in-1", "m", "EIN+2in-1"},
        {"IX_tblETA9002A", "a", "rType"},
        {"IX_tblETA9002A_RegDate", "a", "RegDate"},
        {"IX_tblETA9002A_spopnum", "a", "spopnum"},
        {"IX_tblETA9002A_age", "a", "Age"},
        {"IX_tblETA9002A_vet", "a", "Vet"},
        {"IX_tblETA9002A_RandNo", "a", "RandNo"},
        {"IX_tblETA9002A_StaffAssistServDate", "a", "StaffAssistServDate"},
        {"IX_tblETA9002A_StaffAssistServDateDvop", "a", "StaffAssistServDateDvop"},
        {"IX_tblETA9002A_StaffAssistServDateLver", "a", "StaffAssistServDateLver"},
        {"IX_tblETA9002B_RandNo", "b", "RandNo"},
        {"IX_tblETA9002B", "b", "rType"},
        {"IX_tblETA9002B_RegDate", "b", "RegDate"},
        {"IX_tblETA9002B_spopnum", "b", "spopnum"},
        {"IX_tblETA9002B_Gender", "b", "Gender"},
        {"IX_tblETA9002B_StaffAssistServDate", "b", "StaffAssistServDate"},
        {"IX_tblETA9002B_StaffAssistServDateDvop", "b", "StaffAssistServDateDvop"},
        {"IX_tblETA9002B_StaffAssistServDateLver", "b", "StaffAssistServDateLver"},
        {"IX_tblQZMaster1_VetVietnamEra", "m", "Vet/VietnamEra"},
        {"IX_tblQZMaster1_3rdQTRAfterRegAmt", "m", "3rdQTRAfterRegAmt"},
    };
    QVector<ImportIndex> set;
    for (const auto& r : rows) {
        const QString table = r[1][0] == 'm' ? m : r[1][0] == 'a' ? a : b;
        set.push_back({QLatin1String(r[0]), table, QLatin1String(r[2])});
    }
    return set;
}

QVector<ImportIndex> populationTwo()
{
    const QString m = QStringLiteral("tblQZMaster2"), e = QStringLiteral("tblETA9002E");
    return {
        {QStringLiteral("IX_tblQZMaster2_RandNo"), m, QStringLiteral("RandNo")},
        {QStringLiteral("IX_tblQZMaster2_spopnum"), m, QStringLiteral("spopnum")},
        {QStringLiteral("IX_tblQZMaster2_Office"), m, QStringLiteral("Office")},
        {QStringLiteral("IX_tblQZMaster2_CaseMgr"), m, QStringLiteral("CaseMgr")},
        {QStringLiteral("IX_tblQZMaster2_UserField"), m, QStringLiteral("UserField")},
        {QStringLiteral("IX_tblETA9002E_dtrecjobopen"), e, QStringLiteral("dtRecJobOpen")},
        {QStringLiteral("IX_tblETA9002E_rType"), e, QStringLiteral("rType")},
        {QStringLiteral("IX_tblETA9002E_NeicsCode"), e, QStringLiteral("NeicsCode")},
    };
}

// A server identifier, quoted where it needs it.
QString serverName(const QString& identifier)
{
    return Dialect(true).name(identifier);
}

// Runs the statement of every index of the signed-in population's set, in order, up to the
// first that fails; false with the database's text then.
bool runSet(QString (*statement)(const ImportIndex&), QString* error)
{
    for (const ImportIndex& index : ImportIndexSet(G().gPopType)) {
        const ExecResult r = G().gConn.execute(statement(index));
        if (!r) {
            *error = r.error;
            return false;
        }
    }
    return true;
}

} // namespace

const QVector<ImportIndex>& ImportIndexSet(const QString& population)
{
    static const QVector<ImportIndex> one = populationOne();
    static const QVector<ImportIndex> two = populationTwo();
    return population == QLatin1String("1") ? one : two;
}

QString CreateIndexStatement(const ImportIndex& index)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(serverName(index.name), serverName(index.table), serverName(index.column));
}

QString DropIndexStatement(const ImportIndex& index)
{
    return QStringLiteral("DROP INDEX IF EXISTS %1").arg(serverName(index.name));
}

void DropImportIndexes(UserInterface& ui)
{
    QString error;
    if (!runSet(&DropIndexStatement, &error))
        ui.showMessage(error, MessageIcon::Exclamation);
}

bool CreateImportIndexes(QString* error)
{
    return runSet(&CreateIndexStatement, error);
}

} // namespace qz
