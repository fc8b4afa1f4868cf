/*
 * Turns an XML template into a Report that can be loaded with data and laid out. Report::open
 * gives the opened file to a ReportReader, which goes through it once, forwards: the function for
 * an element starts on its start tag and, when it succeeds, leaves the reader on the matching end
 * tag, which the loops over sibling elements depend on. A false result passes up through the
 * callers, and the first message recorded is the one open hands out. Attributes must be taken
 * before an element's content is read, because the reader drops them when it moves on.
 */
#include "reports/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

namespace qz {

// Stores the logon without connecting. The connection is opened while the document is built, so
// loggedOn() being true means a server name was given, not that the data source accepted the
// login.
void ReportTable::setLogOnInfo(const QString& serverName, const QString& databaseName, const QString& userName,
                               const QString& pass)
{
    server = serverName;
    database = databaseName;
    user = userName;
    password = pass;
}

// Null handling is looked up on the report a data set was loaded from, so each subreport needs the
// setting too. One level is enough, since readBody refuses a subreport inside a subreport.
void Report::setConvertNullFieldToDefault(bool on)
{
    m_convertNulls = on;
    for (const auto& sub : std::as_const(m_subreports))
        sub->m_convertNulls = on;
}

std::shared_ptr<Report> Report::openSubreport(const QString& name, QString* error)
{
    // Keys are stored in lower case by readSubreport, so the lookup has to fold the name the same
    // way; the message keeps the caller's spelling.
    const auto it = m_subreports.constFind(name.toLower());
    if (it == m_subreports.constEnd()) {
        if (error)
            *error = QStringLiteral("The report %1 has no subreport named %2.").arg(m_name, name);
        return nullptr;
    }
    return it.value();
}

// Reads the XML of a template into a Report; stops at the first fault with its line.
class ReportReader {
public:
    ReportReader(QXmlStreamReader& xml, const QString& fileName) : m_xml(xml), m_file(fileName) {}

    bool readReport(Report& report)
    {
        // An empty or malformed file gives no start element at all and ends here too, with the
        // same message as a wrong root element.
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("report"))
            return fail(QStringLiteral("the file does not begin with a <report> element"));
        if (!checkAttributes({"title", "paper", "orientation", "margin", "font", "fontSize"}))
            return false;
        const auto a = m_xml.attributes();
        report.m_title = a.value(QLatin1String("title")).toString();
        // Letter stands when the attribute is absent; an unknown paper is refused instead of
        // falling back to it.
        QPageSize::PageSizeId paper = QPageSize::Letter;
        const QString paperName = a.value(QLatin1String("paper")).toString().toLower();
        if (paperName == QLatin1String("legal"))
            paper = QPageSize::Legal;
        else if (paperName == QLatin1String("a4"))
            paper = QPageSize::A4;
        else if (!paperName.isEmpty() && paperName != QLatin1String("letter"))
            return fail(QStringLiteral("the paper %1 is not known").arg(paperName));
        const QString orientation = a.value(QLatin1String("orientation")).toString().toLower();
        if (!orientation.isEmpty() && orientation != QLatin1String("portrait")
            && orientation != QLatin1String("landscape"))
            return fail(QStringLiteral("the orientation %1 is not known").arg(orientation));
        // The layout carries no margins of its own because the layouter works from the full page
        // and applies m_margin itself. The full page follows the orientation: Letter is 612 by 792
        // points upright and 792 by 612 in landscape.
        report.m_pageLayout =
            QPageLayout(QPageSize(paper),
                        orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // The current member values serve as fallbacks, so a template without these attributes
        // keeps the defaults of the class, a margin of 36 points and a 9 point font.
        if (!number(QStringLiteral("margin"), &report.m_margin, report.m_margin)
            || !number(QStringLiteral("fontSize"), &report.m_fontSize, report.m_fontSize))
            return false;
        if (a.hasAttribute(QLatin1String("font")))
            report.m_fontFamily = a.value(QLatin1String("font")).toString();
        if (!readBody(report, true))
            return false;
        // Subreports have no page or font attributes, so they take the main report's. This has to
        // follow readBody, which is what fills m_subreports.
        for (auto& sub : report.m_subreports) {
            sub->m_pageLayout = report.m_pageLayout;
            sub->m_margin = report.m_margin;
            sub->m_fontFamily = report.m_fontFamily;
            sub->m_fontSize = report.m_fontSize;
        }
        return true;
    }

    QString error() const { return m_error; }

private:
    // Records a message with the file and the line the reader has reached, and returns false so
    // that callers can return its result directly. Later calls keep the first message: a caller
    // further up that also reports a failure does not hide the cause.
    bool fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1, line %2: %3").arg(m_file, QString::number(m_xml.lineNumber()), message);
        return false;
    }

    // Refuses an attribute outside the list, so that a misspelt one is reported instead of being
    // ignored. Names are compared with case: fontsize fails where fontSize is allowed, although
    // many attribute values are read without regard to case.
    bool checkAttributes(std::initializer_list<const char*> allowed)
    {
        for (const QXmlStreamAttribute& attr : m_xml.attributes()) {
            bool known = false;
            for (const char* name : allowed)
                known = known || attr.name() == QLatin1String(name);
            if (!known)
                return fail(QStringLiteral("the attribute %1 is not known on <%2>")
                                .arg(attr.name().toString(), m_xml.name().toString()));
        }
        return true;
    }

    // Reads a numeric attribute of the current element. An absent or empty one gives the fallback
    // and counts as success; text such as "12pt" fails. The decimal sign is a point whatever the
    // user's locale, so a template reads the same on each machine.
    bool number(const QString& attribute, double* out, double fallback)
    {
        const auto value = m_xml.attributes().value(attribute);
        if (value.isEmpty()) {
            *out = fallback;
            return true;
        }
        bool ok = false;
        *out = value.toString().toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("%1=\"%2\" is not a number").arg(attribute, value.toString()));
        return true;
    }

    // Unlike number, this leaves the target untouched when the attribute is absent or empty, so
    // the default set in the structure stands.
    bool flag(const QString& attribute, bool* out)
    {
        const QString value = m_xml.attributes().value(attribute).toString().toLower();
        if (value.isEmpty())
            return true;
        if (value != QLatin1String("true") && value != QLatin1String("false"))
            return fail(QStringLiteral("%1=\"%2\" is neither true nor false").arg(attribute, value));
        *out = value == QLatin1String("true");
        return true;
    }

    // Reads the elements shared by a report and a subreport until the enclosing end tag. Order
    // matters for groups, which must come before the sections that name them. With topLevel false
    // a nested subreport element falls through to the unknown element message.
    bool readBody(Report& report, bool topLevel)
    {
        while (m_xml.readNextStartElement()) {
            const QString element = m_xml.name().toString();
            bool ok;
            if (element == QLatin1String("table"))
                ok = readTable(report);
            else if (element == QLatin1String("formula"))
                ok = readFormula(report);
            else if (element == QLatin1String("selection")) {
                ok = checkAttributes({});
                // A second selection element replaces the first. An empty formula selects every
                // record.
                report.m_selection = m_xml.readElementText().trimmed();
            } else if (element == QLatin1String("group"))
                ok = readGroup(report);
            else if (element == QLatin1String("section"))
                ok = readSection(report);
            else if (element == QLatin1String("subreport") && topLevel)
                ok = readSubreport(report);
            else
                ok = fail(QStringLiteral("the element <%1> is not known here").arg(element));
            if (!ok)
                return false;
        }
        // The loop ends in the same way at the closing tag and at broken XML, so the two are told
        // apart here. This also catches an element found inside a table, formula or selection,
        // where readElementText accepts text alone and raises an error in the reader.
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        // Loading a report takes its records from the first table without checking that there is
        // one, so this test must stay ahead of it.
        if (report.m_tables.isEmpty())
            return fail(QStringLiteral("the report %1 has no table").arg(report.m_name));
        return true;
    }

    bool readTable(Report& report)
    {
        if (!checkAttributes({"name"}))
            return false;
        ReportTable table;
        table.name = m_xml.attributes().value(QLatin1String("name")).toString().trimmed();
        if (table.name.isEmpty())
            return fail(QStringLiteral("a <table> has no name"));
        // An empty query is allowed: the table is then read whole, by its name.
        table.query = m_xml.readElementText().trimmed();
        report.m_tables.append(table);
        return true;
    }

    bool readFormula(Report& report)
    {
        if (!checkAttributes({"name"}))
            return false;
        FormulaField field;
        field.name = m_xml.attributes().value(QLatin1String("name")).toString().trimmed();
        if (field.name.isEmpty())
            return fail(QStringLiteral("a <formula> has no name"));
        field.text = m_xml.readElementText().trimmed();
        report.m_formulas.append(field);
        return true;
    }

    bool readGroup(Report& report)
    {
        if (!checkAttributes({"by", "sort"}))
            return false;
        ReportGroup group;
        group.condition = m_xml.attributes().value(QLatin1String("by")).toString();
        const QString sort = m_xml.attributes().value(QLatin1String("sort")).toString().toLower();
        if (!sort.isEmpty() && sort != QLatin1String("ascending") && sort != QLatin1String("none"))
            return fail(QStringLiteral("sort=\"%1\" is neither ascending nor none").arg(sort));
        group.sorted = sort != QLatin1String("none");
        // The position in this list is the group's level: the first group read is level 1, the
        // outermost, and the one sections refer to as group="1".
        report.m_groups.append(group);
        // Moves to the end tag. Without it the next step of the loop in readBody would meet this
        // element's own end and take it for the end of the report.
        m_xml.skipCurrentElement();
        return true;
    }

    bool readSection(Report& report)
    {
        if (!checkAttributes({"kind", "group", "height", "newPageBefore", "newPageAfter"}))
            return false;
        static const QMap<QString, SectionKind> kinds = {
            {QStringLiteral("reportheader"), SectionKind::ReportHeader},
            {QStringLiteral("pageheader"), SectionKind::PageHeader},
            {QStringLiteral("groupheader"), SectionKind::GroupHeader},
            {QStringLiteral("detail"), SectionKind::Detail},
            {QStringLiteral("groupfooter"), SectionKind::GroupFooter},
            {QStringLiteral("reportfooter"), SectionKind::ReportFooter},
            {QStringLiteral("pagefooter"), SectionKind::PageFooter},
        };
        ReportSection section;
        const QString kind = m_xml.attributes().value(QLatin1String("kind")).toString().toLower();
        // Tested before the lookup, since value() on a missing key would give the first
        // enumerator, a report header, and hide the mistake.
        if (!kinds.contains(kind))
            return fail(QStringLiteral("the section kind \"%1\" is not known").arg(kind));
        section.kind = kinds.value(kind);
        double group = 0;
        if (!number(QStringLiteral("group"), &group, 0) || !number(QStringLiteral("height"), &section.height, 0)
            || !flag(QStringLiteral("newPageBefore"), &section.newPageBefore)
            || !flag(QStringLiteral("newPageAfter"), &section.newPageAfter))
            return false;
        section.group = int(group);
        if (section.kind == SectionKind::GroupHeader || section.kind == SectionKind::GroupFooter) {
            // Checked against the groups read so far. With one group declared, group="1" passes
            // and group="2" fails; a header or footer without the attribute has level 0 and fails
            // as well.
            if (section.group < 1 || section.group > report.m_groups.size())
                return fail(QStringLiteral("group=\"%1\" names no <group> declared before it").arg(section.group));
        }
        // The section's own attributes are all read by now; from here on the reader's attributes
        // are those of the objects inside.
        while (m_xml.readNextStartElement()) {
            ReportObject object;
            if (!readObject(&object))
                return false;
            section.objects.append(object);
        }
        // As in readBody, broken XML ends the loop just as the closing tag does, and must not pass
        // for a complete section.
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        report.m_sections.append(section);
        return true;
    }

    bool readStyle(ReportObject* o)
    {
        const auto a = m_xml.attributes();
        const QString align = a.value(QLatin1String("align")).toString().toLower();
        if (align == QLatin1String("center"))
            o->align = TextAlign::Center;
        else if (align == QLatin1String("right"))
            o->align = TextAlign::Right;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            return fail(QStringLiteral("align=\"%1\" is not known").arg(align));
        // A font size of 0 stands for the report's size, which fontOf puts in when the text is
        // laid out.
        if (!number(QStringLiteral("fontSize"), &o->fontSize, 0) || !flag(QStringLiteral("bold"), &o->bold)
            || !flag(QStringLiteral("italic"), &o->italic) || !flag(QStringLiteral("border"), &o->border)
            || !flag(QStringLiteral("canGrow"), &o->canGrow) || !flag(QStringLiteral("breakWords"), &o->breakWords))
            return false;
        // Both flags must have been read before they can be compared, so this stays after the
        // calls above.
        if (o->breakWords && !o->canGrow)
            return fail(QStringLiteral(
                "breakWords=\"true\" needs canGrow=\"true\": a word broken inside goes on the next line"));
        return true;
    }

    // Absent attributes count as 0. A subreport object may not carry a height, so its rectangle
    // has none.
    bool readRect(ReportObject* o)
    {
        double x, y, w, h;
        if (!number(QStringLiteral("x"), &x, 0) || !number(QStringLiteral("y"), &y, 0)
            || !number(QStringLiteral("width"), &w, 0) || !number(QStringLiteral("height"), &h, 0))
            return false;
        o->rect = QRectF(x, y, w, h);
        return true;
    }

    // Reads one object of a section; the element name decides the kind and which attributes are
    // allowed. Checks and attribute reads come first in each branch, and the content or the skip
    // to the end tag comes last.
    bool readObject(ReportObject* o)
    {
        const QString element = m_xml.name().toString();
        const auto a = m_xml.attributes();
        if (element == QLatin1String("text")) {
            o->kind = TextObject;
            if (!checkAttributes({"x", "y", "width", "height", "fontSize", "bold", "italic", "align", "border",
                                  "canGrow", "breakWords"})
                || !readRect(o) || !readStyle(o))
                return false;
            // Kept as written, blanks included, whereas a field's formula is trimmed.
            o->text = m_xml.readElementText();
            return true;
        }
        if (element == QLatin1String("field")) {
            o->kind = FieldObject;
            if (!checkAttributes({"x", "y", "width", "height", "fontSize", "bold", "italic", "align", "border",
                                  "canGrow", "breakWords", "format", "formatIf", "total", "special"})
                || !readRect(o) || !readStyle(o))
                return false;
            o->format = a.value(QLatin1String("format")).toString();
            o->formatIf = a.value(QLatin1String("formatIf")).toString();
            // Folded to lower case because the layouter compares it with "sum" exactly.
            o->total = a.value(QLatin1String("total")).toString().toLower();
            if (!o->total.isEmpty() && o->total != QLatin1String("sum") && o->total != QLatin1String("count"))
                return fail(QStringLiteral("total=\"%1\" is neither sum nor count").arg(o->total));
            // Keeps its case and must match the list exactly, since the code that fills in page
            // numbers and the date compares the same spellings.
            o->special = a.value(QLatin1String("special")).toString();
            static const QStringList specials = {QStringLiteral("PageNumber"), QStringLiteral("TotalPageCount"),
                                                 QStringLiteral("PageNofM"), QStringLiteral("PrintDate")};
            if (!o->special.isEmpty() && !specials.contains(o->special))
                return fail(QStringLiteral("special=\"%1\" is not known").arg(o->special));
            o->text = m_xml.readElementText().trimmed();
            return true;
        }
        if (element == QLatin1String("line")) {
            o->kind = LineObject;
            double x1, y1, x2, y2;
            if (!checkAttributes({"x1", "y1", "x2", "y2", "width"}) || !number(QStringLiteral("x1"), &x1, 0)
                || !number(QStringLiteral("y1"), &y1, 0) || !number(QStringLiteral("x2"), &x2, 0)
                || !number(QStringLiteral("y2"), &y2, 0) || !number(QStringLiteral("width"), &o->lineWidth, 0.5))
                return false;
            // Built from two points, so a line drawn backwards keeps its ends: from (10, 20) to
            // (5, 20) the width is -5, and painting from top left to bottom right still runs
            // between the same points.
            o->rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
            m_xml.skipCurrentElement();
            return true;
        }
        if (element == QLatin1String("box")) {
            o->kind = BoxObject;
            double x, y, w, h;
            // The stroke is lineWidth here because width is the box's own; on a line element width
            // is the stroke. Both default to half a point.
            if (!checkAttributes({"x", "y", "width", "height", "lineWidth"}) || !number(QStringLiteral("x"), &x, 0)
                || !number(QStringLiteral("y"), &y, 0) || !number(QStringLiteral("width"), &w, 0)
                || !number(QStringLiteral("height"), &h, 0) || !number(QStringLiteral("lineWidth"), &o->lineWidth, 0.5))
                return false;
            o->rect = QRectF(x, y, w, h);
            m_xml.skipCurrentElement();
            return true;
        }
        if (element == QLatin1String("subreport")) {
            o->kind = SubreportObject;
            if (!checkAttributes({"x", "y", "width", "name"}) || !readRect(o))
                return false;
            // The name is not matched against the subreports here, as the definition may come
            // later in the file; openSubreport reports a missing one when the document is built.
            o->subreportName = a.value(QLatin1String("name")).toString().trimmed();
            if (o->subreportName.isEmpty())
                return fail(QStringLiteral("a subreport object has no name"));
            m_xml.skipCurrentElement();
            return true;
        }
        return fail(QStringLiteral("the object <%1> is not known").arg(element));
    }

    bool readSubreport(Report& report)
    {
        if (!checkAttributes({"name"}))
            return false;
        auto sub = std::make_shared<Report>();
        sub->m_isSubreport = true;
        // Set before the body is read, because the message for a report without a table quotes it.
        sub->m_name = m_xml.attributes().value(QLatin1String("name")).toString().trimmed();
        if (sub->m_name.isEmpty())
            return fail(QStringLiteral("a <subreport> has no name"));
        // Compared in lower case, so "Totals" and "totals" clash. Inserting the second would
        // replace the first without a word.
        if (report.m_subreports.contains(sub->m_name.toLower()))
            return fail(QStringLiteral("the subreport %1 is defined twice").arg(sub->m_name));
        if (!readBody(*sub, false))
            return false;
        report.m_subreports.insert(sub->m_name.toLower(), sub);
        return true;
    }

    QXmlStreamReader& m_xml;
    QString m_file;
    QString m_error;
};

// Opens and reads a template, giving back a report only when the whole file was valid; one filled
// in part is dropped with its pointer. The error argument may be null.
std::shared_ptr<Report> Report::open(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The report file %1 cannot be opened: %2").arg(path, file.errorString());
        return nullptr;
    }
    auto report = std::make_shared<Report>();
    // Cuts off the last suffix alone: "R003.a.rpt" gives "R003.a". The name also stands in for an
    // empty title when the document is built.
    report->m_name = QFileInfo(path).completeBaseName();
    QXmlStreamReader xml(&file);
    ReportReader reader(xml, QFileInfo(path).fileName());
    if (!reader.readReport(*report)) {
        if (error)
            *error = QStringLiteral("The report file is not valid: ") + reader.error();
        return nullptr;
    }
    return report;
}

} // namespace qz
