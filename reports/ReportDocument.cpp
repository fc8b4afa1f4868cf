#include "reports/ReportDocument.h"

#include "base/Connection.h"
#include "base/WholeFile.h"
#include "db/Recordset.h"
#include "reports/Formula.h"

#include <QDate>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <map>

namespace qz {

namespace {

constexpr int kLogonTimeoutSeconds = 35;

// Total order over formula values for sorting and grouping: nothing first, then by kind.
int orderValues(const FormulaValue& a, const FormulaValue& b)
{
    if (a.type() != b.type())
        return int(a.type()) < int(b.type()) ? -1 : 1;
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (a.type()) {
    case FormulaValue::Type::Null:
        return 0;
    case FormulaValue::Type::Boolean:
        return order(a.toBool(), b.toBool());
    case FormulaValue::Type::Number:
        return order(a.toNumber(), b.toNumber());
    case FormulaValue::Type::Text:
        return order(a.toText(), b.toText());
    case FormulaValue::Type::Date:
        return order(a.toDate(), b.toDate());
    }
    return 0;
}

bool isTextType(int code)
{
    return code == adVarChar || code == adLongVarChar;
}

bool isNumberType(int code)
{
    switch (code) {
    case adSmallInt:
    case adInteger:
    case adSingle:
    case adDouble:
    case adBigInt:
    case adNumeric:
    case adBoolean:
        return true;
    default:
        return false;
    }
}

// The connections of one build, one per data source and login; closed when it ends.
class ConnectionPool {
public:
    Connection* get(const ReportTable& table, QString* error)
    {
        const QString key = table.server + QLatin1Char('\n') + table.user + QLatin1Char('\n') + table.password;
        auto it = m_connections.find(key);
        if (it != m_connections.end())
            return it->second.get();
        auto conn = std::make_unique<Connection>();
        QString openError;
        if (!conn->open(table.server, table.user, table.password, kLogonTimeoutSeconds, &openError)) {
            *error = QStringLiteral("The table %1 cannot be logged on to the data source %2: %3")
                         .arg(table.name, table.server, openError);
            return nullptr;
        }
        Connection* raw = conn.get();
        m_connections.emplace(key, std::move(conn));
        return raw;
    }

private:
    std::map<QString, std::unique_ptr<Connection>> m_connections;
};

// The rows of one report or subreport, selected and in print order, with its formulas.
class DataSet {
public:
    bool load(Report& report, ConnectionPool& pool, QString* error);

    const Report* report = nullptr;
    QVector<Recordset> tables;                  // 0: the records; others: their first row only
    QVector<int> rows;                          // selected records (row numbers of table 0) in print order
    QVector<QVector<FormulaValue>> groupValues; // per print position, per group level
    QMap<QString, Formula> formulas;            // key: lower-case name
    QHash<const ReportObject*, Formula> objectFormulas;
    QHash<const ReportObject*, Formula> formatConditions; // fields whose format holds where a formula does

    // Row number of table 0 at print position `pos`, -1 outside.
    int record(int pos) const { return pos >= 0 && pos < rows.size() ? rows[pos] : -1; }
    int tableIndex(const QString& name) const
    {
        for (int i = 0; i < report->tables().size(); ++i)
            if (report->tables()[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private:
    QString prefix() const
    {
        return report->isSubreport() ? QStringLiteral("Subreport %1: ").arg(report->name()) : QString();
    }
    bool compile(const QString& text, const QString& what, Formula* out, QString* error);
    bool checkFields(const Formula& formula, const QString& what, QString* error) const;
    bool compileFormulas(Formula* selection, QVector<Formula>* groupFormulas, QString* error);
    bool readTables(ConnectionPool& pool, QString* error);
    bool checkAllFields(const Formula& selection, const QVector<Formula>& groupFormulas, QString* error) const;
    bool selectRecords(const Formula& selection, QString* error);
    bool orderByGroups(const QVector<Formula>& groupFormulas, QString* error);
};

// Formula references of one record: fields of the record (or of the first row of a
// further table) and the report's formula fields.
class RowScope : public FormulaScope {
public:
    RowScope(const DataSet& ds, int record) : m_ds(ds), m_record(record) {}

    bool field(const QString& table, const QString& column, FormulaValue* value, QString* error) const override
    {
        const int t = m_ds.tableIndex(table);
        const int c = t < 0 ? -1 : m_ds.tables[t].fieldIndex(column);
        if (c < 0) {
            *error = QStringLiteral("the field {%1.%2} is not known").arg(table, column);
            return false;
        }
        const Recordset& rs = m_ds.tables[t];
        const int row = t == 0 ? m_record : 0;
        QVariant v;
        if (row >= 0 && row < rs.recordCount())
            v = rs.rows()[row].value(c);
        *value = FormulaValue::fromVariant(v);
        if (value->isNull() && m_ds.report->convertNullFieldToDefault()) {
            if (isTextType(rs.fieldType(c)))
                *value = FormulaValue::text(QString());
            else if (isNumberType(rs.fieldType(c)))
                *value = FormulaValue::number(0);
        }
        return true;
    }

    bool formula(const QString& name, FormulaValue* value, QString* error) const override
    {
        const QString key = name.toLower();
        const auto it = m_ds.formulas.constFind(key);
        if (it == m_ds.formulas.constEnd()) {
            *error = QStringLiteral("the formula {@%1} is not known").arg(name);
            return false;
        }
        if (m_stack.contains(key)) {
            *error = QStringLiteral("the formula {@%1} refers to itself").arg(name);
            return false;
        }
        m_stack.append(key);
        QString inner;
        const bool ok = it.value().evaluate(*this, value, &inner);
        m_stack.removeLast();
        if (!ok)
            *error = inner.startsWith(QLatin1String("in {@")) ? inner : QStringLiteral("in {@%1}: %2").arg(name, inner);
        return ok;
    }

private:
    const DataSet& m_ds;
    int m_record;
    mutable QStringList m_stack;
};

bool DataSet::compile(const QString& text, const QString& what, Formula* out, QString* error)
{
    QString message;
    if (!Formula::parse(text, out, &message)) {
        *error = prefix() + QStringLiteral("The formula %1 does not parse: %2").arg(what, message);
        return false;
    }
    return true;
}

bool DataSet::checkFields(const Formula& formula, const QString& what, QString* error) const
{
    for (const auto& [table, column] : formula.fieldReferences()) {
        const int t = tableIndex(table);
        if (t < 0 || tables[t].fieldIndex(column) < 0) {
            *error = prefix()
                + QStringLiteral("The formula %1 names the field {%2.%3}, which the report does not have.")
                      .arg(what, table, column);
            return false;
        }
    }
    return true;
}

// The formula fields, the record selection, the groups' conditions and each field object's
// text and format condition.
bool DataSet::compileFormulas(Formula* selection, QVector<Formula>* groupFormulas, QString* error)
{
    for (const FormulaField& f : report->formulaFields()) {
        Formula formula;
        if (!compile(f.text, f.formulaFieldName(), &formula, error))
            return false;
        formulas.insert(f.name.toLower(), formula);
    }
    if (!compile(report->recordSelectionFormula(), QStringLiteral("of the record selection"), selection, error))
        return false;
    for (int g = 0; g < report->groups().size(); ++g) {
        Formula formula;
        if (!compile(report->groups()[g].condition, QStringLiteral("of group %1").arg(g + 1), &formula, error))
            return false;
        groupFormulas->append(formula);
    }
    for (const ReportSection& section : report->sections()) {
        for (const ReportObject& object : section.objects) {
            if (object.kind != FieldObject || !object.special.isEmpty())
                continue;
            Formula formula;
            if (!compile(object.text, QStringLiteral("\"%1\"").arg(object.text), &formula, error))
                return false;
            objectFormulas.insert(&object, formula);
            if (object.formatIf.trimmed().isEmpty())
                continue;
            Formula condition;
            if (!compile(object.formatIf, QStringLiteral("\"%1\"").arg(object.formatIf), &condition, error))
                return false;
            formatConditions.insert(&object, condition);
        }
    }
    return true;
}

bool DataSet::readTables(ConnectionPool& pool, QString* error)
{
    for (const ReportTable& table : report->tables()) {
        if (!table.loggedOn()) {
            *error = prefix() + QStringLiteral("The table %1 is not logged on to a data source.").arg(table.name);
            return false;
        }
        Connection* conn = pool.get(table, error);
        if (!conn) {
            *error = prefix() + *error;
            return false;
        }
        Recordset rs;
        QString message;
        const QString sql = table.query.isEmpty() ? QStringLiteral("select * from ") + table.name : table.query;
        if (!rs.open(*conn, sql, {}, &message)) {
            *error = prefix() + QStringLiteral("The table %1 cannot be read: %2").arg(table.name, message);
            return false;
        }
        tables.append(rs);
    }
    return true;
}

// Each field a formula names must be a column of the tables read, before any record is
// evaluated.
bool DataSet::checkAllFields(const Formula& selection, const QVector<Formula>& groupFormulas, QString* error) const
{
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        if (!checkFields(it.value(), QStringLiteral("{@%1}").arg(it.key()), error))
            return false;
    if (!checkFields(selection, QStringLiteral("of the record selection"), error))
        return false;
    for (int g = 0; g < groupFormulas.size(); ++g)
        if (!checkFields(groupFormulas[g], QStringLiteral("of group %1").arg(g + 1), error))
            return false;
    for (auto it = objectFormulas.cbegin(); it != objectFormulas.cend(); ++it)
        if (!checkFields(it.value(), QStringLiteral("\"%1\"").arg(it.key()->text), error))
            return false;
    for (auto it = formatConditions.cbegin(); it != formatConditions.cend(); ++it)
        if (!checkFields(it.value(), QStringLiteral("\"%1\"").arg(it.key()->formatIf), error))
            return false;
    return true;
}

bool DataSet::selectRecords(const Formula& selection, QString* error)
{
    const int count = tables[0].recordCount();
    for (int r = 0; r < count; ++r) {
        if (selection.isEmpty()) {
            rows.append(r);
            continue;
        }
        FormulaValue v;
        QString message;
        if (!selection.evaluate(RowScope(*this, r), &v, &message)) {
            *error = prefix() + QStringLiteral("The record selection formula fails: ") + message;
            return false;
        }
        if (!v.isNull() && v.type() != FormulaValue::Type::Boolean) {
            *error = prefix() + QStringLiteral("The record selection formula does not give true or false.");
            return false;
        }
        if (v.toBool())
            rows.append(r);
    }
    return true;
}

// Group values, then the print order: sorted groups by value, unsorted ones by the first
// appearance of their value; records keep their query order within a group.
bool DataSet::orderByGroups(const QVector<Formula>& groupFormulas, QString* error)
{
    const int count = tables[0].recordCount();
    const int levels = int(groupFormulas.size());
    QVector<QVector<FormulaValue>> values(count);
    QVector<QVector<double>> keys(count);
    QVector<QVector<FormulaValue>> seen(levels);
    for (int r : std::as_const(rows)) {
        for (int g = 0; g < levels; ++g) {
            FormulaValue v;
            QString message;
            if (!groupFormulas[g].evaluate(RowScope(*this, r), &v, &message)) {
                *error = prefix() + QStringLiteral("The formula of group %1 fails: %2").arg(g + 1).arg(message);
                return false;
            }
            values[r].append(v);
            if (!report->groups()[g].sorted) {
                qsizetype index = -1;
                for (qsizetype i = 0; i < seen[g].size() && index < 0; ++i)
                    if (orderValues(seen[g][i], v) == 0)
                        index = i;
                if (index < 0) {
                    index = seen[g].size();
                    seen[g].append(v);
                }
                keys[r].append(double(index));
            } else {
                keys[r].append(0);
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (int g = 0; g < levels; ++g) {
            const int c = report->groups()[g].sorted
                ? orderValues(values[a][g], values[b][g])
                : (keys[a][g] < keys[b][g] ? -1 : (keys[b][g] < keys[a][g] ? 1 : 0));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    for (int r : std::as_const(rows))
        groupValues.append(values[r]);
    return true;
}

bool DataSet::load(Report& rep, ConnectionPool& pool, QString* error)
{
    report = &rep;
    // Formulas first: a template that does not parse fails before any data is read.
    Formula selection;
    QVector<Formula> groupFormulas;
    return compileFormulas(&selection, &groupFormulas, error) && readTables(pool, error)
        && checkAllFields(selection, groupFormulas, error) && selectRecords(selection, error)
        && orderByGroups(groupFormulas, error);
}

// Texts are measured at the resolution the reports are painted at: that of the PDF files, of
// the printers (printed at high resolution, through PDF) and of the viewer's pages. Fonts
// are sized in whole dots, so a text measured at another resolution can come out wider on
// paper than it was measured.
constexpr double kMeasuringDpi = 1200;
constexpr double kDotsPerPoint = kMeasuringDpi / 72;

QFontMetricsF measured(const QFont& font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(kMeasuringDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kMeasuringDpi / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &device);
}

// Height of a text wrapped to a width, in points.
double wrappedHeight(const QFont& font, double width, const QString& text)
{
    const QRectF bounds = measured(font).boundingRect(QRectF(0, 0, width * kDotsPerPoint, 1e9),
                                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return bounds.height() / kDotsPerPoint + 1;
}

// The pieces of a text that a line cannot be broken inside: for a text that wraps, the runs
// between the places a line may break (after a blank or a hyphen), for one that does not,
// its lines.
QStringList unbrokenPieces(const QString& text, bool wraps)
{
    if (!wraps)
        return text.split(QLatin1Char('\n'));
    QStringList pieces;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0; from = to, to = breaks.toNextBoundary())
        pieces << text.mid(from, to - from);
    return pieces;
}

// Width of the widest unbroken piece of a text, in points; the blanks a line ends in take
// no room.
double widestPiece(const QFont& font, const QString& text, bool wraps)
{
    const QFontMetricsF metrics = measured(font);
    double widest = 0;
    for (const QString& piece : unbrokenPieces(text, wraps))
        widest = std::max(widest, metrics.horizontalAdvance(piece.trimmed()) / kDotsPerPoint);
    return widest;
}

// The fewest letters a word broken inside keeps on either side of the break, where it can.
constexpr int kLeastLettersBroken = 3;

qsizetype lettersIn(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Whether a syllable may end at `at` in `word`, as most do in English: before a consonant
// that a vowel follows, after a vowel ("Mainte-nance") or after another consonant that is not
// said with it as one ("Construc-tion", but not inside "th" or "ck").
bool syllableMayEnd(const QString& word, qsizetype at)
{
    if (at < 1 || at + 1 >= word.size())
        return false;
    const QChar before = word[at - 1].toLower();
    const QChar after = word[at].toLower();
    const QChar next = word[at + 1].toLower();
    if (!before.isLetter() || !after.isLetter() || !next.isLetter())
        return false;
    const auto vowel = [](QChar c) { return QStringLiteral("aeiouy").contains(c); };
    if (vowel(after) || !vowel(next))
        return false;
    static const QStringList together = {QStringLiteral("ch"), QStringLiteral("ck"), QStringLiteral("gh"),
                                         QStringLiteral("ph"), QStringLiteral("sh"), QStringLiteral("th"),
                                         QStringLiteral("wh")};
    return vowel(before) || !together.contains(QString(before) + after);
}

// The text broken where it is too wide for `room`: a word wider than a line is broken inside,
// with a hyphen, about as late as the line lets it, and goes on on the next line. In
// a cell that wraps, the lines wrap between the words themselves; in one that does not, the
// text is also broken between words wherever a line would be too wide.
QString breakToFit(const QFont& font, const QString& text, double room, bool wraps)
{
    const QFontMetricsF metrics = measured(font);
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s.trimmed()) / kDotsPerPoint <= room; };
    const QString hyphen = QStringLiteral("-");
    // A line broken between words does not end in the blank after its last word.
    const auto ended = [](QString line) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        return line;
    };
    QStringList lines;
    for (const QString& given : text.split(QLatin1Char('\n'))) {
        QString current;
        for (const QString& piece : unbrokenPieces(given, true)) {
            if (!wraps && !current.isEmpty() && !fits(current + piece)) {
                lines << ended(current);
                current.clear();
            }
            // In a cell that wraps a piece is measured on its own: the line wraps before it
            // where it has to.
            qsizetype lineStart = wraps ? current.size() : 0;
            const auto fitsOnLine = [&](const QString& s) { return fits(current.mid(lineStart) + s); };
            if (fitsOnLine(piece)) {
                current += piece;
                continue;
            }
            QVector<qsizetype> ends;
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, piece);
            for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary())
                ends << to;
            qsizetype from = 0;
            while (!fitsOnLine(piece.mid(from))) {
                // As late as the line allows, but where a syllable may end and not leaving a
                // letter or two alone on the next line; else as late as the line allows.
                qsizetype latest = -1;
                qsizetype leaving = -1;
                qsizetype syllable = -1;
                for (const qsizetype end : std::as_const(ends)) {
                    if (end <= from)
                        continue;
                    if (latest >= 0 && !fitsOnLine(piece.mid(from, end - from) + hyphen))
                        break;
                    latest = end;
                    if (lettersIn(piece.mid(end)) < kLeastLettersBroken
                        || lettersIn(piece.mid(from, end - from)) < kLeastLettersBroken)
                        continue;
                    leaving = end;
                    if (syllableMayEnd(piece, end))
                        syllable = end;
                }
                const qsizetype at = syllable >= 0 ? syllable : leaving >= 0 ? leaving : latest;
                current += piece.mid(from, at - from) + hyphen;
                lines << current;
                current.clear();
                lineStart = 0;
                from = at;
            }
            current += piece.mid(from);
        }
        lines << (wraps ? current : ended(current));
    }
    return lines.join(QLatin1Char('\n'));
}

// No text prints smaller than this, the size of the smallest text a template draws.
constexpr double kSmallestPrinted = 4.5;

// Makes every word of a text item fit the width of the item's text area. The item's font is
// made as much smaller as its widest word needs, for all of its lines, but not below
// kSmallestPrinted (nor below the template's own size); what is still too wide there is
// broken inside (breakToFit), and the cell grows where the template lets it. A cell that the
// template marks so keeps its size and breaks its words at once. Gives the text to print.
QString fitWords(ReportPageItem* item, const QString& text, bool breakWords)
{
    if (text.trimmed().isEmpty())
        return text;
    const double room = item->textRect().width();
    // Most cells hold one line that fits whole, and then every word in it fits.
    if (!text.contains(QLatin1Char('\n'))
        && measured(item->font).horizontalAdvance(text.trimmed()) / kDotsPerPoint <= room)
        return text;
    const double widest = widestPiece(item->font, text, item->wrap);
    if (widest <= room)
        return text;
    if (!breakWords) {
        // Fonts are sized in whole dots: from the size the widths' ratio gives, a dot smaller
        // at a time until the widest word fits or the smallest size is reached.
        const double smallest = std::min(kSmallestPrinted, item->font.pointSizeF());
        QFont font = item->font;
        double size = std::max(smallest, font.pointSizeF() * room / widest);
        font.setPointSizeF(size);
        while (size > smallest && widestPiece(font, text, item->wrap) > room) {
            size = std::max(smallest, size - 1 / kDotsPerPoint);
            font.setPointSizeF(size);
        }
        item->font = font;
        if (widestPiece(font, text, item->wrap) <= room)
            return text;
    }
    return breakToFit(item->font, text, room, item->wrap);
}

struct Range {
    int first = 0;
    int last = -1; // inclusive; last < first: no records
};

} // namespace

// Lays out the bands of a report and its subreports in pages.
class ReportLayouter {
public:
    ReportLayouter(ReportDocument& doc, const Report& report, const DataSet& main,
                   const QMap<QString, const DataSet*>& subreports)
        : m_doc(doc), m_report(report), m_main(main), m_subreports(subreports)
    {
        const QSizeF size = report.pageLayout().fullRect(QPageLayout::Point).size();
        m_pageHeight = size.height();
        m_margin = report.margin();
        m_printDate =
            QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate::currentDate(), QStringLiteral("M/d/yyyy"));
    }

    bool run(QString* error)
    {
        m_error = error;
        m_mainPos = m_main.rows.isEmpty() ? -1 : 0;
        return startPage() && placeReport(m_main, 0, true) && finishPage();
    }

private:
    static Range groupRange(const DataSet& ds, int level, int pos)
    {
        auto same = [&](int a, int b) {
            for (int g = 0; g < level; ++g)
                if (orderValues(ds.groupValues[a][g], ds.groupValues[b][g]) != 0)
                    return false;
            return true;
        };
        Range r{pos, pos};
        while (r.first > 0 && same(r.first - 1, pos))
            --r.first;
        while (r.last + 1 < ds.rows.size() && same(r.last + 1, pos))
            ++r.last;
        return r;
    }

    double bodyBottom() const { return m_pageHeight - m_margin - m_footerHeight; }

    bool startPage()
    {
        m_doc.m_pages.append(ReportPage());
        m_y = m_margin;
        m_pageBreakPending = false;
        // The page footer's room is kept free below the body.
        m_footerHeight = 0;
        for (const ReportSection& s : m_report.sections())
            if (s.kind == SectionKind::PageFooter)
                m_footerHeight += s.height;
        if (!placePageSections(SectionKind::PageHeader, &m_y))
            return false;
        m_bodyTop = m_y;
        return true;
    }

    bool finishPage()
    {
        double y = bodyBottom();
        return placePageSections(SectionKind::PageFooter, &y);
    }

    // The page header or footer sections from `*y` down, moving `*y` below them. Their
    // fields show the record the main report is at.
    bool placePageSections(SectionKind kind, double* y)
    {
        for (const ReportSection& s : m_report.sections()) {
            if (s.kind != kind)
                continue;
            QVector<ReportPageItem> items;
            double height = 0;
            if (!buildBand(s, m_main, m_mainPos, {0, int(m_main.rows.size()) - 1}, &items, &height))
                return false;
            put(items, 0, *y);
            *y += height;
        }
        return true;
    }

    bool newPage() { return finishPage() && startPage(); }

    void put(const QVector<ReportPageItem>& items, double x, double y)
    {
        for (ReportPageItem item : items) {
            item.rect.translate(m_margin + x, y);
            m_doc.m_pages.last().items.append(item);
        }
    }

    bool placeKind(SectionKind kind, int group, const DataSet& ds, int pos, Range range, double x)
    {
        for (const ReportSection& s : ds.report->sections())
            if (s.kind == kind && s.group == group && !place(s, ds, pos, range, x))
                return false;
        return true;
    }

    bool place(const ReportSection& section, const DataSet& ds, int pos, Range range, double x)
    {
        QVector<ReportPageItem> items;
        double height = 0;
        if (!buildBand(section, ds, pos, range, &items, &height))
            return false;
        const bool pageHasBody = m_y > m_bodyTop + 0.01;
        if (pageHasBody && (m_pageBreakPending || section.newPageBefore || m_y + height > bodyBottom())) {
            if (!newPage())
                return false;
        }
        m_pageBreakPending = false;
        put(items, x, m_y);
        m_y += height;

        QVector<const ReportObject*> subreports;
        for (const ReportObject& o : section.objects)
            if (o.kind == SubreportObject)
                subreports.append(&o);
        std::stable_sort(subreports.begin(), subreports.end(),
                         [](const ReportObject* a, const ReportObject* b) { return a->rect.y() < b->rect.y(); });
        for (const ReportObject* o : std::as_const(subreports)) {
            const DataSet* sub = m_subreports.value(o->subreportName.toLower());
            if (!sub) {
                *m_error = QStringLiteral("The subreport %1 is not open.").arg(o->subreportName);
                return false;
            }
            if (!placeReport(*sub, x + o->rect.x(), false))
                return false;
        }
        if (section.newPageAfter)
            m_pageBreakPending = true;
        return true;
    }

    // The bands of a report or subreport: report header, then per record the group
    // footers and headers where a group value changes and the details, then the last
    // group footers and the report footer. `main` tracks the record the page header and
    // footer of the main report print with.
    bool placeReport(const DataSet& ds, double x, bool main)
    {
        const int n = int(ds.rows.size());
        const int levels = int(ds.report->groups().size());
        if (!placeKind(SectionKind::ReportHeader, 0, ds, n > 0 ? 0 : -1, {0, n - 1}, x))
            return false;
        for (int pos = 0; pos < n; ++pos) {
            if (main)
                m_mainPos = pos;
            int changed = pos == 0 ? 1 : levels + 1;
            for (int g = 1; pos > 0 && g <= levels && changed > levels; ++g)
                if (orderValues(ds.groupValues[pos][g - 1], ds.groupValues[pos - 1][g - 1]) != 0)
                    changed = g;
            if (pos > 0)
                for (int g = levels; g >= changed; --g)
                    if (!placeKind(SectionKind::GroupFooter, g, ds, pos - 1, groupRange(ds, g, pos - 1), x))
                        return false;
            for (int g = changed; g <= levels; ++g)
                if (!placeKind(SectionKind::GroupHeader, g, ds, pos, groupRange(ds, g, pos), x))
                    return false;
            if (!placeKind(SectionKind::Detail, 0, ds, pos, {pos, pos}, x))
                return false;
        }
        if (n > 0)
            for (int g = levels; g >= 1; --g)
                if (!placeKind(SectionKind::GroupFooter, g, ds, n - 1, groupRange(ds, g, n - 1), x))
                    return false;
        return placeKind(SectionKind::ReportFooter, 0, ds, n - 1, {0, n - 1}, x);
    }

    QFont fontOf(const ReportObject& o, const Report& report) const
    {
        QFont font(report.fontFamily());
        font.setPointSizeF(o.fontSize > 0 ? o.fontSize : report.fontSize());
        font.setBold(o.bold);
        font.setItalic(o.italic);
        // Without shaping no ligatures are drawn, so the text of a saved PDF file reads back
        // letter for letter ("Office", not an "ffi" glyph).
        font.setStyleStrategy(QFont::PreferNoShaping);
        return font;
    }

    bool total(const ReportObject& o, const DataSet& ds, Range range, FormulaValue* out)
    {
        const Formula& formula = ds.objectFormulas[&o];
        double sum = 0;
        int count = 0;
        for (int pos = range.first; pos <= range.last; ++pos) {
            FormulaValue v;
            QString message;
            if (!formula.evaluate(RowScope(ds, ds.record(pos)), &v, &message)) {
                *m_error = QStringLiteral("The total of \"%1\" fails: %2").arg(o.text, message);
                return false;
            }
            if (formula.isEmpty()) {
                ++count;
                continue;
            }
            if (v.isNull())
                continue;
            ++count;
            if (o.total == QLatin1String("sum")) {
                if (v.type() != FormulaValue::Type::Number) {
                    *m_error = QStringLiteral("The sum of \"%1\" needs numbers.").arg(o.text);
                    return false;
                }
                sum += v.toNumber();
            }
        }
        *out = FormulaValue::number(o.total == QLatin1String("sum") ? sum : count);
        return true;
    }

    // The picture a field prints its value with at print position `pos`: its format, unless
    // its format condition is false or nothing there.
    bool formatOf(const ReportObject& o, const DataSet& ds, int pos, QString* format)
    {
        const auto it = ds.formatConditions.constFind(&o);
        if (it == ds.formatConditions.constEnd()) {
            *format = o.format;
            return true;
        }
        FormulaValue holds;
        QString message;
        if (!it.value().evaluate(RowScope(ds, ds.record(pos)), &holds, &message)) {
            *m_error = QStringLiteral("The format condition of \"%1\" fails: %2").arg(o.text, message);
            return false;
        }
        if (!holds.isNull() && holds.type() != FormulaValue::Type::Boolean) {
            *m_error = QStringLiteral("The format condition of \"%1\" does not give true or false.").arg(o.text);
            return false;
        }
        *format = holds.toBool() ? o.format : QString();
        return true;
    }

    bool buildBand(const ReportSection& section, const DataSet& ds, int pos, Range range,
                   QVector<ReportPageItem>* items, double* height)
    {
        items->clear();
        QVector<QRectF> laidOut; // per item, its rectangle in the template
        double h = section.height;
        for (const ReportObject& o : section.objects) {
            ReportPageItem item;
            item.rect = o.rect;
            item.lineWidth = o.lineWidth;
            item.border = o.border;
            switch (o.kind) {
            case LineObject:
                item.type = ReportPageItem::Type::Line;
                break;
            case BoxObject:
                item.type = ReportPageItem::Type::Box;
                break;
            case SubreportObject:
                continue;
            case TextObject:
                item.text = o.text;
                break;
            case FieldObject:
                if (o.special == QLatin1String("PrintDate")) {
                    item.text = m_printDate;
                } else if (!o.special.isEmpty()) {
                    item.special = o.special;
                } else {
                    FormulaValue v;
                    if (!o.total.isEmpty()) {
                        if (!total(o, ds, range, &v))
                            return false;
                    } else {
                        QString message;
                        if (!ds.objectFormulas[&o].evaluate(RowScope(ds, ds.record(pos)), &v, &message)) {
                            *m_error = QStringLiteral("The field \"%1\" fails: %2").arg(o.text, message);
                            return false;
                        }
                    }
                    QString format;
                    if (!formatOf(o, ds, pos, &format))
                        return false;
                    item.text = v.display(format);
                }
                break;
            }
            if (item.type == ReportPageItem::Type::Text) {
                item.font = fontOf(o, *ds.report);
                item.align = o.align;
                item.wrap = o.canGrow;
                item.text = fitWords(&item, item.text, o.breakWords);
                if (o.canGrow && !item.text.isEmpty())
                    item.rect.setHeight(
                        std::max(o.rect.height(), wrappedHeight(item.font, item.textRect().width(), item.text)));
            }
            h = std::max(h, item.rect.bottom());
            items->append(item);
            laidOut.append(o.rect);
        }
        matchRowHeights(items, laidOut);
        *height = h;
        return true;
    }

    // The cells of a row (texts whose top and bottom are the same in the template) become as
    // tall as the tallest of them once one grew, so a bordered row keeps one border around all
    // its cells and the next row starts below it. Their texts stay where they were set.
    static void matchRowHeights(QVector<ReportPageItem>* items, const QVector<QRectF>& laidOut)
    {
        auto sameRow = [&](int a, int b) {
            return std::abs(laidOut[a].top() - laidOut[b].top()) < 0.01
                && std::abs(laidOut[a].bottom() - laidOut[b].bottom()) < 0.01;
        };
        const int n = int(items->size());
        QVector<double> bottoms(n);
        for (int i = 0; i < n; ++i) {
            bottoms[i] = (*items)[i].rect.bottom();
            if ((*items)[i].type != ReportPageItem::Type::Text)
                continue;
            for (int j = 0; j < n; ++j)
                if ((*items)[j].type == ReportPageItem::Type::Text && sameRow(i, j))
                    bottoms[i] = std::max(bottoms[i], (*items)[j].rect.bottom());
        }
        for (int i = 0; i < n; ++i) {
            ReportPageItem& item = (*items)[i];
            if (bottoms[i] > item.rect.bottom()) {
                item.textHeight = item.rect.height();
                item.rect.setBottom(bottoms[i]);
            }
        }
    }

    ReportDocument& m_doc;
    const Report& m_report;
    const DataSet& m_main;
    QMap<QString, const DataSet*> m_subreports;
    QString* m_error = nullptr;
    QString m_printDate;
    double m_pageHeight = 0;
    double m_margin = 0;
    double m_footerHeight = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    bool m_pageBreakPending = false;
    int m_mainPos = -1;
};

std::shared_ptr<ReportDocument> ReportDocument::build(Report& report, QString* error)
{
    QString message;
    ConnectionPool pool;
    DataSet main;
    if (!main.load(report, pool, &message)) {
        if (error)
            *error = message;
        return nullptr;
    }
    // Every subreport object is read once; its rows print wherever the object appears.
    std::map<QString, std::unique_ptr<DataSet>> loaded;
    QMap<QString, const DataSet*> subreports;
    for (const ReportSection& section : report.sections()) {
        for (const ReportObject& o : section.objects) {
            const QString key = o.subreportName.toLower();
            if (o.kind != SubreportObject || subreports.contains(key))
                continue;
            std::shared_ptr<Report> sub = report.openSubreport(o.subreportName, &message);
            auto ds = std::make_unique<DataSet>();
            if (!sub || !ds->load(*sub, pool, &message)) {
                if (error)
                    *error = message;
                return nullptr;
            }
            subreports.insert(key, ds.get());
            // The subreport objects stay alive with the report for the layout below.
            loaded.emplace(key, std::move(ds));
        }
    }
    auto doc = std::make_shared<ReportDocument>();
    doc->m_title = report.title().isEmpty() ? report.name() : report.title();
    doc->m_layout = report.pageLayout();
    ReportLayouter layouter(*doc, report, main, subreports);
    if (!layouter.run(&message)) {
        if (error)
            *error = message;
        return nullptr;
    }
    // The page numbers are known now: they too are made to fit.
    for (int page = 0; page < doc->pageCount(); ++page)
        for (ReportPageItem& item : doc->m_pages[page].items)
            if (!item.special.isEmpty())
                fitWords(&item, doc->resolve(item, page), false);
    return doc;
}

QRectF ReportPageItem::textRect() const
{
    // A little room inside a bordered cell keeps the text off its lines.
    constexpr double kCellPadding = 2;
    QRectF area = border ? rect.adjusted(kCellPadding, 0, -kCellPadding, 0) : rect;
    if (textHeight > 0)
        area.setHeight(textHeight);
    return area;
}

QString ReportDocument::resolve(const ReportPageItem& item, int pageIndex) const
{
    if (item.special == QLatin1String("PageNumber"))
        return QString::number(pageIndex + 1);
    if (item.special == QLatin1String("TotalPageCount"))
        return QString::number(pageCount());
    if (item.special == QLatin1String("PageNofM"))
        return QStringLiteral("Page %1 of %2").arg(pageIndex + 1).arg(pageCount());
    return item.text;
}

QStringList ReportDocument::pageTexts(int page) const
{
    QStringList texts;
    if (page < 0 || page >= m_pages.size())
        return texts;
    for (const ReportPageItem& item : m_pages[page].items)
        if (item.type == ReportPageItem::Type::Text)
            texts << resolve(item, page);
    return texts;
}

bool ReportDocument::paint(QPagedPaintDevice* device, QString* error, int fromPage, int toPage) const
{
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? pageCount() : std::min(toPage, pageCount());
    QPainter painter;
    if (!painter.begin(device)) {
        if (error)
            *error = QStringLiteral("The printer cannot be started.");
        return false;
    }
    const double kx = device->logicalDpiX() / 72.0;
    const double ky = device->logicalDpiY() / 72.0;
    auto scaled = [&](const QRectF& r) { return QRectF(r.x() * kx, r.y() * ky, r.width() * kx, r.height() * ky); };
    for (int page = first - 1; page < last; ++page) {
        if (page > first - 1 && !device->newPage()) {
            if (error)
                *error = QStringLiteral("The printer refused a new page.");
            return false;
        }
        for (const ReportPageItem& item : m_pages[page].items) {
            const QRectF r = scaled(item.rect);
            painter.setPen(QPen(Qt::black, std::max(1.0, item.lineWidth * kx)));
            painter.setBrush(Qt::NoBrush);
            switch (item.type) {
            case ReportPageItem::Type::Line:
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case ReportPageItem::Type::Box:
                painter.drawRect(r);
                break;
            case ReportPageItem::Type::Text: {
                if (item.border)
                    painter.drawRect(r);
                painter.setFont(item.font);
                int flags = item.wrap ? (Qt::TextWordWrap | Qt::AlignTop) : Qt::AlignVCenter;
                flags |= item.align == TextAlign::Center ? Qt::AlignHCenter
                    : item.align == TextAlign::Right     ? Qt::AlignRight
                                                         : Qt::AlignLeft;
                painter.drawText(scaled(item.textRect()), flags, resolve(item, page));
                break;
            }
            }
        }
    }
    return painter.end();
}

QString ReportDocument::cannotBePrinted(const QString& reason) const
{
    return QStringLiteral("\"%1\" cannot be printed.\n%2").arg(m_title, reason);
}

bool ReportDocument::writePdf(const QString& path, QString* error, int fromPage, int toPage) const
{
    WholeFile file(path);
    QString reason;
    bool written = file.open(&reason);
    if (written) {
        // The writer has put the whole file out once its painter has ended.
        QPdfWriter writer(file.device());
        writer.setPageLayout(m_layout);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Quazeni Data Validation System"));
        written = paint(&writer, &reason, fromPage, toPage);
    }
    written = written && file.commit(&reason);
    if (!written && error)
        *error = QStringLiteral("The file %1 cannot be written: %2").arg(path, reason);
    return written;
}

} // namespace qz
