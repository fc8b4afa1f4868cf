#include "import/ExtractImport.h"

#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/WorkstationName.h"
#include "db/Engine.h"
#include "db/ImportLock.h"
#include "db/ImportMark.h"
#include "db/Maintenance.h"
#include "db/SessionSettings.h"
#include "dev/RandomSample.h"
#include "import/Duplicates.h"
#include "import/ExtractFields.h"
#include "import/ExtractLoader.h"
#include "import/ExtractReader.h"
#include "import/ImportIndexes.h"
#include "import/ImportLog.h"
#include "import/SubPopulations.h"
#include "signin/SourceLayout.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>

#include <optional>
#include <random>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qz {

namespace {

const QString kImportFailed = QStringLiteral("Import Failed!");

QString valueText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::Double)
        return ImportLog::Count(v.toDouble());
    return v.toString();
}

class ImportRun {
public:
    ImportRun(UserInterface& ui, ImportLabels& labels, const QString& path, const ExtractImportOptions& options,
              ExtractImportResult& result)
        : m_ui(ui), m_labels(labels), m_path(path), m_options(options), m_result(result), m_population(G().gPopType),
          m_engine(Engine::current())
    {}

    void execute()
    {
        if (!begin())
            return;
        const bool loaded = prepareTables() && load();
        if (loaded && afterLoad())
            m_result.completed = true;
        end();
    }

private:
    bool jobSeekers() const { return m_population == QLatin1String("1"); }
    QString master() const { return QStringLiteral("tblQZMaster") + m_population; }

    // An error outside a record: counted, shown, and the import goes to its end.
    bool failOutside(const QString& text)
    {
        ++m_errors;
        m_ui.showMessage(text, MessageIcon::Exclamation);
        if (m_errors >= m_options.errorLimit) {
            reachLimit();
        } else {
            m_labels.setFileLabel(kImportFailed);
        }
        return false;
    }

    void reachLimit()
    {
        m_ui.showMessage(QStringLiteral("You have reached the maximum number of errors allowed"),
                         MessageIcon::Exclamation);
        m_errorsSeen = false;
        m_labels.setFileLabel(kImportFailed);
    }

    bool exec(const QString& sql, const QVariantList& params = {})
    {
        const ExecResult r = G().gConn.execute(sql, params);
        return r ? true : failOutside(r.error);
    }

    bool phase(const QString& label)
    {
        m_log.phase(label);
        return m_log.ok() ? true : failOutside(m_log.error());
    }

    void phaseLabel(const QString& text)
    {
        m_labels.setPhaseLabel(text);
        m_labels.refresh();
    }

    // Times one step for the result; `name` labels it.
    template <typename Step>
    bool timed(const QString& name, Step step)
    {
        QElapsedTimer t;
        t.start();
        const bool ok = step();
        m_result.phases.push_back({name, t.elapsed()});
        return ok;
    }

    // The extract file and the log. Nothing has been changed when either cannot be had.
    bool begin()
    {
        // A refusal leaves nothing open or held.
        const auto refuse = [this](const QString& error) {
            m_reader.close();
            m_lock.release();
            m_ui.showMessage(error, MessageIcon::Exclamation);
            m_labels.setFileLabel(kImportFailed);
            return false;
        };
        if (m_population != QLatin1String("1") && m_population != QLatin1String("2"))
            return refuse(QStringLiteral("Sign in for a population before importing an extract file."));
        QString error;
        if (!m_reader.open(m_path, &error) || !fitsPopulation(&error))
            return refuse(error);
        // Another import of the population may be running: nothing, not even the log it
        // writes, is touched then.
        if (m_lock.take(m_population, GetWorkstationName(), &error) != ImportLock::Outcome::Taken)
            return refuse(error);
        m_random.seed(quint64(QDateTime::currentMSecsSinceEpoch()) ^ quint64(reinterpret_cast<quintptr>(this)));
        const QString logPath = QDir(G().programFolder).filePath(QStringLiteral("ImportError.txt"));
        if (!m_log.open(logPath, &error))
            return refuse(error);
        m_log.line(QStringLiteral("Process log for file: ") + m_path + QStringLiteral(" on ")
                   + ImportLog::GeneralDate(QDateTime::currentDateTime()));
        m_log.line(QString());
        m_log.line(QString());
        m_started = true;
        return m_log.ok() || failOutside(m_log.error());
    }

    // Whether the file's first record has as many fields as the signed-in population's
    // records: an extract of the other population, or of neither, is refused before the
    // tables are emptied, since every one of its lines would be refused afterwards. Later
    // lines are the load's to judge.
    bool fitsPopulation(QString* error)
    {
        QString line;
        if (!m_reader.firstRecordLine(&line, error))
            return false;
        const int fields = CountOccurrences(line, u",") + 1;
        const int needed = G().gSourceFieldCount;
        if (fields == needed)
            return true;
        const QString other = jobSeekers() ? QStringLiteral("2") : QStringLiteral("1");
        int otherFields = 0;
        if (!SourceFieldCount(other, &otherFields, error))
            return false;
        const QString holds = fields == otherFields
            ? QStringLiteral("%1 records of %2 fields").arg(populationName(other)).arg(fields)
            : QStringLiteral("records of %1 fields, an extract of neither population").arg(fields);
        *error = QStringLiteral("The file %1 holds %2; signed in for %3, the import needs records of %4 fields.")
                     .arg(m_path, holds, populationName(m_population), QString::number(needed));
        return false;
    }

    static QString populationName(const QString& population)
    {
        return population == QLatin1String("1") ? QStringLiteral("job seekers") : QStringLiteral("job openings");
    }

    bool prepareTables()
    {
        const Dialect& dialect = m_engine.dialect();
        phaseLabel(QStringLiteral("Deleting Records. Please wait....."));
        ProgramValues& g = G();
        g.gImportFlag = -1;
        g.gImportWS = GetWorkstationName();
        m_markSet = true;
        if (const ExecResult r = SetImportMark(m_population.toInt(), g.gImportWS); !r)
            return failOutside(r.error);
        if (!exec(QStringLiteral("update tblRportedCounts set reportedcount = 0")))
            return false;

        if (!phase(QStringLiteral("Truncate Master Tables Start:")))
            return false;
        if (m_engine.rebuildsImportIndexes())
            DropImportIndexes(m_ui);
        if (m_engine.buildsMasterIndexesAfterLoad()) {
            // From here on the import ends with the indexes built again, however it ends.
            m_masterIndexesDropped = true;
            if (QString error; !DropDesktopMasterIndexes(&error))
                return failOutside(error);
        }
        if (!emptyPopulationTables(dialect))
            return false;

        phaseLabel(QString());
        if (!exec(QStringLiteral("delete from tblsupport where stype = ?"), {QStringLiteral("S") + m_population}))
            return false;
        g.gImportCancel = 0;
        if (m_engine.compactsBeforeLoad())
            CompactDb(m_ui);
        return phase(QStringLiteral("Truncate Master Tables End:"));
    }

    // Empties the population's master table and record tables in one transaction, so that
    // an interruption (a crash, a lost connection) leaves them as they were. The 9002C
    // customer satisfaction rows stay in tblETA9002A (a table without any gets the shipped
    // defaults first): they go through the holding table and back inside the transaction,
    // which lets the table be emptied as a whole.
    bool emptyPopulationTables(const Dialect& dialect)
    {
        Transaction transaction(G().gConn);
        if (!transaction.begun())
            return failOutside(transaction.begun().error);
        if (!exec(dialect.emptyTable(master())))
            return false;
        if (!jobSeekers())
            return exec(dialect.emptyTable(QStringLiteral("tblETA9002E"))) && commit(transaction);
        qlonglong kept = 0;
        {
            RowReader q(G().gConn, QStringLiteral("select count(*) as n from tblETA9002A where spopnum = 99"));
            if (!q.next())
                return failOutside(q.error());
            kept = q.value(0).toLongLong();
        }
        if (kept == 0
            && !exec(QStringLiteral("insert into tblETA9002A (obs, ssn, spopnum, rtype) "
                                    "select obs, ssn, spopnum, rtype from Eta900CSup")))
            return false;
        return exec(dialect.emptyTable(QStringLiteral("tempTblEta900A")))
            && exec(QStringLiteral("insert into tempTblEta900A select * from tblETA9002A where spopnum = 99"))
            && exec(dialect.emptyTable(QStringLiteral("tblETA9002A")))
            && exec(QStringLiteral("insert into tblETA9002A select * from tempTblEta900A"))
            && exec(dialect.emptyTable(QStringLiteral("tblETA9002B"))) && commit(transaction);
    }

    bool commit(Transaction& transaction)
    {
        const ExecResult committed = transaction.commit();
        return committed || failOutside(committed.error);
    }

    bool load()
    {
        if (!phase(QStringLiteral("Start Import:")))
            return false;
        // The session settings of the load and the steps after it; the session's own values
        // come back at the end.
        m_loadSettings.emplace(G().gConn, m_engine, m_engine.importLoadSettings());
        ExtractLoader loader(m_ui, m_labels, m_log, m_options, m_random);
        QString error;
        if (!loader.prepare(&error))
            return failOutside(error);
        QElapsedTimer t;
        t.start();
        const LoadEnd end = loader.run(m_reader);
        QString indexError;
        const bool indexed = buildMasterIndexes(&indexError);
        m_result.phases.push_back({QStringLiteral("Load"), t.elapsed()});
        m_recordsRead = loader.recordsRead();
        m_errors = loader.errors();
        m_errorsSeen = loader.errorsSeen();
        m_longRows = loader.wroteLongRows();
#ifdef __GLIBC__
        // What a long row's texts took goes back to the system before the steps after the
        // load rewrite the row in this process (the desktop database): the allocator keeps
        // freed room, the reading thread's above all.
        if (m_longRows && !m_engine.dialect().isServer())
            malloc_trim(0);
#endif
        m_reader.close();
        switch (end) {
        case LoadEnd::EndOfFile:
            return indexed || failOutside(indexError);
        case LoadEnd::Cancelled:
            m_result.cancelled = true;
            m_labels.setFileLabel(QString());
            m_labels.setCountLabel(QStringLiteral("Process has been aborted."));
            return false;
        case LoadEnd::ErrorLimit:
            reachLimit();
            return false;
        case LoadEnd::Failed:
            --m_errors; // failOutside counts the failure itself
            return failOutside(loader.failure());
        }
        return false;
    }

    // The master indexes dropped before the load, built again (the sub-population
    // assignment and the passes find the master's rows by them). Nothing to do when they
    // were not dropped or are built already.
    bool buildMasterIndexes(QString* error)
    {
        if (!m_masterIndexesDropped)
            return true;
        const SessionSettings settings(G().gConn, m_engine, m_engine.masterIndexSettings());
        if (!CreateDesktopMasterIndexes(error))
            return false;
        m_masterIndexesDropped = false;
        return true;
    }

    // The populations a step after the load runs for.
    enum class Populations { Both, JobSeekers, JobOpenings };

    // One step after the load. The window shows the step's phase label from the first step
    // that has it on, whether or not that step runs for the population and back end: the
    // label names the phase, not the step.
    struct AfterLoadStep {
        QString label;                    // the phase label it runs under
        QString timing;                   // the name of its timing in the result; empty: not timed
        Populations populations;          // whose imports run it
        bool (Engine::*backEnds)() const; // where the engine answers true; none: on every back end
        bool (ImportRun::*run)();         // false ends the import (the step has reported why)
    };

    // The steps after the load, in the order they run, with the window's Cancel off.
    static const QVector<AfterLoadStep>& afterLoadSteps()
    {
        static const QString assigning = QStringLiteral("Assigning Sub Populations.");
        static const QString checking = QStringLiteral("Checking for duplicates.");
        static const QString sampling = QStringLiteral("Building Samples.....");
        static const QVector<AfterLoadStep> steps = {
            {assigning, QString(), Populations::Both, nullptr, &ImportRun::beginPasses},
            {assigning, QStringLiteral("Add indexes"), Populations::Both, &Engine::rebuildsImportIndexes,
             &ImportRun::addImportIndexes},
            {assigning, QString(), Populations::Both, nullptr, &ImportRun::beginAssignment},
            {assigning, QStringLiteral("Assign sub-populations"), Populations::JobSeekers, nullptr,
             &ImportRun::assignJobSeekers},
            {assigning, QStringLiteral("Exclude from ETA"), Populations::JobSeekers, nullptr,
             &ImportRun::excludeFromEta},
            {assigning, QString(), Populations::Both, nullptr, &ImportRun::clearCount},
            {assigning, QStringLiteral("Assign sub-populations"), Populations::JobOpenings, nullptr,
             &ImportRun::assignJobOpenings},
            {assigning, QString(), Populations::Both, nullptr, &ImportRun::resetSystemRow},
            {assigning, QStringLiteral("List unassigned records"), Populations::Both, nullptr,
             &ImportRun::logUnassigned},
            {checking, QStringLiteral("Check for duplicates"), Populations::JobSeekers, nullptr,
             &ImportRun::markDuplicates},
            {checking, QString(), Populations::JobSeekers, nullptr, &ImportRun::logDuplicates},
            {checking, QStringLiteral("Update ETA9002 tables"), Populations::JobSeekers, nullptr,
             &ImportRun::updateRecordTables},
            {checking, QString(), Populations::Both, nullptr, &ImportRun::showImported},
            {sampling, QStringLiteral("Populate sample tables"), Populations::JobSeekers, nullptr,
             &ImportRun::fillSample},
            {sampling, QStringLiteral("Populate support tables"), Populations::Both, nullptr,
             &ImportRun::fillSupportTables},
        };
        return steps;
    }

    bool runsFor(const AfterLoadStep& step) const
    {
        if (step.populations == Populations::JobSeekers && !jobSeekers())
            return false;
        if (step.populations == Populations::JobOpenings && jobSeekers())
            return false;
        return !step.backEnds || (m_engine.*step.backEnds)();
    }

    bool afterLoad()
    {
        if (!phase(QStringLiteral("End Import:")))
            return false;
        m_labels.setCountLabel(QStringLiteral("Working Please Wait."));
        m_labels.setCancelEnabled(false);
        QString shown;
        for (const AfterLoadStep& step : afterLoadSteps()) {
            if (step.label != shown) {
                shown = step.label;
                phaseLabel(shown);
            }
            if (!runsFor(step))
                continue;
            const auto run = [&] { return (this->*step.run)(); };
            if (!(step.timing.isEmpty() ? run() : timed(step.timing, run)))
                return false;
        }
        phaseLabel(QString());
        m_labels.setFileLabel(QStringLiteral("Import Complete."));
        return true;
    }

    // The steps after the load, in their order.

    // The busy pointer and the session settings of the passes (the server's memory for a
    // sort or hash, with whose default the joins of a large extract's tables spill to disk).
    bool beginPasses()
    {
        m_ui.setBusy(true);
        m_passSettings.emplace(G().gConn, m_engine, m_engine.importPassSettings());
        // The steps that rewrite a long row do so under the settings of its insert.
        if (m_longRows)
            m_longRowSettings.emplace(G().gConn, m_engine, m_engine.longRowSettings());
        return true;
    }

    // The import index set dropped before the load, built again.
    bool addImportIndexes()
    {
        if (!phase(QStringLiteral("Add Index Start:")))
            return false;
        QString error;
        if (!CreateImportIndexes(IndexStage::AfterLoad, &error))
            return failOutside(error);
        return phase(QStringLiteral("Add Index end:"));
    }

    bool beginAssignment() { return phase(QStringLiteral("Assign Sub Populations Start:")); }

    bool assignJobSeekers()
    {
        AssignSubPopulations(m_ui);
        return phase(QStringLiteral("Assign Sub Populations End:"));
    }

    bool excludeFromEta()
    {
        if (!phase(QStringLiteral("Exclude From ETA Start:")))
            return false;
        QString error;
        if (m_engine.rebuildsImportIndexes() && !CreateImportIndexes(IndexStage::BeforeMarks, &error))
            return failOutside(error);
        if (!ExcludeOldRegistrationsFromEta(&error, &m_repeatedSsns))
            return failOutside(error);
        return phase(QStringLiteral("Exclude From ETA End:"));
    }

    bool clearCount()
    {
        m_labels.setCountLabel(QString());
        return true;
    }

    // Every job opening is of the one sub-population 2.
    bool assignJobOpenings()
    {
        return exec(QStringLiteral("update tblQZMaster2 set spopnum = 2, subpop = '2'"))
            && phase(QStringLiteral("Assign Sub Populations End:"));
    }

    // The system row takes the signed-in state and loses its office, case manager and user
    // field choices.
    bool resetSystemRow()
    {
        return exec(QStringLiteral("update tblsystem set state = ?, office = '', tempoffice = '', casemgr = '', "
                                   "tempcasemgr = '', UserField = ''"),
                    {G().gState});
    }

    bool markDuplicates()
    {
        if (!phase(QStringLiteral("Check For Duplicates Start:")))
            return false;
        QString error;
        if (!MarkDuplicateRegistrations(&m_duplicates, &error, &m_repeatedSsns))
            return failOutside(error);
        return phase(QStringLiteral("Check For Duplicates End:"));
    }

    bool logDuplicates()
    {
        if (m_duplicates == 0)
            return true;
        m_log.line(ImportLog::Count(m_duplicates)
                   + QStringLiteral(" duplicates exits. Please see the duplicates report for detail."));
        if (!m_log.ok())
            return failOutside(m_log.error());
        m_errorsSeen = true;
        return true;
    }

    bool showImported()
    {
        m_labels.setCountLabel(QStringLiteral("Number of Records Imported: ")
                               + ImportLog::Count(double(m_recordsRead) - (double(m_errors) + m_duplicates)));
        return true;
    }

    bool fillSample()
    {
        if (!phase(QStringLiteral("Populate Sample Tables Start:")))
            return false;
        FillRandomSample(m_ui, G().gPopType);
        return phase(QStringLiteral("Populate Sample Tables End:"));
    }

    // One log line for every master row left without a sub-population.
    bool logUnassigned()
    {
        const QString ssn = jobSeekers() ? QStringLiteral("ssn") : QStringLiteral("'' as ssn");
        RowReader q(G().gConn, QStringLiteral("select obs, %1 from %2 where spopnum = 0").arg(ssn, master()));
        while (q.next()) {
            m_log.line(QStringLiteral("OBS #") + valueText(q.value(0)) + QStringLiteral(",SSN #")
                       + valueText(q.value(1))
                       + QStringLiteral(" - Unable to assign -- some columns do not meet data requirements "
                                        "(e.g. date or other field format, or field missing.)"));
            m_errorsSeen = true;
        }
        if (!q.ok())
            return failOutside(q.error());
        return m_log.ok() ? true : failOutside(m_log.error());
    }

    // The sub-population of every master row goes to its record-table rows (matched on OBS,
    // SSN and RandNo together); record rows left at 0 go.
    bool updateRecordTables()
    {
        if (!phase(QStringLiteral("Update ETA9002 Tables Start:")))
            return false;
        // On the desktop database the four statements share one transaction: the pages the
        // updates rewrite and the deletes then change again are written to the file once.
        KeptWrites writes(G().gConn, m_engine.groupsKeptWrites());
        for (const QString& table : {QStringLiteral("tblETA9002A"), QStringLiteral("tblETA9002B")}) {
            // Every row is rewritten: on the server without the import indexes of its table,
            // which are built again below, rather than entering each row into them again.
            QString error;
            if (m_engine.rebuildsImportIndexes() && !DropTableImportIndexes(table, &error))
                return failOutside(error);
            // The master row is found by its OBS: the record tables hold their rows in the
            // master's order, so the master's pages are read in turn rather than at random.
            // The customer satisfaction rows in tblETA9002A, numbered by OBS too, keep their
            // spopnum 99 whatever their other columns hold.
            const Dialect& dialect = m_engine.dialect();
            const QString keep = table == QLatin1String("tblETA9002A") ? QStringLiteral(" and %1.spopnum <> 99")
                                                                        : QString();
            if (!exec(QStringLiteral("update %1 set spopnum = m.spopnum from tblQZMaster1 m "
                                     "where %1.obs = m.obs and %1.ssn = %2 and %1.randno = %3")
                          .append(keep)
                          .arg(table, dialect.notLookedUpBy(QStringLiteral("m.ssn")),
                               dialect.notLookedUpBy(QStringLiteral("m.randno")))))
                return false;
        }
        if (!exec(QStringLiteral("delete from tblETA9002A where spopnum = 0"))
            || !exec(QStringLiteral("delete from tblETA9002B where spopnum = 0")))
            return false;
        if (QString error; !writes.commit(&error))
            return failOutside(error);
        // The rest of the server's import indexes, and those of the record tables again: built
        // now, once the rows are final.
        QString error;
        if (m_engine.rebuildsImportIndexes() && !CreateImportIndexes(IndexStage::AfterPasses, &error))
            return failOutside(error);
        return phase(QStringLiteral("Update ETA9002 Tables End:"));
    }

    bool fillSupportTables()
    {
        if (!phase(QStringLiteral("Populate Support Tables Start:")))
            return false;
        const QString kind = QStringLiteral("'S") + m_population + QLatin1Char('\'');
        const Dialect& dialect = m_engine.dialect();
        // One row per value of office, case manager and user field. Where a GROUP BY sorts
        // every row, each column's distinct values are gathered first (a lookup per row in a
        // tree of the values met so far) and only those are grouped.
        const QStringList columns{QStringLiteral("office"), QStringLiteral("casemgr"), QStringLiteral("userfield")};
        for (const QString& column : columns) {
            QStringList selected(columns.size(), QStringLiteral("''"));
            selected[columns.indexOf(column)] = column;
            const QString rows = QStringLiteral("%1 where spopnum <> 0 and %2 <> 'NULL'").arg(master(), column);
            const QString from = dialect.groupsBySorting()
                                     ? QStringLiteral("(select distinct %1 from %2) d").arg(column, rows)
                                     : rows;
            if (!exec(QStringLiteral("insert into tblsupport (rpt, Office, CaseMgr, userfield, sType) "
                                     "select '', %1, %2 from %3 group by %4")
                          .arg(selected.join(QStringLiteral(", ")), kind, from, column)))
                return false;
        }
        const QString blank = m_engine.blankSystemField();
        for (const QString& column : columns) {
            if (!exec(QStringLiteral("update tblsystem set %1 = %2 where %1 = '' or %1 is null").arg(column, blank)))
                return false;
        }
        return phase(QStringLiteral("Populate Support Tables End:"));
    }

    void end()
    {
        m_reader.close();
        // An import that stopped before its load was over leaves the master's indexes too.
        if (QString error; !buildMasterIndexes(&error))
            m_ui.showMessage(error, MessageIcon::Exclamation);
        m_longRowSettings.reset();
        m_passSettings.reset();
        m_loadSettings.reset();
        m_log.close();
        ProgramValues& g = G();
        g.gImportFlag = 0;
        if (m_markSet) {
            if (const ExecResult r = ClearImportMark(m_population.toInt()); !r)
                m_ui.showMessage(r.error, MessageIcon::Exclamation);
        }
        m_lock.release();
        m_ui.setBusy(false);
        m_result.recordsRead = m_recordsRead;
        m_result.errors = m_errors;
        m_result.duplicates = m_duplicates;
        if (!m_started || m_errors + m_duplicates == 0)
            return;
        // A cancelled import keeps "Process has been aborted.": the counts of the records
        // imported would read as a finished import, while its steps after the load never ran.
        if (m_errorsSeen && !m_result.cancelled) {
            m_labels.setCountLabel(QStringLiteral("Number of Records Imported: ")
                                   + ImportLog::Count(double(m_recordsRead) - (double(m_errors) + m_duplicates))
                                   + QLatin1Char('\n') + QStringLiteral("Number of Errors: ")
                                   + ImportLog::Count(double(m_errors) + m_duplicates));
        }
        m_labels.setPhaseLabel(
            QStringLiteral("There were errors in the import File.\nPlease review file ")
            + QDir::toNativeSeparators(QDir(g.programFolder).filePath(QStringLiteral("ImportError.txt")))
            + QLatin1Char('.'));
    }

    UserInterface& m_ui;
    ImportLabels& m_labels;
    QString m_path;
    ExtractImportOptions m_options;
    ExtractImportResult& m_result;
    QString m_population;
    const Engine m_engine;

    ExtractReader m_reader;
    ImportLock m_lock;
    ImportLog m_log;
    std::mt19937_64 m_random;
    bool m_started = false;
    bool m_markSet = false;
    // The desktop master indexes are dropped and not yet built again.
    bool m_masterIndexesDropped = false;
    // The session settings of the load and of the steps after it, in force until end().
    std::optional<SessionSettings> m_loadSettings;
    std::optional<SessionSettings> m_passSettings;
    std::optional<SessionSettings> m_longRowSettings;
    // The repeated SSNs' registrations, read by the exclusion pass and taken by the duplicate pass.
    RepeatedSsns m_repeatedSsns;
    bool m_longRows = false; // the load wrote a row with a long text
    qint64 m_recordsRead = 0;
    qint64 m_errors = 0;
    bool m_errorsSeen = false;
    double m_duplicates = 0;
};

} // namespace

ExtractImportResult ImportExtractFile(UserInterface& ui, ImportLabels& labels, const QString& path,
                                      const ExtractImportOptions& options)
{
    ExtractImportResult result;
    const bool yes = ui.ask(QStringLiteral("This process will reload the Master Validation Table.\n"
                                           "Press Yes to continue / No to stop"),
                            QString(), Buttons::YesNo, Answer::No, MessageIcon::Exclamation)
        == Answer::Yes;
    if (!yes) {
        labels.setFileLabel(QString());
        labels.setCountLabel(QStringLiteral("Number of Records Imported: 0"));
        return result;
    }
    result.confirmed = true;
    ImportRun(ui, labels, path, options, result).execute();
    return result;
}

} // namespace qz
