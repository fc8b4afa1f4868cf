#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qz {

// The heading of every pass/fail column of the sampled-record list.
inline const QString kPassFail = QStringLiteral("Pass/Fail");

// A statement of the sampling window with its bound values and the headings its columns
// are shown under (taken from the table of data elements, never from the names a back
// end reports).
struct SampleQuery {
    QString sql;
    QVariantList params;
    QStringList headings;

    bool isEmpty() const { return sql.isEmpty(); }
};

// The samples taken of a population, one row per sample type, from valsampleOne
// (population "1") or valsampleTwo ("2"): "TransAction Types", "Sample Types", "Sample
// Count" and the sample type code. Empty for any other population text.
SampleQuery SampleSummaryQuery(const QString& population);

// The sampled records of a population with each data element followed by its pass/fail
// column ("Pass/Fail"), in the database's order. Population 1: OBS, "WIB/Office",
// "Office/Case Mgr", the 77 elements (element 20 headed TransServicemembers), chk, of
// sample type 'C1' whatever `sampleType` is (158 columns); population 2: OBS, the five
// elements, SampleType, chk, of `sampleType` (13 columns).
SampleQuery SampleListQuery(const QString& population, const QString& sampleType);

// The error totals of a sample type: one row (none without records of the type) holding
// per totalled element the sum of its pass/fail column, headed as in the table of data
// elements: the failed marks; Null while none of the element's marks is set.
SampleQuery SampleTotalsQuery(const QString& population, const QString& sampleType);

// The number of records of `sampleType` in the population's sample whose review is
// complete (chk 'Yes'). False with the database's text when it cannot be read.
bool ReviewedCount(const QString& population, const QString& sampleType, int* count, QString* error);

// Marks every record of tblsample2, of any sample type, whose pass/fail columns are all
// set as reviewed (chk 'Yes'); none is ever set back. False with the database's text.
bool MarkReviewedOpenings(QString* error);

} // namespace qz
