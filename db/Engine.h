#pragma once

#include "db/Dialect.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qz {

class Connection;

// A setting of a database session, as its name and the value as a statement writes it
// ("'64MB'", "off", "4").
struct SessionSetting {
    QString name;
    QString value;
};

// What the desktop database (SQLite) and the database server (PostgreSQL) do differently
// beyond the forms of their statements, which are the Dialect's: how a session is tuned for
// a long job, how rows are loaded in bulk, which indexes an import drops and builds again,
// how an import keeps a population to itself, which template a back end prints, which views
// hold a figure. A procedure asks the engine of its back end what to do, never which back
// end it runs on, so that every difference between the two is stated here or in the
// dialect. The engine is the dialect's back end: it is chosen with it, from gDbType.
class Engine {
public:
    explicit Engine(const Dialect& dialect) : m_dialect(dialect) {}

    // The engine of the program's current back end (gDbType).
    static Engine current();

    const Dialect& dialect() const { return m_dialect; }

    // Session settings.
    //
    // The settings of the program's session while a count report's passes run. The server
    // keeps the groups of a pass in memory, where its default allowance would have it sort a
    // million records on disk, and runs the long condition of a pass as it is: compiling it
    // first took longer than the pass. It reads a pass with more workers than its default,
    // and costs starting them and gathering their partial groups lower: at its default costs
    // it groups the employers of the job openings (tens of thousands of groups) in one
    // process, at twice the time of the workers' grouping. The desktop database sorts the
    // records of a pass into their groups with helper threads.
    //
    // A report whose passes group the records by a key of thousands of values (the employers
    // of the job openings, the veterans by gender and services) spends most of its
    // time in the workers' grouping, each worker holding nearly every group: the server reads
    // its table with more workers than the table's size would give (five for a million job
    // openings, four for the veterans of a million job seekers), each grouping fewer records.
    // A report of few groups keeps the workers its tables' sizes give.
    enum class CountGroups { Few, Many };
    QVector<SessionSetting> countRunSettings(CountGroups groups = CountGroups::Few) const;
    // The settings while an import loads the extract and runs the steps after the load: the
    // desktop database's page cache, which by default holds too few pages for the indexes
    // over random keys (SSN, RandNo, the registration date) of a large extract.
    QVector<SessionSetting> importLoadSettings() const;
    // The settings while the steps after the load run: the server's memory for a sort or
    // hash, with whose default the joins of a large extract's tables spill to disk.
    QVector<SessionSetting> importPassSettings() const;
    // The settings while the sub-populations are assigned: on the server, the look for each
    // group's records shared among workers, without compiling its expressions (which takes
    // longer than the look).
    QVector<SessionSetting> subPopulationSettings() const;
    // The settings while a row with a long text is written: a desktop page cache of a few
    // pages, so that the pages of the text go out to the file as they fill rather than
    // staying in the load's large cache beside the text itself.
    QVector<SessionSetting> longRowSettings() const;
    // The settings while the desktop database builds the master indexes after the load: a
    // smaller sort memory, so that each sort runs in parts that helper threads sort side
    // by side (a sort that fits in memory is one part, sorted by the statement's own
    // thread); none on the server, which keeps its indexes through the load.
    QVector<SessionSetting> masterIndexSettings() const;
    // Puts `settings` in force on the session of `conn`, in order. Returns the statements
    // that bring back the session's own values of those that were changed, in the same
    // order. A setting the session cannot read or change is left as it is, and the
    // connection's text of the first such failure goes into `error` (when given).
    QStringList applySettings(Connection& conn, const QVector<SessionSetting>& settings,
                              QString* error = nullptr) const;

    // Transactions.
    //
    // True where a series of statements whose writes are kept whatever happens shares one
    // transaction, so that the pages several of them change are written to the file once
    // (the desktop database); on the server a failing statement would spoil the transaction
    // it is in, so there each statement stays on its own (KeptWrites).
    bool groupsKeptWrites() const;
    // True where a group of the sub-population assignment is first looked for with a query
    // of its own, and its statement runs only when the group has a record: the server shares
    // such a query's scan among workers, which its update statement never does (on the
    // desktop the look would cost as much as the statement).
    bool probesSubPopulationGroups() const;

    // Bulk load and import.
    //
    // How a bulk insert sends its rows: the desktop driver runs a prepared insert for each
    // row of a parameter array; the server's driver would send one statement per row, so a
    // call carries its rows as one parameter, an array of the table's row type, which the
    // server unnests into rows.
    enum class BulkLoad { PreparedRows, RowArray };
    BulkLoad bulkLoad() const;
    // The rows one call of a bulk insert carries. The server unnests the rows of a call into
    // a work table of its own, which a few hundred rows keep small.
    int bulkRowsPerCall() const;
    // True where an import drops the population's import index set before it empties the
    // tables and builds it again in stages after the load (the server); the desktop
    // database keeps its import indexes (but see buildsMasterIndexesAfterLoad).
    bool rebuildsImportIndexes() const;
    // True where an import drops the indexes of the population's master table before it
    // empties the table and builds them again right after the load (the desktop database,
    // whose page cache cannot hold indexes over the random keys of a large extract); the
    // record tables keep theirs.
    bool buildsMasterIndexesAfterLoad() const;
    // True where the space of the emptied population tables is given back by compacting
    // the database file before a load (the desktop database).
    bool compactsBeforeLoad() const;
    // How an import keeps a second import of its population from starting: a session-level
    // advisory lock on the server, an operating-system lock on a file beside the desktop
    // database.
    enum class PopulationLock { LockFile, SessionLock };
    PopulationLock populationLock() const;
    // True where the width of a whole-number column of a master table is read from its type
    // code (the server); the desktop driver reports every whole number alike, so there it is
    // read from the type name the column is declared with.
    bool wholeNumberWidthFromTypeCode() const;
    // The type names the columns of `table` are declared with, in column order, where the
    // width of a whole number is read from them (see wholeNumberWidthFromTypeCode); none
    // where it is read from the type code. False with the database's text in `error`.
    bool declaredColumnTypes(Connection& conn, const QString& table, QStringList* types, QString* error) const;
    // The value an import leaves in a blank office, case manager or user field of tblsystem,
    // as a statement writes it.
    QString blankSystemField() const;

    // Maintenance and menus.
    //
    // True where the program compacts and repairs the database file itself (the desktop
    // database); the server looks after its own storage.
    bool maintainsDatabaseFile() const;

    // Development subsystem.
    //
    // The template of the sample worksheet of `population`: the server's has a layout of
    // its own.
    QString sampleWorksheetTemplate(const QString& population) const;
    // True where vSummaryAnalytical holds the second figures of the data elements after the
    // first ones (the server); the desktop database reads them from vSummaryAnalytical2.
    bool summaryFiguresInOneView() const;
    // True where the sample draws the records of a quarter with one insert of the first
    // records by number, their registration date read as a text (the server); the desktop
    // database reads the first numbers in the quarter's registration dates and copies every
    // record that bears one.
    bool drawsQuarterInOneInsert() const;

private:
    Dialect m_dialect;
};

} // namespace qz
