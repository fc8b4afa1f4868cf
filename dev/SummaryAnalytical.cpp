#include "dev/SummaryAnalytical.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Engine.h"
#include "db/Recordset.h"
#include "dev/DataElements.h"

namespace qz {

namespace {

// Columns of vSummaryAnalytical that are not element rows: the 77 second figures and TotRecs.
constexpr int kOtherColumns = 78;
// Where vSummaryAnalytical holds the second figure of element i, where it holds them: at i
// plus this.
constexpr int kSecondFigures = 77;

class Fill {
public:
    explicit Fill(UserInterface& ui) : m_ui(ui), m_g(G()), m_engine(Engine::current()) {}

    bool run()
    {
        const bool population1 = m_g.gPopType == QLatin1String("1");
        double count = 0;
        if (population1)
            OpenRecordset(m_ui, QStringLiteral("select * from vSummaryAnalytical"), m_figures, count);
        // The rows go in as one piece of work; what was written stays when a step fails.
        // Other workstations' rows stay: each prints and uploads its own. Rows that were
        // not stored (a commit refused) are neither printed nor uploaded.
        Transaction work(m_g.gConn);
        if (!work.begun())
            return fail(work.begun().error);
        bool ok = exec(QStringLiteral("delete from tblTemp where WSId = ?"), {m_g.gWSID});
        if (ok && population1) {
            if (!m_engine.summaryFiguresInOneView())
                OpenRecordset(m_ui, QStringLiteral("select * from vSummaryAnalytical2"), m_rates, count);
            ok = writeRows();
        }
        if (const ExecResult committed = work.commit(); !committed)
            return ok ? fail(committed.error) : false;
        return ok;
    }

private:
    bool fail(const QString& text)
    {
        m_ui.showMessage(text, MessageIcon::Exclamation);
        return false;
    }

    bool exec(const QString& sql, const QVariantList& params = {})
    {
        const ExecResult r = m_g.gConn.execute(sql, params);
        return r ? true : fail(r.error);
    }

    bool writeRows()
    {
        if (!m_figures.isOpen())
            return fail(m_g.gConn.closedText());
        const int totRecsColumn = m_figures.fieldIndex(QStringLiteral("TotRecs"));
        if (totRecsColumn < 0)
            return fail(QStringLiteral("vSummaryAnalytical has no column TotRecs."));
        const QVector<DataElement>& elements = DataElements(QStringLiteral("1"));
        const int n = m_figures.fieldCount() - kOtherColumns;
        for (m_figures.moveFirst(); !m_figures.eof(); m_figures.moveNext()) {
            const qint64 totRecs = m_figures.value(totRecsColumn).toLongLong();
            for (int i = 0; i < n; ++i) {
                // Names come from the table of elements: the server reports the view's
                // column names in lower case. Column 0 of the view is SSN (named Match).
                const QString name = i < elements.size() ? elements[i].column : m_figures.fieldName(i);
                const QString first = FigureText(m_figures.value(i), QStringLiteral("0"));
                QVariantList row{name, m_g.gPeriod, QStringLiteral("")};
                if (totRecs != 0) {
                    QVariant second;
                    if (!secondFigure(i, &second))
                        return false;
                    row << QString::number(totRecs) << i << FigureText(second, QStringLiteral("")) << first;
                } else {
                    row << QStringLiteral("0") << i << first << QStringLiteral("0");
                }
                row << QStringLiteral("1") << m_g.gWSID;
                if (!exec(QStringLiteral("insert into tblTemp values (?, ?, ?, ?, ?, ?, ?, ?, ?)"), row))
                    return false;
            }
        }
        return true;
    }

    bool secondFigure(int i, QVariant* value)
    {
        if (m_engine.summaryFiguresInOneView()) {
            *value = m_figures.value(i + kSecondFigures);
            return true;
        }
        if (!m_rates.isOpen())
            return fail(m_g.gConn.closedText());
        m_rates.moveFirst();
        *value = m_rates.value(i);
        return true;
    }

    UserInterface& m_ui;
    ProgramValues& m_g;
    const Engine m_engine;
    Recordset m_figures;
    Recordset m_rates;
};

} // namespace

bool FillSummaryAnalytical(UserInterface& ui)
{
    return Fill(ui).run();
}

} // namespace qz
