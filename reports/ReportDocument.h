#pragma once

#include "reports/Report.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

class QPagedPaintDevice;

namespace qz {

// One thing drawn on a page, in points from the page's top left corner.
struct ReportPageItem {
    enum class Type { Text, Line, Box };
    Type type = Type::Text;
    QRectF rect;
    QString text;
    QString special; // TotalPageCount and PageNofM are filled in when the page is painted
    QFont font;
    TextAlign align = TextAlign::Left;
    bool wrap = false;
    bool border = false;
    double lineWidth = 0.5;
    // A cell made as tall as its row: the height of its text from the top of rect (0: all of rect).
    double textHeight = 0;

    // The area the text is drawn in, in points: the rectangle less the room kept inside a
    // bordered cell, and only textHeight tall when that is set.
    QRectF textRect() const;
};

struct ReportPage {
    QVector<ReportPageItem> items;
};

// A report filled from the database and laid out in pages, ready to be painted on any
// paged device (a printer, a PDF file, the viewer). It holds no database connection.
class ReportDocument {
public:
    // Reads the rows of every table of the report and of its subreport objects through the
    // data sources they are logged on to, selects and groups them and lays out the pages.
    // The subreports printed are the report's own objects (Report::openSubreport), so what
    // a caller set on them applies. Null with a message on any failure: a table not logged
    // on or whose data source refuses the logon, a query the database refuses, a formula
    // that does not parse or names an unknown field, a value of the wrong type.
    static std::shared_ptr<ReportDocument> build(Report& report, QString* error);

    QString title() const { return m_title; }
    QPageLayout pageLayout() const { return m_layout; }
    int pageCount() const { return int(m_pages.size()); }
    const QVector<ReportPage>& pages() const { return m_pages; }

    // The texts of one page (0-based) in drawing order, page numbers filled in.
    QStringList pageTexts(int page) const;

    // Paints pages `fromPage` to `toPage` (1-based; 0 = to the last) on a device whose
    // painting origin is the paper's top left corner. False with a message when the
    // device cannot be painted on.
    bool paint(QPagedPaintDevice* device, QString* error, int fromPage = 1, int toPage = 0) const;

    // Writes pages `fromPage` to `toPage` (as for paint) into a PDF file, whole or not at all
    // (WholeFile): on failure a file of that name stays as it was, and the message names the
    // file and the reason.
    bool writePdf(const QString& path, QString* error, int fromPage = 1, int toPage = 0) const;

    // What the user reads when the report could not be printed for `reason`: its title and
    // that it cannot be printed, then the reason.
    QString cannotBePrinted(const QString& reason) const;

private:
    friend class ReportLayouter;
    QString resolve(const ReportPageItem& item, int pageIndex) const;

    QString m_title;
    QPageLayout m_layout;
    QVector<ReportPage> m_pages;
};

} // namespace qz
