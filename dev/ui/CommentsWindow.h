#pragma once

#include "base/ui/ShellForm.h"

class QPlainTextEdit;
class QPushButton;

namespace qz {

class UserInterface;

// U018, "QZ Data Element Validation Comments": the one comment on the data element
// validation of the database (tblValSummaryNotes, row '1'). Update stores the text as
// typed and shows it read back, Cancel goes back to the stored text, Exit closes without
// storing. A child window.
class CommentsWindow : public ShellForm {
public:
    explicit CommentsWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window as a child of the main window, or brings the open one forward.
    static CommentsWindow* open(UserInterface& ui);

    // Whether the text box holds a text other than the comment it last showed as stored.
    bool hasUnsavedChanges() const;

protected:
    void formLoad() override;

private:
    void updateClicked();
    void cancelClicked();
    // Shows the stored comment; when there is no comment row, says so only if `reportNoRow`.
    bool showStoredComment(bool reportNoRow);

    UserInterface& m_ui;
    QString mNoteId = QStringLiteral("1");
    QString m_storedText; // the comment as last read back

    // Controls, each followed by its object name.
    QPlainTextEdit* m_notes; // txtNotes
    QPushButton* m_update;   // cmdUpdate
    QPushButton* m_cancel;   // cmdCancel
    QPushButton* m_exit;     // cmdExit
};

} // namespace qz
