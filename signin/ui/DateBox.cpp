#include "signin/ui/DateBox.h"

#include <utility>

namespace qz {

namespace {

// Number of characters one edit put in: what `after` holds beyond the start and the end it
// shares with `before`.
qsizetype insertedLength(const QString& before, const QString& after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return after.size() - prefix - suffix;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    // A user's edit reports itself first, then every change does.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_edited = true;
        m_typed = insertedLength(m_before, text) <= 1;
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_before = text;
        if (std::exchange(m_edited, false) && m_typed)
            return;
        m_typed = false;
        emit checkDue();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (takeUncheckedTyping())
            emit checkDue();
    });
}

bool DateBox::takeUncheckedTyping()
{
    return std::exchange(m_typed, false);
}

} // namespace qz
