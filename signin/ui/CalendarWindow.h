#pragma once

#include <QDialog>
#include <QString>

class QCalendarWidget;
class QKeyEvent;
class QSpinBox;

namespace qz {

class UserInterface;

// The calendar window U004: one month calendar, calSelect, on which the user picks a date
// with the mouse or the keyboard; its navigation bar picks a month from a list and takes a
// typed year. It starts on the date of its exchange text and, however it closes, leaves the
// date it shows in that text as a short date.
class CalendarWindow : public QDialog {
public:
    // `exchange` must outlive the window.
    CalendarWindow(QString& exchange, UserInterface& ui, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calSelect; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's own keys; true when the key was one of them.
    bool handleKey(const QKeyEvent* key);

    QString& m_exchange;
    QCalendarWidget* m_calSelect = nullptr;
    QSpinBox* m_yearEdit = nullptr; // the navigation bar's year box, shown while a year is typed
};

// Shows the calendar modally, starting at the date of `dateText`, or at today's date when
// the text is empty, and returns the date the calendar shows when it closes, as a short
// date. Closing by Esc or the close box still returns the date shown.
QString PickCalendarDate(const QString& dateText, UserInterface& ui, QWidget* parent = nullptr);

} // namespace qz
