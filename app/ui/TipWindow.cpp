/*
 * Shows tips one at a time from a file in the program folder, with a check box that stores whether
 * tips appear at start-up. formLoad sets the starting state and loads the file; a successful load
 * shows a tip through ShowNextTip, the same path the Next Tip button takes. The tip position lives
 * in m_tips, and the label only mirrors its current text.
 */
#include "app/ui/TipWindow.h"

#include "app/ShowTipsSetting.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz {

TipWindow::TipWindow(UserInterface& ui, QWidget* parent)
    : ShellForm(QStringLiteral("U014"), QStringLiteral("Tip of the Day"), parent), m_ui(ui)
{
    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("picTip"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setAutoFillBackground(true);
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture->setPalette(white);

    auto* heading = new QLabel(QStringLiteral("Did you know..."), picture);
    heading->setObjectName(QStringLiteral("lblDidYouKnow"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    heading->setFont(bold);

    m_tipText = new QLabel(picture);
    m_tipText->setObjectName(QStringLiteral("lblTipText"));
    m_tipText->setTextFormat(Qt::PlainText);
    m_tipText->setWordWrap(true);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addWidget(heading);
    pictureLayout->addWidget(m_tipText, 1);

    m_showTips = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    m_showTips->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    m_next = new QPushButton(QStringLiteral("&Next Tip"), this);
    m_next->setObjectName(QStringLiteral("cmdNextTip"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_close);
    buttons->addWidget(m_next);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_showTips);

    SetFormButtons(this, m_close, m_close);
    connect(m_showTips, &QCheckBox::toggled, this, [this](bool on) { onShowTipsToggled(on); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowNextTip(); });
    connect(m_close, &QPushButton::clicked, this, [this] { CloseForm(this); });
}

TipWindow* TipWindow::open(UserInterface& ui)
{
    return openOnce<TipWindow>(QStringLiteral("U014"), ui);
}

void TipWindow::formLoad()
{
    // Set before LoadTips, because a successful load asks for a tip at once.
    m_tips.mNextTip = 1;
    // A new check box is unchecked, so this emits toggled and runs onShowTipsToggled: loading the
    // window also ticks the menu item and stores the setting as on.
    m_showTips->setChecked(true);
    // Centred at the design size, then grown to the right and downwards.
    SetFormSizeTwips(this, 6405, 5235);
    CenterForm(this, &m_ui);
    // Adds 120 twips of width and 405 of height after the centring, so the final window is not
    // centred exactly.
    SetFormSizeTwips(this, 6525, 5640);
    if (!LoadTips(QDir(G().programFolder).filePath(TipsFileName())))
        m_tipText->setText(MissingTipsFileText());
}

bool TipWindow::LoadTips(const QString& fileName)
{
    // On false no tip is shown and the label is left to the caller, which puts the missing-file
    // text there.
    if (!m_tips.load(m_ui, fileName))
        return false;
    ShowNextTip();
    return true;
}

void TipWindow::ShowNextTip()
{
    m_tips.showNextTip();
    DisplayCurrentTip();
    m_ui.restoreIdle();
}

void TipWindow::DisplayCurrentTip()
{
    // Without a current tip the label keeps its previous text.
    if (const std::optional<QString> text = m_tips.currentTipText())
        m_tipText->setText(*text);
}

void TipWindow::onShowTipsToggled(bool checked)
{
    // The menu item is updated before the setting is stored, so it matches the check box even when
    // storing fails and the error is shown.
    m_ui.setMenuChecked(QStringLiteral("mnuFile(12)"), checked);
    const ExecResult r = StoreShowTips(checked);
    if (!r)
        m_ui.showMessage(r.error, MessageIcon::Exclamation);
}

} // namespace qz
