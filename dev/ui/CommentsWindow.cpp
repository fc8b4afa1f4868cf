/*
 * Shows one stored comment in a text box, writes it back on Update and rereads it on Cancel. Text
 * reaches the box through showStoredComment, which also records in m_storedText what the box then
 * holds; hasUnsavedChanges compares the two. Construction, Update and Cancel share that one read,
 * so a successful Update ends with the database's text on screen.
 */
#include "dev/ui/CommentsWindow.h"

#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "dev/ValidationComments.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz {

CommentsWindow::CommentsWindow(UserInterface& ui, QWidget* parent)
    : ShellForm(QStringLiteral("U018"), QStringLiteral("QZ Data Element Validation Comments"), parent), m_ui(ui)
{
    auto* heading = new QLabel(QStringLiteral(" Comments"), this);
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setBold(true);
    font.setUnderline(true);
    heading->setFont(font);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtNotes"));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setObjectName(QStringLiteral("cmdUpdate"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_exit);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_notes, 1);
    layout->addLayout(buttons);

    connect(m_update, &QPushButton::clicked, this, &CommentsWindow::updateClicked);
    connect(m_cancel, &QPushButton::clicked, this, &CommentsWindow::cancelClicked);
    connect(m_exit, &QPushButton::clicked, this, [this] { CloseForm(this); });

    // The read needs m_notes to exist, so it comes last. A missing row is not reported on opening,
    // but is after Update or Cancel.
    showStoredComment(false);
}

CommentsWindow* CommentsWindow::open(UserInterface& ui)
{
    return openOnce<CommentsWindow>(QStringLiteral("U018"), ui);
}

bool CommentsWindow::hasUnsavedChanges() const
{
    return m_notes->toPlainText() != m_storedText;
}

void CommentsWindow::formLoad()
{
    // A twip is 1/1440 inch: at 96 dots per inch, 8235 by 5355 twips make 549 by 357 pixels.
    SetFormSizeTwips(this, 8235, 5355);
    CenterForm(this, &m_ui);
}

bool CommentsWindow::showStoredComment(bool reportNoRow)
{
    QString text, error;
    switch (ReadValidationComment(mNoteId, &text, &error)) {
    case CommentRead::Read:
        m_notes->setPlainText(text);
        // Taken from the box, not from `text`: the editor normalises line ends, so a stored CR LF
        // would otherwise count as an unsaved change at once.
        m_storedText = m_notes->toPlainText();
        return true;
    case CommentRead::NoRow:
        if (reportNoRow)
            m_ui.showMessage(NoCommentRowText(), MessageIcon::Exclamation);
        return false;
    case CommentRead::Failed:
        m_ui.showMessage(error, MessageIcon::Exclamation);
        return false;
    }
    return false;
}

void CommentsWindow::updateClicked()
{
    QString error;
    // A refused store returns before the reread, which would replace the typed text; the user can
    // try again.
    if (!StoreValidationComment(mNoteId, m_notes->toPlainText(), &error)) {
        m_ui.showMessage(error, MessageIcon::Exclamation);
        return;
    }
    showStoredComment(true);
}

void CommentsWindow::cancelClicked()
{
    showStoredComment(true);
}

} // namespace qz
