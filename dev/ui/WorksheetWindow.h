#pragma once

#include "base/ui/MaximisedForm.h"
#include "dev/WorksheetRecord.h"

#include <QString>
#include <QVector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qz {

class UserInterface;

// U015, "U015 - Data Validation Sampling.": the worksheet of one sampled job seeker, the
// record of tblsample1 with the SSN gWorksheetSsn and the OBS gWorksheetObs. Shows the
// record's OBS, SSN, office and case manager and its 77 data elements on four tabs, each
// with its reported value and a Pass and a Fail box that exclude each other (rows without
// a value are disabled). Save and Exit stores the marks changed in this window and the
// review-complete mark in one piece and shows the marks as stored; Print previews the
// record's worksheet report. The worksheet takes the place
// of the sampling window U010: opening it closes U010, closing it opens U010 afresh (after
// Exit Without Saving with the records of its first sample listed). A maximised child window.
class WorksheetWindow : public MaximisedForm {
    Q_OBJECT

public:
    explicit WorksheetWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Stores the OBS and SSN in gWorksheetObs and gWorksheetSsn and opens the worksheet,
    // replacing one already open.
    static WorksheetWindow* open(UserInterface& ui, const QString& obs, const QString& ssn);

    // Whether a box shows another mark than the record's stored one.
    bool hasUnsavedChanges() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void showStoredMarks();
    void saveAndExit();
    void print();
    void leave();
    QVector<ElementMark> marks() const;
    QWidget* elementTab(int firstRow, int lastRow);

    UserInterface& m_ui;
    WorksheetRecord m_record;

    // Controls, each followed by its object name.
    QLineEdit* m_obs;                     // Text1
    QLineEdit* m_ssn;                     // Text2
    QLineEdit* m_office;                  // Text5
    QLineEdit* m_caseMgr;                 // Text6
    QTabWidget* m_tabs;                   // SSTab1
    QVector<QLabel*> m_elementNames;      // Label1
    QVector<QLineEdit*> m_reportedValues; // Text3
    QVector<QCheckBox*> m_passBoxes;      // Check1
    QVector<QCheckBox*> m_failBoxes;      // Check2
    QPushButton* m_save;                  // cmdSave
    QPushButton* m_print;                 // cmdPrint
    QPushButton* m_exit;                  // cmdExit
    bool m_refillSampling = false;
};

} // namespace qz
