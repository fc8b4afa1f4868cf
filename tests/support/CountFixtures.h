#pragma once

// What the tests of the count builders and their readers share: the sign-in of the count
// fixtures, the comparison of result cells, and the statements' reference renderings.
#include "base/ProgramValues.h"
#include "counts/CountReport.h"
#include "tests/support/TermLayout.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace qz::test {

// Signs the user in for the count fixtures: job seekers, the windows A/B 7/1/2004 to
// 6/30/2005, EER 10/1/2003 to 9/30/2004 and retention 1/1/2003 to 3/31/2003, no record
// filter, normal (not upload) mode.
inline void SignInForCounts(const QString& workstation = QStringLiteral("WS1"))
{
    ProgramValues& g = G();
    g.gWSID = workstation;
    g.gPopType = QStringLiteral("1");
    g.gRecFilter.clear();
    g.gUploadMode = 0;
    g.gRptABStart = QDate(2004, 7, 1);
    g.gRptABEnd = QDate(2005, 6, 30);
    g.gRptCDStart = QStringLiteral("10/1/2003");
    g.gRptCDEnd = QStringLiteral("9/30/2004");
    g.gRptCDRetStart = QStringLiteral("1/1/2003");
    g.gRptCDRetEnd = QStringLiteral("3/31/2003");
}

// Result cells as text, Null as "Null", for failure messages.
template <typename Cells>
std::string ShowCells(const Cells& cells)
{
    QStringList texts;
    for (const std::optional<double>& c : cells)
        texts << (c ? QString::number(*c, 'g', 12) : QStringLiteral("Null"));
    return texts.join(QLatin1Char(' ')).toStdString();
}

// Equal cells: Null where the other is Null, numbers equal but for the rounding of a rate.
template <typename Cells>
bool SameCells(const Cells& a, const Cells& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < qsizetype(a.size()); ++i)
        if (a[i].has_value() != b[i].has_value()
            || (a[i] && std::fabs(*a[i] - *b[i]) > 1e-9 * std::max(1.0, std::fabs(*b[i]))))
            return false;
    return true;
}

// Compares rows of a count result with the expected ones, row by row: the line number
// (seq), the description and the cells as SameCells has them. A Row is any type with
// these three members.
template <typename Row>
void ExpectRows(const QVector<Row>& actual, const QVector<Row>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE("line " + std::to_string(expected[r].seq) + " " + expected[r].desc.toStdString());
        EXPECT_EQ(actual[r].seq, expected[r].seq);
        EXPECT_EQ(actual[r].desc, expected[r].desc);
        EXPECT_TRUE(SameCells(actual[r].cells, expected[r].cells))
            << "actual   " << ShowCells(actual[r].cells) << "\nexpected " << ShowCells(expected[r].cells);
    }
}

// Compares a report's statements, laid out one term per line (TermsPerLine), with its
// reference rendering in tests/reference/<stem>.<desktop|server>.sql, in both dialects,
// rendered for the count fixtures' windows, the record filter Office='North' and the
// workstation WS'1; with QZ_UPDATE_REFERENCE set, rewrites the files instead.
inline void ExpectReferenceRendering(const CountReport& report, const QString& stem)
{
    CountContext context;
    context.workstation = QStringLiteral("WS'1");
    context.windows.abStart = QDate(2004, 7, 1);
    context.windows.abEnd = QDate(2005, 6, 30);
    context.windows.eerStart = QDate(2003, 10, 1);
    context.windows.eerEnd = QDate(2004, 9, 30);
    context.windows.retentionStart = QDate(2003, 1, 1);
    context.windows.retentionEnd = QDate(2003, 3, 31);
    context.recordFilter = QStringLiteral("Office='North'");
    // Laid out one term per line; the layout gives each statement back exactly, so the
    // file matches only renderings that are the same to the character.
    const auto laidOut = [](const QString& statement) {
        const QString layout = TermsPerLine(statement);
        EXPECT_EQ(JoinTerms(layout).toStdString(), statement.toStdString()) << "the layout loses part of it";
        return layout;
    };
    for (const bool server : {false, true}) {
        context.dialect = Dialect(server);
        QStringList texts;
        for (const SqlStatement& s : RenderCountReport(report, context))
            texts << laidOut(s.sql) + QStringLiteral(";\n")
                    + (s.insertRows.isEmpty()
                           ? QString()
                           : QStringLiteral("-- each row into: ") + laidOut(s.insertRows) + QLatin1Char('\n'));
        const QString text = texts.join(QLatin1Char('\n'));
        const QString path = QStringLiteral(QZ_SOURCE_DIR "/tests/reference/%1.%2.sql")
                                 .arg(stem, server ? QStringLiteral("server") : QStringLiteral("desktop"));
        QFile file(path);
        if (qEnvironmentVariableIsSet("QZ_UPDATE_REFERENCE")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString()) << path.toStdString();
    }
}

} // namespace qz::test
