#include "dev/RandomSample.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Engine.h"
#include "db/Recordset.h"

#include <QSet>

namespace qz {

namespace {

constexpr int kPerWindow = 5;
constexpr int kSampleSize = 25;
// Master columns after the copied ones: population 1 keeps its computed tail from pop
// on out of the sample, population 2 only its filled-column count.
constexpr int kTailPopulation1 = 17;
constexpr int kTailOther = 1;

const char* const kWindowSubPopulations = "(spopnum between 1 and 5 or spopnum in (7, 8, 10))";
const char* const kTopUpSubPopulations = "spopnum in (1, 2, 3, 4)";

// One draw: its statements in the dialect of the back end and what it has copied so far.
// Every step returns false after showing its failure.
class Draw {
public:
    explicit Draw(UserInterface& ui)
        : m_ui(ui), m_engine(Engine::current()), m_dialect(m_engine.dialect()), m_pop(G().gPopType),
          m_master(m_dialect.name(QStringLiteral("tblQZMaster") + m_pop)),
          m_sample(m_dialect.name(QStringLiteral("tblsample") + m_pop))
    {}

    bool empty() { return exec(m_dialect.emptyTable(m_sample)); }

    bool select()
    {
        if (!buildColumnList())
            return false;
        if (m_pop.toInt() == 1) {
            const QDate windows[4][2] = {{G().gQtr1Start, G().gQtr1End},
                                         {G().gQtr2Start, G().gQtr2End},
                                         {G().gQtr3Start, G().gQtr3End},
                                         {G().gQtr4Start, G().gQtr4End}};
            for (const auto& w : windows)
                if (!drawWindow(w[0], w[1]))
                    return false;
        }
        return topUp() && cleanUp();
    }

private:
    bool fail(const QString& text)
    {
        m_ui.showMessage(text, MessageIcon::Exclamation);
        return false;
    }

    bool exec(const QString& sql, const QVariantList& params = {})
    {
        const ExecResult r = G().gConn.execute(sql, params);
        return r ? true : fail(r.error);
    }

    // A failed selection is shown by OpenRecordset; the draw then fails on the unopened
    // result, as reading it would.
    bool open(const QString& sql, Recordset& rs)
    {
        double count = 0;
        OpenRecordset(m_ui, sql, rs, count);
        return rs.isOpen() ? true : fail(G().gConn.closedText());
    }

    // The master columns a copy takes, from the master's own layout: RandNo first, then
    // every column up to the computed tail. The server reports names in lower case, so
    // RandNo is recognised whatever its case.
    bool buildColumnList()
    {
        Recordset rs;
        if (!open(QStringLiteral("select * from %1 where subpop <> ''%2").arg(m_master, m_dialect.limit(1)), rs))
            return false;
        const int tail = m_pop.toInt() == 1 ? kTailPopulation1 : kTailOther;
        QStringList columns{QStringLiteral("RandNo")};
        for (int i = 0; i < rs.fieldCount() - tail; ++i) {
            const QString name = rs.fieldName(i);
            if (name.compare(QLatin1String("RandNo"), Qt::CaseInsensitive) != 0)
                columns << m_dialect.name(name, Dialect::Quote::Always);
        }
        m_list = columns.join(QLatin1Char(','));
        return true;
    }

    QString insertHead() const
    {
        return QStringLiteral("insert into %1 (%2,SampleType) select %2,'C1' from %3").arg(m_sample, m_list, m_master);
    }

    // Copies every master record that bears the number. A number is copied once per draw:
    // two records sharing it both come along, but never twice.
    bool copy(const QVariant& randNo)
    {
        const QString key = randNo.toString();
        if (m_copied.contains(key))
            return true;
        if (!exec(insertHead() + QStringLiteral(" where randno = ?"), {randNo}))
            return false;
        m_copied.insert(key);
        return true;
    }

    bool copyAll(Recordset& rs)
    {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (!copy(rs.value(0)))
                return false;
        return true;
    }

    bool drawWindow(const QDate& start, const QDate& end)
    {
        if (m_engine.drawsQuarterInOneInsert()) {
            // The extract's yyyymmdd registration date is compared as text.
            const QString regDate = QStringLiteral("tblQZMaster1.RegDate");
            const QString asText =
                QStringLiteral("left(cast(%1 as varchar), 4) || '-' || left(right(cast(%1 as varchar), 4), 2)"
                               " || '-' || right(cast(%1 as varchar), 2)")
                    .arg(regDate);
            return exec(insertHead()
                        + QStringLiteral(" where %1 >= %2 and %1 <= %3 and %4"
                                         " and RandNo not in (select randno from %5) order by RandNo%6")
                              .arg(asText, m_dialect.dateLiteral(start), m_dialect.dateLiteral(end),
                                   QLatin1String(kWindowSubPopulations), m_sample, m_dialect.limit(kPerWindow)));
        }
        Recordset rs;
        return open(QStringLiteral("select randno from %1 where rgdate >= %2 and rgdate <= %3 and %4 "
                                   "order by randno%5")
                        .arg(m_master, m_dialect.dateLiteral(start), m_dialect.dateLiteral(end),
                             QLatin1String(kWindowSubPopulations), m_dialect.limit(kPerWindow)),
                    rs)
            && copyAll(rs);
    }

    bool topUp()
    {
        Recordset rs;
        if (!open(QStringLiteral("select count(*) as cnt from %1").arg(m_sample), rs))
            return false;
        if (rs.eof())
            return true;
        const int drawn = rs.value(0).toInt();
        if (drawn >= kSampleSize)
            return true;
        return open(QStringLiteral("select randno from %1 where %2 and randno not in (select randno from %3) "
                                   "order by randno%4")
                        .arg(m_master, QLatin1String(kTopUpSubPopulations), m_sample,
                             m_dialect.limit(kSampleSize - drawn)),
                    rs)
            && copyAll(rs);
    }

    bool cleanUp()
    {
        return exec(QStringLiteral("update %1 set office = null where office ='NULL'").arg(m_sample))
            && exec(QStringLiteral("update %1 set casemgr = null where casemgr ='NULL'").arg(m_sample));
    }

    UserInterface& m_ui;
    const Engine m_engine;
    const Dialect m_dialect;
    const QString m_pop;
    const QString m_master;
    const QString m_sample;
    QString m_list;
    QSet<QString> m_copied;
};

} // namespace

void SelectSampleRecords(UserInterface& ui)
{
    ui.setBusy(true);
    Draw(ui).select();
}

void FillRandomSample(UserInterface& ui, const QString&)
{
    ui.setStatusText(1, QStringLiteral("Filling Sample. Please wait...."));
    if (Draw(ui).empty())
        SelectSampleRecords(ui);
    ui.restoreIdle();
}

} // namespace qz
