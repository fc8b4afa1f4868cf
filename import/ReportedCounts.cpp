#include "import/ReportedCounts.h"

#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/WorkstationName.h"
#include "db/Dialect.h"
#include "db/ImportLock.h"
#include "import/ExtractImport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

namespace qz {

namespace {

// A field that was written between double quotes (apostrophes once the quotes are turned),
// without them; nullopt when it was not quoted.
std::optional<QString> insideQuotes(const QString& field)
{
    if (field.size() < 2 || !field.startsWith(QLatin1Char('\'')) || !field.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    return field.mid(1, field.size() - 2);
}

// A whole number within the range of the record tables' count columns.
std::optional<qint64> wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = t.toLongLong(&ok);
    if (!ok) {
        // "12.0" is a whole number written with a fraction; "12.5" is not.
        const double d = t.toDouble(&ok);
        if (!ok || d != double(qint64(d)))
            return std::nullopt;
        value = qint64(d);
    }
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

// A count as the record tables hold it.
std::optional<QVariant> wholeCount(const QString& text)
{
    if (const std::optional<qint64> whole = wholeNumber(text))
        return QVariant(*whole);
    return std::nullopt;
}

// A plain decimal number as a rate or score is written ("66.667", "70", ".5"): digits with
// at most one point and an optional sign; no exponent, no thousands separator. A whole
// number is kept whole, so a rate line written without a fraction is stored as a count line
// is; any other is kept with its fraction.
std::optional<QVariant> plainDecimal(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    if (std::optional<QVariant> whole = wholeCount(t))
        return whole;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return QVariant(value);
}

QString shortened(const QString& text)
{
    return text.size() > 60 ? text.left(60) + QStringLiteral("...") : text;
}

// Report ids are read as the count export writes them ("9002A", "200C"): an id that begins
// with 2 names one of the reports whose own ids begin so, any other id one of the rest, and
// its last character is the report's letter. The reports an id may name: those of its kind.
ReportList reportsOfKind(const ReportList& reports, const QString& id)
{
    const bool two = id.startsWith(QLatin1Char('2'));
    ReportList kind;
    for (const ReportEntry* entry : reports)
        if ((entry->exportRule.reportId[0] == '2') == two)
            kind << entry;
    return kind;
}

// The report of the id's letter among those of its kind, else the one that takes the
// letters no report has; null when there is none.
const ReportEntry* reportOfLetter(const ReportList& kind, QChar letter)
{
    const ReportEntry* unknownLetters = nullptr;
    for (const ReportEntry* entry : kind) {
        if (letter == QLatin1Char(entry->letter[0]))
            return entry;
        if (entry->takesUnknownLetters)
            unknownLetters = entry;
    }
    return unknownLetters;
}

// Why an id names no report: "Report 200D is not a VETS-200 report: VETS-200 has the
// reports A, B and C." The reports of a kind are of one family, named by their titles
// without the letter.
QString noReportOfLetter(const ReportList& kind, const QString& id)
{
    if (kind.isEmpty())
        return QStringLiteral("Report %1 is not a report this program validates.").arg(id);
    const QString family = QLatin1String(kind.first()->title).chopped(1);
    QStringList letters;
    for (const ReportEntry* entry : kind)
        letters << QLatin1String(entry->letter);
    const QString last = letters.takeLast();
    const QString listed =
        letters.isEmpty() ? last : letters.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("Report %1 is not a %2 report: %2 has the reports %3.").arg(id, family, listed);
}

} // namespace

ReportedCountLineKind ReadReportedCountLine(const ReportList& reports, const QString& text, const QString& population,
                                            ReportedCountRow* row, QString* error)
{
    QString line = text;
    line.replace(QLatin1Char('"'), QLatin1Char('\''));
    QStringList fields = line.split(QLatin1Char(','));

    const std::optional<QString> id = fields.size() >= 4 ? insideQuotes(fields[3]) : std::nullopt;
    if (!id || id->isEmpty()) {
        *error =
            QStringLiteral("The line has no report id in double quotes in its fourth field: %1").arg(shortened(text));
        return ReportedCountLineKind::Bad;
    }
    const ReportList kind = reportsOfKind(reports, *id);
    const ReportEntry* report = reportOfLetter(kind, id->back());

    // Job openings report only their own report; a line of any other, or of none, is one of
    // job seekers.
    const bool openings = population == QLatin1String("2");
    if (openings != (report && report->population == 2))
        return ReportedCountLineKind::WrongPopulation;
    if (!report) {
        *error = noReportOfLetter(kind, *id);
        return ReportedCountLineKind::Bad;
    }

    ReportedCountRow r{report->reportedCounts(), 0, {}};

    const std::optional<QString> number = insideQuotes(fields[0]);
    bool numberOk = false;
    if (number)
        r.lineNumber = number->trimmed().toInt(&numberOk);
    if (!numberOk) {
        *error = QStringLiteral("The report line number %1 is not a whole number in double quotes.")
                     .arg(shortened(fields[0]));
        return ReportedCountLineKind::Bad;
    }

    // Only a surplus comma is dropped: a line written without it keeps its last count.
    const qsizetype needed = r.columns.size();
    if (report->exportRule.keepsTrailingComma(r.lineNumber) && fields.size() - 4 == needed + 1
        && fields.last().isEmpty())
        fields.removeLast();
    if (fields.size() - 4 != needed) {
        *error =
            QStringLiteral("Report %2 line %1 holds %3 counts; the report has %4.")
                .arg(QString::number(r.lineNumber), *id, QString::number(fields.size() - 4), QString::number(needed));
        return ReportedCountLineKind::Bad;
    }
    // The state's rates and scores keep their fractions; counts are whole.
    const bool rateLine = report->isRateLine(r.lineNumber);
    const QString refusal = rateLine
        ? QStringLiteral("The rate or score %1 for %2 is not a plain decimal number (report %3, line %4).")
        : QStringLiteral("The count %1 for %2 is not a whole number that a count column can hold "
                         "(report %3, line %4).");
    for (qsizetype i = 4; i < fields.size(); ++i) {
        if (fields[i].trimmed().isEmpty()) {
            r.counts << qint64(0);
            continue;
        }
        const std::optional<QVariant> value = rateLine ? plainDecimal(fields[i]) : wholeCount(fields[i]);
        if (!value) {
            *error = refusal.arg(shortened(fields[i]), r.columns[i - 4], *id, QString::number(r.lineNumber));
            return ReportedCountLineKind::Bad;
        }
        r.counts << *value;
    }
    *row = r;
    return ReportedCountLineKind::Row;
}

void ImportReportedCounts(UserInterface& ui, ImportLabels& labels, const ReportList& reports, const QString& path)
{
    const Answer answer = ui.ask(QStringLiteral("This process will reload the Reported Counts Table.\n"
                                                "Press Yes to continue / No to stop"),
                                 QString(), Buttons::YesNo, Answer::No, MessageIcon::Exclamation);
    if (answer != Answer::Yes) {
        labels.setFileLabel(QString());
        labels.setCountLabel(QStringLiteral("Number of Records Imported: 0"));
        return;
    }

    auto fail = [&](const QString& text) {
        ui.showMessage(text, MessageIcon::Exclamation, QString());
        labels.setFileLabel(QStringLiteral("Import Failed!"));
    };

    ProgramValues& g = G();
    // An extract import of the population empties its record tables, reported rows and all:
    // the two never run together, on this workstation or another. The lock is held until
    // the last row is written.
    ImportLock lock;
    if (QString error; lock.take(g.gPopType, GetWorkstationName(), &error) != ImportLock::Outcome::Taken) {
        fail(error);
        return;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Unable to read the file %1: %2").arg(path, file.errorString()));
        return;
    }

    Connection& conn = g.gConn;
    const Dialect dialect = Dialect::current();
    // Statement by statement, as the file is read: a file holds a few dozen report lines, so
    // grouping them would gain nothing, and on a server data source that rolls back the
    // whole transaction at a failing statement, grouping would lose the rows written before
    // an error, which must stay.
    // The reports whose earlier reported rows this run has replaced, by where they are kept
    // (table and progsrc): the first line of each report replaces them, its later lines are
    // added, so a file imported again leaves each report's lines once.
    QSet<QPair<QString, int>> replaced;
    int counter = 1;
    int fileLine = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        ++fileLine;
        if (fileLine == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3); // byte order mark of an editor that saved the file as UTF-8
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = QString::fromLatin1(bytes);
        if (line.trimmed().isEmpty())
            continue;

        ReportedCountRow row;
        QString error;
        switch (ReadReportedCountLine(reports, line, g.gPopType, &row, &error)) {
        case ReportedCountLineKind::WrongPopulation:
            ui.showMessage(QStringLiteral("You must be signed in with the correct population in order "
                                          "to import this file."),
                           MessageIcon::None, QString());
            return;
        case ReportedCountLineKind::Bad:
            fail(QStringLiteral("Line %1 of the file: %2").arg(fileLine).arg(error));
            return;
        case ReportedCountLineKind::Row:
            break;
        }

        if (!replaced.contains({row.table, row.progsrc})) {
            const ExecResult del = row.progsrc == 0
                ? conn.execute(QStringLiteral("delete from %1 where rType = 'R'").arg(row.table))
                : conn.execute(QStringLiteral("delete from %1 where rType = 'R' and progsrc = ?").arg(row.table),
                               {row.progsrc});
            if (!del) {
                fail(del.error);
                return;
            }
            replaced.insert({row.table, row.progsrc});
        }

        labels.setCountLabel(QStringLiteral("Record - %1").arg(counter));
        labels.refresh();
        ++counter;

        QStringList names = {QStringLiteral("OBS"), row.progsrc == 0 ? QStringLiteral("EmpId") : QStringLiteral("SSN")};
        QStringList markers = {QStringLiteral("?"), QStringLiteral("'99'")};
        QVariantList params = {row.lineNumber};
        for (qsizetype i = 0; i < row.columns.size(); ++i) {
            names << dialect.name(row.columns[i]);
            markers << QStringLiteral("?");
            params << row.counts[i];
        }
        names << QStringLiteral("rType");
        markers << QStringLiteral("'R'");
        if (row.progsrc != 0) {
            names << QStringLiteral("progsrc");
            markers << QString::number(row.progsrc);
        }
        const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(row.table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(',')));

        const ExecResult ins = conn.execute(insert, params);
        if (!ins) {
            fail(ins.error);
            return;
        }
    }

    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("Unable to read the file %1: %2").arg(path, file.errorString()));
        return;
    }
    labels.setCountLabel(QStringLiteral("Done!"));
    labels.refresh();
}

} // namespace qz
