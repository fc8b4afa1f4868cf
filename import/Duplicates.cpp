#include "import/Duplicates.h"

#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Engine.h"
#include "db/Recordset.h"

#include <QVariant>
#include <QVector>

#include <algorithm>
#include <cstdlib>

namespace qz {

namespace {

// Vet/VietnamEra value of a transitioning service member.
constexpr qint64 kTsmCode = 2;
// Registrations per statement of marks.
constexpr int kBatchSize = 300;
// Registrations marked between two commits.
constexpr int kCommitEvery = 3000;

struct Registration {
    QVariant obs;
    QString ssn;
    QVariant randNo;
    QDate date;
    qint64 tsmCode = 0; // Null read as 0

    bool isTsm() const { return tsmCode == kTsmCode; }
};

// The registrations of one repeated SSN, oldest first; `dupcnt` is its number of master
// rows as vRptValDups counts them.
struct SsnGroup {
    int dupcnt = 0;
    QVector<Registration> registrations;
};

int quarterOf(const QDate& date)
{
    return 4 * date.year() + (date.month() - 1) / 3;
}

// The master table of the signed-in population. Only the fixed population texts become
// part of a table name.
bool masterTable(QString* table, QString* error)
{
    const QString pop = G().gPopType;
    if (pop != QLatin1String("1") && pop != QLatin1String("2")) {
        *error = QStringLiteral("No population is signed in.");
        return false;
    }
    *table = QStringLiteral("tblQZMaster") + pop;
    return true;
}

QDate dateValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Reads every registration of every SSN that vRptValDups lists, in one ordered pass.
// Registrations of one SSN sharing a date are ordered by OBS and RandNo so that both back
// ends decide alike.
bool readRepeatedSsns(QVector<SsnGroup>* groups, QString* error)
{
    QString master;
    if (!masterTable(&master, error))
        return false;
    const Dialect d = Dialect::current();
    const QString sql = QStringLiteral("select m.SSN as ssn, m.OBS as obs, m.RandNo as randno, m.rgdate as rgdate, "
                                       "m.%1 as tsmcode, d.dupcnt as dupcnt "
                                       "from %2 m inner join vRptValDups d on d.ssn = m.SSN "
                                       "where m.spopnum <> 0 "
                                       "order by m.SSN, m.rgdate, m.OBS, m.RandNo")
                            .arg(d.name(QStringLiteral("Vet/VietnamEra")), master);
    RowReader q(G().gConn, sql);
    QString currentSsn;
    bool first = true;
    while (q.next()) {
        Registration r;
        r.ssn = q.value(0).toString();
        r.obs = q.value(1);
        r.randNo = q.value(2);
        r.date = dateValue(q.value(3));
        r.tsmCode = q.value(4).isNull() ? 0 : q.value(4).toLongLong();
        if (!r.date.isValid()) {
            *error = QStringLiteral("The registration date of OBS %1 is not a valid date.").arg(r.obs.toString());
            return false;
        }
        if (first || r.ssn != currentSsn) {
            groups->append(SsnGroup{q.value(5).toInt(), {}});
            currentSsn = r.ssn;
            first = false;
        }
        groups->last().registrations.append(r);
    }
    if (!q.ok()) {
        *error = q.error();
        return false;
    }
    return true;
}

bool uniformCodes(const QVector<Registration>& oldestFirst)
{
    for (qsizetype i = 1; i < oldestFirst.size(); ++i)
        if (oldestFirst[i].tsmCode != oldestFirst[i - 1].tsmCode)
            return false;
    return true;
}

using Batch = QVector<const Registration*>;

// A key value written into a statement: numbers as they are, anything else as a text
// literal with its apostrophes doubled.
QString keyLiteral(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return Dialect::text(value.toString());
    }
}

// One update of `table` restricted to the rows of the registrations in `keys`: both back
// ends take "update .. from (values ..)". The keys stand in the statement as literals
// (numbers as read, SSNs with their apostrophes doubled): the server cannot type the
// columns of a VALUES list from bound parameters, and the desktop driver binds hundreds
// of parameters slowly.
ExecResult updateRegistrations(const QString& table, const QString& assignments, const QString& condition,
                               const Batch& keys)
{
    QStringList rows;
    rows.reserve(keys.size());
    for (const Registration* r : keys)
        rows << QStringLiteral("(%1, %2, %3)").arg(keyLiteral(r->obs), Dialect::text(r->ssn), keyLiteral(r->randNo));
    QString sql = QStringLiteral("update %1 set %2 from (values %3) as k "
                                 "where %1.OBS = k.column1 and %1.SSN = k.column2 and %1.RandNo = k.column3")
                      .arg(table, assignments, rows.join(QStringLiteral(", ")));
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    // The customer satisfaction rows of tblETA9002A are numbered by OBS like registrations: no
    // mark reaches them, whatever their other columns hold.
    if (table == QLatin1String("tblETA9002A"))
        sql += QStringLiteral(" and tblETA9002A.spopnum <> 99");
    return G().gConn.execute(sql);
}

// The 'T' row of a registration in tblETA9002A. Written as an expression: a plain equality
// on the unindexed rType lets the desktop database build a throw-away index over the
// whole table for every statement.
const QString kTsmRow = QStringLiteral("coalesce(tblETA9002A.rType, '') = 'T'");

struct Statement {
    QString table;
    QString assignments;
    QString condition;
};

// Applies the statements, in order, to the registrations in batches. Where the engine
// groups kept writes (the desktop database) the whole pass is one transaction, committed
// at the end and also after a failing statement: the marks written before it stay, and the
// pages the marks change are written to the file once rather than at every commit. On the
// server the batches share a transaction that is committed every few thousand
// registrations and at the end, so the disk is touched rarely; a failure there spoils the
// transaction and rolls back only the work since the last commit. `done` is told how many
// registrations each commit made durable. The registrations go in OBS order, the order in
// which the load wrote the rows of an extract that numbers its records in turn, so that
// the statements find their rows on pages read one after the other rather than at random;
// what a mark writes does not depend on the order.
template <typename Done>
bool applyInBatches(const QVector<Statement>& statements, QVector<Registration> marked, QString* error, Done done)
{
    std::stable_sort(marked.begin(), marked.end(), [](const Registration& a, const Registration& b) {
        return a.obs.toLongLong() < b.obs.toLongLong();
    });
    const auto applyBatch = [&](qsizetype start) {
        Batch batch;
        for (qsizetype i = start; i < marked.size() && i < start + kBatchSize; ++i)
            batch << &marked[i];
        for (const Statement& s : statements) {
            const ExecResult r = updateRegistrations(s.table, s.assignments, s.condition, batch);
            if (!r) {
                *error = r.error;
                return qsizetype(-1);
            }
        }
        return batch.size();
    };
    if (Engine::current().groupsKeptWrites()) {
        KeptWrites writes(G().gConn, true);
        qsizetype applied = 0;
        bool ok = true;
        for (qsizetype start = 0; ok && start < marked.size(); start += kBatchSize) {
            const qsizetype n = applyBatch(start);
            ok = n >= 0;
            applied += qMax<qsizetype>(n, 0);
        }
        QString commitError;
        if (!writes.commit(&commitError)) {
            if (ok)
                *error = commitError;
            return false;
        }
        done(applied);
        return ok;
    }
    Transaction t(G().gConn);
    if (!t.begun()) {
        *error = t.begun().error;
        return false;
    }
    qsizetype pending = 0;
    const auto commit = [&](bool last) {
        if (const ExecResult committed = last ? t.commit() : t.commitAndContinue(); !committed) {
            *error = committed.error;
            return false;
        }
        done(pending);
        pending = 0;
        return true;
    };
    for (qsizetype start = 0; start < marked.size(); start += kBatchSize) {
        const qsizetype applied = applyBatch(start);
        if (applied < 0)
            return false;
        pending += applied;
        if (pending >= kCommitEvery && !commit(false))
            return false;
    }
    return commit(true);
}

} // namespace

int QuarterDistance(const QDate& from, const QDate& to)
{
    return quarterOf(to) - quarterOf(from);
}

std::optional<bool> HasUniformTsmFlag(const QString& ssn, QString* error)
{
    QString master;
    if (!masterTable(&master, error))
        return std::nullopt;
    Recordset rs;
    const QString sql = QStringLiteral("select %1 as tsmcode from %2 where SSN = ? and spopnum <> 0 "
                                       "order by rgdate, OBS, RandNo")
                            .arg(Dialect::current().name(QStringLiteral("Vet/VietnamEra")), master);
    if (!rs.open(G().gConn, sql, {ssn}, error))
        return std::nullopt;
    QVector<Registration> registrations;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Registration r;
        r.tsmCode = rs.value(0).isNull() ? 0 : rs.value(0).toLongLong();
        registrations << r;
    }
    return uniformCodes(registrations);
}

struct RepeatedSsns::Groups {
    QVector<SsnGroup> list;
};

RepeatedSsns::RepeatedSsns() = default;
RepeatedSsns::~RepeatedSsns() = default;

const RepeatedSsns::Groups* RepeatedSsns::read(QString* error)
{
    if (!m_groups) {
        auto groups = std::make_unique<Groups>();
        if (!readRepeatedSsns(&groups->list, error))
            return nullptr;
        m_groups = std::move(groups);
    }
    return m_groups.get();
}

void RepeatedSsns::clear()
{
    m_groups.reset();
}

namespace {

// The registrations a pass decides on: those `kept` holds, read into it at the first pass
// that asks, or without `kept` a read of the pass's own into `own`. Null with the
// database's text in `*error` when the read fails.
const QVector<SsnGroup>* passRegistrations(RepeatedSsns* kept, RepeatedSsns& own, QString* error)
{
    const RepeatedSsns::Groups* read = (kept ? kept : &own)->read(error);
    return read ? &read->list : nullptr;
}

} // namespace

bool ExcludeOldRegistrationsFromEta(QString* error, RepeatedSsns* kept)
{
    RepeatedSsns own;
    const QVector<SsnGroup>* groups = passRegistrations(kept, own, error);
    if (!groups)
        return false;
    const QDate start = G().gRptABStart;
    const QDate end = G().gRptABEnd;
    QVector<Registration> excluded;
    QVector<Registration> tsmOnly;
    for (const SsnGroup& g : *groups) {
        const QVector<Registration>& regs = g.registrations;
        // Newest first; the newest stays whatever its date.
        for (qsizetype i = regs.size() - 2; i >= 0; --i) {
            const Registration& r = regs[i];
            if (r.date >= start && r.date <= end)
                continue;
            if (r.isTsm() && !regs[i + 1].isTsm())
                tsmOnly << r;
            else
                excluded << r;
        }
    }
    const QString master = QStringLiteral("tblQZMaster") + G().gPopType;
    const QVector<Statement> full = {
        {QStringLiteral("tblETA9002A"), QStringLiteral("rType = 'N'"), QStringLiteral("tblETA9002A.rType <> 'T'")},
        {QStringLiteral("tblETA9002A"), QStringLiteral("rType = 'N', tempoffice = 'T'"), kTsmRow},
        {QStringLiteral("tblETA9002B"), QStringLiteral("rType = 'N'"), QString()},
        {master, QStringLiteral("tempoffice = 'N'"), QString()},
    };
    const QVector<Statement> tsm = {
        {QStringLiteral("tblETA9002A"), QStringLiteral("tempoffice = 'T'"), kTsmRow},
    };
    const auto nothing = [](qsizetype) {};
    return applyInBatches(full, std::move(excluded), error, nothing)
        && applyInBatches(tsm, std::move(tsmOnly), error, nothing);
}

bool MarkDuplicateRegistrations(double* duplicates, QString* error, RepeatedSsns* kept)
{
    RepeatedSsns own;
    const QVector<SsnGroup>* groups = passRegistrations(kept, own, error);
    if (!groups)
        return false;
    QVector<Registration> marked;
    for (const SsnGroup& g : *groups) {
        const QVector<Registration>& regs = g.registrations;
        if (uniformCodes(regs)) {
            // Newest first, each measured against the last registration kept.
            const Registration* retained = nullptr;
            for (qsizetype i = regs.size() - 1; i >= 0; --i) {
                if (!retained)
                    retained = &regs[i];
                else if (std::abs(QuarterDistance(regs[i].date, retained->date)) < 4)
                    marked << regs[i];
                else
                    retained = &regs[i];
            }
        } else if (g.dupcnt > 2) {
            // Oldest first, each measured against its immediate successor. A transitioning
            // service member registration followed by one that is not counts as four
            // quarters away, so it is never marked; the newest is never marked.
            for (qsizetype i = 1; i < g.dupcnt && i < regs.size(); ++i) {
                const Registration& self = regs[i - 1];
                const Registration& next = regs[i];
                const int distance = (self.isTsm() && !next.isTsm()) ? 4 : QuarterDistance(self.date, next.date);
                if (std::abs(distance) < 4)
                    marked << self;
            }
        }
    }
    const QString master = QStringLiteral("tblQZMaster") + G().gPopType;
    const QVector<Statement> mark = {
        {master, QStringLiteral("spopnum = 0, subpop = '', maxdatcol = 99999"), QString()},
    };
    // The marks make the registrations read stale.
    if (kept)
        kept->clear();
    return applyInBatches(mark, std::move(marked), error, [duplicates](qsizetype n) { *duplicates += double(n); });
}

} // namespace qz
