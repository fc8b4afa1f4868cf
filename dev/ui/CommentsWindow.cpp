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

    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdUpdate = new QPushButton(QStringLiteral("Update"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(txtNotes, 1);
    layout->addLayout(buttons);

    connect(cmdUpdate, &QPushButton::clicked, this, &CommentsWindow::updateClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &CommentsWindow::cancelClicked);
    connect(cmdExit, &QPushButton::clicked, this, [this] { CloseForm(this); });

    showStoredComment(false);
}

CommentsWindow* CommentsWindow::open(UserInterface& ui)
{
    return openOnce<CommentsWindow>(QStringLiteral("U018"), ui);
}

void CommentsWindow::formLoad()
{
    SetFormSizeTwips(this, 8235, 5355);
    CenterForm(this, &m_ui);
}

bool CommentsWindow::showStoredComment(bool reportNoRow)
{
    QString text, error;
    switch (ReadValidationComment(mNoteId, &text, &error)) {
    case CommentRead::Read:
        txtNotes->setPlainText(text);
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
    if (!StoreValidationComment(mNoteId, txtNotes->toPlainText(), &error)) {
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
