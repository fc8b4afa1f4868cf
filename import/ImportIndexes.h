#pragma once

#include <QString>
#include <QVector>

namespace qz {

class UserInterface;

// One index of the server's import index set.
struct ImportIndex {
    QString name;   // as the system names it, e.g. IX_tblQZMaster1_rdDate
    QString table;  // e.g. tblQZMaster1
    QString column; // e.g. rgdate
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

// Drops the index set of the signed-in population (gPopType) on the server, one statement
// per index in order. The first statement that fails shows the database's text
// (exclamation icon) and ends the procedure; the caller goes on.
void DropImportIndexes(UserInterface& ui);

// Creates the same set in the same order, up to the first statement that fails: false
// with the database's text then (the import reports it as its failure).
bool CreateImportIndexes(QString* error);

} // namespace qz
