/*
 * Builds the about window in two stages. The constructor creates the widgets and connects the
 * buttons; formLoad then sets size and place and decides whether the SysInfo button shows. The
 * path of the system information program is read from the settings both there and at the click.
 */
#include "app/ui/AboutWindow.h"

#include "app/ShellLinks.h"
#include "app/ui/Artwork.h"
#include "base/ProgramValues.h"
#include "base/ui/Forms.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz {

AboutWindow::AboutWindow(UserInterface& ui, QWidget* parent)
    : ShellForm(QStringLiteral("U009"), QStringLiteral("About"), parent), m_ui(ui)
{
    // The widgets get this window as parent, so Qt deletes them with it.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("Quazeni Data Validation System."), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto* version = new QLabel(QStringLiteral("Version 2.01"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    m_info = new QPushButton(QStringLiteral("SysInfo"), this);
    m_info->setObjectName(QStringLiteral("cmdInfo"));
    // Stays hidden until formLoad has checked that the program file is there.
    m_info->hide();

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(m_info);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(buttons);
    // Created on the window itself, this layout takes over the nested ones added below, which were
    // made without a parent.
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives spare height to the texts, so the line and the buttons stay at the
    // bottom.
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(bottom);

    SetFormButtons(this, ok, nullptr);
    connect(ok, &QPushButton::clicked, this, [this] { CloseForm(this); });
    // Nothing is captured: the path is read at the click, so a setting changed since loading takes
    // effect.
    connect(m_info, &QPushButton::clicked, this, [] {
        // Whether the program starts is its own affair; a failure is not reported.
        QProcess::startDetached(G().settings.sysInfoProgram, {});
    });
}

AboutWindow* AboutWindow::open(UserInterface& ui)
{
    // The name is the same one the constructor passes to ShellForm; change both together.
    return openOnce<AboutWindow>(QStringLiteral("U009"), ui);
}

void AboutWindow::formLoad()
{
    // Twips run 1440 to the inch, so this is about 3.86 by 2.26 inches. The size is set first
    // because centring depends on it.
    SetFormSizeTwips(this, 5565, 3255);
    CenterForm(this, &m_ui);
    // The file is checked at loading only; one that appears later does not bring the button up.
    m_info->setVisible(SysInfoProgramAvailable(G().settings.sysInfoProgram));
}

} // namespace qz
