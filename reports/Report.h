#pragma once

#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

namespace qz {

// One database table of a report: the rows of its query, read through an ODBC data source
// once the table has been logged on.
struct ReportTable {
    QString name;  // the name formulas use: {name.column}
    QString query; // SELECT text; empty reads the whole table of that name

    // Logon: data source name, database name (unused by ODBC data sources), user, password.
    void setLogOnInfo(const QString& server, const QString& database, const QString& user, const QString& password);
    bool loggedOn() const { return !server.isEmpty(); }
    QString server;
    QString database;
    QString user;
    QString password;
};

// A formula field of a report, {@name}, with its formula text.
struct FormulaField {
    QString name;
    QString text;
    // The braced name: "{@" name "}".
    QString formulaFieldName() const { return QStringLiteral("{@") + name + QLatin1Char('}'); }
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

// Kinds of the objects of a section; 5 is a subreport.
enum ReportObjectKind : int {
    FieldObject = 1,
    TextObject = 2,
    LineObject = 3,
    BoxObject = 4,
    SubreportObject = 5,
};

enum class TextAlign { Left, Center, Right };

// One object of a section, placed in points (1/72 inch) from the section's top left corner.
struct ReportObject {
    int kind = TextObject;
    QRectF rect;      // lines: from the top left to the bottom right corner
    QString text;     // text object: the text; field object: the formula
    QString special;  // field object: PageNumber, TotalPageCount, PageNofM, PrintDate
    QString total;    // field object: sum or count of the formula over the group
    QString format;   // field object: number or date picture (FormulaValue::display)
    QString formatIf; // field object: formula; the format applies where it is true (empty: always)
    QString subreportName;
    double fontSize = 0; // 0: the report's size
    bool bold = false;
    bool italic = false;
    bool canGrow = false; // wraps within its width and makes the section taller
    // A word wider than the text area is broken inside with a hyphen (onto the next line of
    // a cell that grows) at the cell's own size, instead of first being printed smaller.
    bool breakWords = false;
    bool border = false;
    double lineWidth = 0.5;
    TextAlign align = TextAlign::Left;
};

struct ReportSection {
    SectionKind kind = SectionKind::Detail;
    int group = 0; // group header and footer: the group's level, from 1
    double height = 0;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QVector<ReportObject> objects;
};

struct ReportGroup {
    QString condition;  // formula whose value groups the records
    bool sorted = true; // ascending by the value; false keeps the order of the rows
};

// A report template: its tables, formula fields, record selection formula, groups,
// sections and subreports, as read from a NAME.rpt file (XML). A report opened from a
// file owns its subreports; openSubreport hands out the same subreport object each time, so
// what the caller sets on it is what gets printed.
//
// File format:
//   <report title="" paper="Letter|Legal|A4" orientation="portrait|landscape"
//           margin="36" font="DejaVu Sans" fontSize="9">
//     <table name="T">SELECT ...</table>          first table: the records of the report;
//                                                 each further table: its first row only
//     <formula name="WSID">{T.WSId}</formula>
//     <selection>{T.x} = 1</selection>
//     <group by="{T.rpt}" sort="ascending|none"/> outermost first
//     <section kind="reportHeader|pageHeader|groupHeader|detail|groupFooter|reportFooter|pageFooter"
//              group="1" height="20" newPageBefore="true" newPageAfter="true">
//       <text x y width height fontSize bold italic align border canGrow breakWords>Text</text>
//       <field x y width height ... canGrow format formatIf="{T.kind} = 'rate'" total="sum|count"
//              special="PageNumber|TotalPageCount|PageNofM|PrintDate">{T.col}</field>
//       <line x1 y1 x2 y2 width/>   <box x y width height width/>
//       <subreport x y width name="S"/>  prints the subreport below the section's objects
//     </section>
//     <subreport name="S"> table, formula, selection, group and section elements </subreport>
//   </report>
// No word is cut by its cell: a word wider than the cell's text area prints in a smaller size
// of its font (every line of the cell in that size), but never smaller than 4.5 points, the
// smallest size a template draws; a word too wide even there breaks inside with a hyphen onto
// the next line, and a line that does not wrap breaks between its words. A cell marked
// breakWords="true" (which needs canGrow="true") breaks its words at its own size.
class Report {
public:
    // Reads a template file; null with a message (naming the line) when it cannot be read.
    static std::shared_ptr<Report> open(const QString& path, QString* error);

    QString name() const { return m_name; }
    QString title() const { return m_title; }
    bool isSubreport() const { return m_isSubreport; }
    QPageLayout pageLayout() const { return m_pageLayout; }
    double margin() const { return m_margin; }
    QString fontFamily() const { return m_fontFamily; }
    double fontSize() const { return m_fontSize; }

    QVector<ReportTable>& tables() { return m_tables; }
    const QVector<ReportTable>& tables() const { return m_tables; }

    QString recordSelectionFormula() const { return m_selection; }
    void setRecordSelectionFormula(const QString& formula) { m_selection = formula; }

    QVector<FormulaField>& formulaFields() { return m_formulas; }
    const QVector<FormulaField>& formulaFields() const { return m_formulas; }

    const QVector<ReportGroup>& groups() const { return m_groups; }
    const QVector<ReportSection>& sections() const { return m_sections; }

    // Printing option: a null field reads as the empty text or 0 (dates stay empty), so
    // that formulas on fields the database left empty still compare and join.
    bool convertNullFieldToDefault() const { return m_convertNulls; }
    void setConvertNullFieldToDefault(bool on);

    // The subreport of that name (compared without regard to case); null with a message
    // when the template has none.
    std::shared_ptr<Report> openSubreport(const QString& name, QString* error);

private:
    friend class ReportReader;
    QString m_name;
    QString m_title;
    bool m_isSubreport = false;
    QPageLayout m_pageLayout;
    double m_margin = 36;
    QString m_fontFamily = QStringLiteral("DejaVu Sans");
    double m_fontSize = 9;
    QVector<ReportTable> m_tables;
    QString m_selection;
    QVector<FormulaField> m_formulas;
    QVector<ReportGroup> m_groups;
    QVector<ReportSection> m_sections;
    bool m_convertNulls = false;
    QMap<QString, std::shared_ptr<Report>> m_subreports; // key: lower-case name
};

} // namespace qz
