#pragma once

#include <QLineEdit>
#include <QString>

namespace qz {

// A date box of the sign-in window. Its text is to be checked once the user has finished
// with it, not at each keystroke, so that a date can be typed key by key: checkDue() is
// emitted when the program sets the text, when one edit puts in more than one character
// (a paste or a drop), and when typing ends (Enter, or the box losing the focus).
class DateBox : public QLineEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // True when the text holds typing that has not been checked yet; the mark is cleared.
    bool takeUncheckedTyping();

signals:
    void checkDue();

private:
    QString m_before;      // the text before the change under way
    bool m_edited = false; // the change under way came from the user
    bool m_typed = false;  // typed text not yet checked
};

} // namespace qz
