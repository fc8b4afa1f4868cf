#include "signin/ui/CalendarWindow.h"

#include "base/UserInterface.h"
#include "signin/DateText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QSpinBox>
#include <QToolButton>

namespace qz {

CalendarWindow::CalendarWindow(QString& exchange, UserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_exchange(exchange)
{
    setObjectName(QStringLiteral("U004"));
    setWindowTitle(QStringLiteral("U004 - Calendar"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(274, 216); // 4110 x 3240 twips

    m_calSelect = new QCalendarWidget(this);
    m_calSelect->setObjectName(QStringLiteral("calSelect"));
    m_calSelect->setGeometry(0, 0, 273, 209); // 4095 x 3135 twips
    // Typed digits would open the calendar's own date editor, which the keys below bypass.
    m_calSelect->setDateEditEnabled(false);

    // The navigation bar picks the month from a list and takes a typed year; the date shown
    // follows the month and year picked there (and the bar's arrows), keeping its day where
    // the month has it.
    m_yearEdit = m_calSelect->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    if (auto* month = m_calSelect->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
        month->setToolTip(QStringLiteral("Choose the month"));
    if (auto* year = m_calSelect->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
        year->setToolTip(QStringLiteral("Click to type the year"));
    connect(m_calSelect, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate shown = m_calSelect->selectedDate();
        if (shown.year() == year && shown.month() == month)
            return;
        const int days = QDate(year, month, 1).daysInMonth();
        m_calSelect->setSelectedDate(QDate(year, month, qMin(shown.day(), days)));
    });

    // The window sees every key before the calendar does.
    installEventFilter(this);
    m_calSelect->installEventFilter(this);
    for (QWidget* child : m_calSelect->findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(m_calSelect, &QCalendarWidget::clicked, this, [this] { accept(); });

    const QDate start = ParseDateText(m_exchange);
    if (start.isValid())
        m_calSelect->setSelectedDate(start);
    else
        ui.showMessage(QStringLiteral("'%1' is not a valid date.").arg(m_exchange), MessageIcon::Exclamation);
}

void CalendarWindow::done(int result)
{
    m_exchange = ShortDateText(m_calSelect->selectedDate());
    QDialog::done(result);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool inYearEdit = m_yearEdit && (watched == m_yearEdit || watched->parent() == m_yearEdit);
    if (inYearEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter ends the typed year. The year box would pass the key on, and the window
        // would take it for its own Enter and close.
        static_cast<QObject*>(m_yearEdit)->event(event);
        key->accept();
        return true;
    }
    return handleKey(key) || QDialog::eventFilter(watched, event);
}

bool CalendarWindow::handleKey(const QKeyEvent* key)
{
    // While the year is typed or the month list is open, every key is theirs: Enter ends the
    // year, Esc takes it back, the arrows step through the list.
    if (QApplication::activePopupWidget() || (m_yearEdit && m_yearEdit->isVisible() && focusWidget() == m_yearEdit))
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const QDate shown = m_calSelect->selectedDate();
    auto show = [this](const QDate& date) { m_calSelect->setSelectedDate(date); };

    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return false;
    }

    // The moving keys are the window's alone, so the calendar adds no move of its own; with
    // modifiers other than those listed they do nothing.
    const bool none = mods == Qt::NoModifier;
    const bool shiftOnly = mods == Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Left:
        if (none)
            show(shown.addDays(-1));
        break;
    case Qt::Key_Right:
        if (none)
            show(shown.addDays(1));
        break;
    case Qt::Key_Up:
        if (none)
            show(shown.addDays(7));
        break;
    case Qt::Key_Down:
        if (none)
            show(shown.addDays(-7));
        break;
    case Qt::Key_PageUp:
        if (none)
            show(shown.addMonths(-1));
        else if (shiftOnly)
            show(shown.addYears(-1));
        break;
    case Qt::Key_PageDown:
        if (none)
            show(shown.addMonths(1));
        else if (shiftOnly)
            show(shown.addYears(1));
        break;
    default:
        break;
    }
    return true;
}

QString PickCalendarDate(const QString& dateText, UserInterface& ui, QWidget* parent)
{
    QString exchange = dateText.isEmpty() ? ShortDateText(QDate::currentDate()) : dateText;
    CalendarWindow window(exchange, ui, parent);
    window.exec();
    return exchange;
}

} // namespace qz
