#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace qz {

class UserInterface;

// When the server import builds an index of the set. An index that the post-load passes
// find rows through is built just before the first pass that needs it, and after the last
// pass that rewrites its table's rows in bulk (each rewritten row would be entered into it
// again); every other index is built once the rows are final.
enum class IndexStage {
    AfterLoad,   // right after the load ("Add Index"): the keys of the record tables, which the
                 // marks of the exclusion and duplicate passes look rows up by
    BeforeMarks, // after the sub-population assignment, which rewrites the master's rows:
                 // the master's key for the same marks
    AfterPasses, // after the copy of the sub-populations into the record tables: the rest
};

// One index of the server's import index set.
struct ImportIndex {
    QString name;                             // as the system names it, e.g. IX_tblQZMaster1_rdDate
    QString table;                            // e.g. tblQZMaster1
    QString column;                           // e.g. rgdate
    IndexStage stage = IndexStage::AfterLoad; // when the import builds it
};

// The import index set of a population ("1": 37 indexes on the population 1 master and
// record tables; any other value: the 8 of population 2), in the order they are dropped
// and created.
const QVector<ImportIndex>& ImportIndexSet(const QString& population);

// The server statements for one index (PostgreSQL names in lower case, quoted where they
// hold + or - or another character that needs it). An index that is already dropped, or
// already there, is no error: an import that stopped early leaves the set dropped.
QString CreateIndexStatement(const ImportIndex& index);
QString DropIndexStatement(const ImportIndex& index);

// The server statement that brings the statistics of the keys of a population's tables up
// to date after the load.
QString AnalyzeStatement(const QString& population);

// Drops the index set of the signed-in population (gPopType) on the server, one statement
// per index in order. The first statement that fails shows the database's text
// (exclamation icon) and ends the procedure; the caller goes on.
void DropImportIndexes(UserInterface& ui);

// Creates the indexes of the set that belong to `stage` (after the passes: every index of
// the set not there yet), in the set's order, up to the first statement that fails: false
// with the database's text then (the import reports it as its failure). The stage after the
// load first brings the statistics of the tables' keys up to date, so that the passes are
// planned for the rows they find.
bool CreateImportIndexes(IndexStage stage, QString* error);

// Runs `statements` on up to `sessions` connections of their own to the program's data
// source (gDsn, with the program's login), several at once, each session first running
// `setup`; in no particular order. The sessions are opened one after another on the calling
// thread (see Connection) and each is then handed to a thread of its own for its share of
// the statements. Stops handing out statements at the first that fails: false with its
// text. When no session can be opened, runs them in order on gConn. Called on the
// user-interface thread, which waits for the end.
bool RunOnOwnSessions(const QStringList& statements, int sessions, const QStringList& setup, QString* error);

// Drops the indexes of the set that lie on `table`: a rewrite of all its rows goes faster
// without them, and CreateImportIndexes(IndexStage::AfterPasses) builds them again. False
// with the database's text when a drop fails.
bool DropTableImportIndexes(const QString& table, QString* error);

// The desktop database's indexes of a population's master table, as the database ships
// them ("1": OBS, SSN, rgdate, RandNo and spopnum of tblQZMaster1; any other value: OBS,
// RandNo and spopnum of tblQZMaster2). An import drops them before it empties the table and
// builds them again once the load is over, rather than entering every row into indexes
// over random keys; the record tables keep their OBS index, by which the load deletes the
// rows of a rejected record.
const QVector<ImportIndex>& DesktopMasterIndexes(const QString& population);

// Drops (if there) or builds (if missing) the desktop master indexes of the signed-in
// population (gPopType), in order, up to the first statement that fails: false with the
// database's text then.
bool DropDesktopMasterIndexes(QString* error);
bool CreateDesktopMasterIndexes(QString* error);

} // namespace qz
