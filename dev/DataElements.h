#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace qz {

// One data element of a sampled record: the sample table's column that holds the reported
// value and the heading of its error total (empty when the element is not totalled).
struct DataElement {
    QString column;
    QString heading;

    // The column of its review mark: 0 passed, 1 failed, Null not reviewed.
    QString passFailColumn() const { return column + QStringLiteral("P/F"); }
    bool totalled() const { return !heading.isEmpty(); }
};

// The data elements of a population in their fixed order: 77 of population 1 (job
// seekers), 5 of population 2 (job openings); none for any other population text. The
// windows, the totals and the summary take names and headings from here, never from the
// column names a back end reports (the server reports them in lower case).
const QVector<DataElement>& DataElements(const QString& population);

// The sample table of a population: "tblsample" followed by the population.
QString SampleTable(const QString& population);

// The worksheet label of element row `row` (0-based) of population 1: its number, ". "
// and its column name with "Refferd" and "Reffered" written "Referred"; element 20 is
// "Trans. Servicemembers".
QString WorksheetLabel(int row);

// A reported value as the sampling list and the worksheet show it: empty for Null,
// amounts with two decimals, anything else as it is.
QString ReportedValueText(const QVariant& value);

} // namespace qz
