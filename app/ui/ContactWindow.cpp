/*
 * Shows the contact settings as labels and opens the mail and web addresses on a click. The
 * constructor copies the settings into the labels; a click on a LinkLabel calls back into the
 * window, which reads the label's text, has it made into a URL and gives that to the desktop. The
 * labels' text is thus both what the user sees and what is opened.
 */
#include "app/ui/ContactWindow.h"

#include "app/ShellLinks.h"
#include "app/ui/Artwork.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace qz {

namespace {

// A label that acts on a click, shown as a link: blue and underlined.
class LinkLabel : public QLabel {
public:
    // The callback is called without a test for being empty, so a callable one must be passed.
    LinkLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        // Plain text keeps characters such as "<" in a configured address from being read as
        // markup.
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        setPalette(p);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acting on the release lets the user drag off the label to cancel: a release outside its
        // area does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        // The base class runs after the callback, so the callback must not delete the label.
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// The picture gets no object name, unlike the texts and links; the parent owns it.
QLabel* pictureLabel(ContactPicture which, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(ContactPicturePixmap(which, 20));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

QLabel* textLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Lets the user mark the address or a number with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ContactWindow::ContactWindow(UserInterface& ui, QWidget* parent)
    : ShellForm(QStringLiteral("U008"), QStringLiteral("Contact Us."), parent), m_ui(ui)
{
    // The texts are taken over once, here. A setting changed while the window is open shows only
    // when the window is built again.
    const Settings& s = G().settings;

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraContact"));
    auto* grid = new QGridLayout(frame);
    auto* company = textLabel(QStringLiteral("lblCompany"), s.contactCompany, frame);
    QFont bold = company->font();
    bold.setBold(true);
    company->setFont(bold);
    // The company has no picture, so column 0 stays empty in this row and the name lines up with
    // the texts below.
    grid->addWidget(company, 0, 1);
    grid->addWidget(pictureLabel(ContactPicture::Address, frame), 1, 0);
    grid->addWidget(textLabel(QStringLiteral("lblAddress"), s.contactAddress, frame), 1, 1);
    grid->addWidget(pictureLabel(ContactPicture::Phone, frame), 2, 0);
    grid->addWidget(textLabel(QStringLiteral("lblPhone"), QStringLiteral("Phone: ") + s.contactPhone, frame), 2, 1);
    grid->addWidget(pictureLabel(ContactPicture::Fax, frame), 3, 0);
    grid->addWidget(textLabel(QStringLiteral("lblFax"), QStringLiteral("Fax: ") + s.contactFax, frame), 3, 1);
    grid->addWidget(pictureLabel(ContactPicture::Mail, frame), 4, 0);
    // The callback may hold this window's pointer because the label sits inside the window and is
    // deleted with it.
    m_mail = new LinkLabel(
        s.contactEmail, [this] { openMailLink(); }, frame);
    m_mail->setObjectName(QStringLiteral("lblMailLink"));
    grid->addWidget(m_mail, 4, 1);
    grid->addWidget(pictureLabel(ContactPicture::Web, frame), 5, 0);
    m_web = new LinkLabel(
        s.contactWeb, [this] { openWebLink(); }, frame);
    m_web->setObjectName(QStringLiteral("lblweblink"));
    grid->addWidget(m_web, 5, 1);
    grid->setColumnStretch(1, 1);
    // Row 6 holds nothing; it takes the spare height, so rows 0 to 5 stay together at the top.
    grid->setRowStretch(6, 1);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, [this] { CloseForm(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    SetFormButtons(this, ok, nullptr);
}

ContactWindow* ContactWindow::open(UserInterface& ui)
{
    // The constructor passes the same name to ShellForm; change both together.
    return openOnce<ContactWindow>(QStringLiteral("U008"), ui);
}

void ContactWindow::formLoad()
{
    // At 1440 twips to the inch this is about 3.9 by 3.76 inches; centring follows because it
    // depends on the size.
    SetFormSizeTwips(this, 5625, 5415);
    CenterForm(this, &m_ui);
}

// Uses the label's text as the address, so the label must go on holding the bare address without a
// prefix such as "Phone: ".
void ContactWindow::openMailLink()
{
    // What the mail program does with it is its own affair; nothing is shown here.
    QDesktopServices::openUrl(SupportMailUrl(m_mail->text()));
}

void ContactWindow::openWebLink()
{
    // The label shows the address as configured; a missing scheme is added only for the URL.
    QDesktopServices::openUrl(SupportWebUrl(m_web->text()));
}

} // namespace qz
