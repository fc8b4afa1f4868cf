#pragma once

#include "base/ui/MaximisedForm.h"

#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qz {

class UserInterface;

// U010, "U010 - Data Validation Sampling.": the samples taken of the signed-in population
// (gPopType), and for a chosen sample the sampled records with the pass/fail state of each
// data element, the error totals per element and the number of records whose review is
// complete. A double click on a record opens its worksheet U015, which takes this window's
// place until it closes. A maximised child window; closing it marks the reviewed job
// openings.
class SamplingWindow : public MaximisedForm {
    Q_OBJECT

public:
    explicit SamplingWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window through ShowForm, or brings forward the one already open.
    static SamplingWindow* open(UserInterface& ui);

    // Fills the summary grid from the population's view and disables the Worksheet tab;
    // any population text but "1" and "2" changes nothing.
    void FillFormValSumm(const QString& population);
    // Fills the record list of a sample type, makes the Worksheet tab current, keeps the
    // sample type and fills the totals.
    void FillFormValDetail(const QString& sampleType);
    // Fills the error totals of a sample type and refreshes the reviewed count.
    void FillSampleTotals(const QString& sampleType);

    // The sample type of the summary grid's current row, empty when it has none.
    QString currentSummarySampleType() const;
    QString sampleType() const { return mSampleType; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseSummaryRow(int row);
    void openRecord(int row);
    void showWorkingText(int row);
    void refreshCounts();
    // Population 2: marks the fully reviewed records; an error is shown.
    void markReviewed();
    void refreshReviewedCount();

    UserInterface& m_ui;
    QString mSampleType;

    // Controls, each followed by its object name.
    QLabel* m_heading;           // Label1
    QTabWidget* m_tabs;          // SSTab1
    QTableWidget* m_summaryGrid; // grdsummary
    QLabel* m_sampleName;        // Label2
    QLabel* m_inspectedLabel;    // Label3
    QLabel* m_reviewedCount;     // Label4
    QTableWidget* m_recordList;  // ctList1
    QLabel* m_workingOn;         // lblWorkingOn
    QTableWidget* m_totalsGrid;  // grdsumm
    QPushButton* m_countsButton; // cmdcounts
    QPushButton* m_exit;         // cmdexit
    int m_lastTab = 0;
};

} // namespace qz
