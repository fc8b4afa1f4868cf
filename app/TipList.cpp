/*
 * Reads the tips into memory and steps through them in a ring. load fills the list, showNextTip
 * moves the position, and currentTipText gives the text there, so showNextTip must run once before
 * any text comes back.
 */
#include "app/TipList.h"

#include "base/UserInterface.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace qz {

QString TipsFileName()
{
    return QStringLiteral("QZRO.DLL");
}

QString MissingTipsFileText()
{
    return QStringLiteral("That the ") + TipsFileName() + QStringLiteral(" file was not found? ")
        + QStringLiteral("\n\n") + QStringLiteral("Contact Quorvane Inc. for a copy of the file.");
}

void ReplaceAll(QString& text, const QString& find, const QString& replacement)
{
    // Empty text is found at every position, so the loop below would never end.
    if (find.isEmpty())
        return;
    qsizetype position = 0;
    while (true) {
        const qsizetype at = text.indexOf(find, position, Qt::CaseSensitive);
        if (at < 0)
            return;
        text.replace(at, find.size(), replacement);
        // Replacing "&" by "&&" in "a&b" finds 1 and goes on from 3, past both new characters.
        position = at + replacement.size();
    }
}

bool TipList::load(UserInterface& ui, const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ui.showMessage(file.errorString(), MessageIcon::Exclamation);
        return false;
    }
    // Cleared only once the file is open, so a failed load keeps the earlier tips. The two
    // positions are not reset.
    mTips.clear();
    QTextStream in(&file);
    while (!in.atEnd())
        mTips << in.readLine();
    return true;
}

void TipList::showNextTip()
{
    // With 3 tips, a next position of 4 wraps to 1.
    if (mNextTip > count())
        mNextTip = 1;
    mCurrentTip = mNextTip;
    ++mNextTip;
}

std::optional<QString> TipList::currentTipText() const
{
    // The position is 0 until showNextTip has run, and it becomes 1 even when the list is empty.
    if (mTips.isEmpty() || mCurrentTip < 1 || mCurrentTip > count())
        return std::nullopt;
    QString text = mTips.at(mCurrentTip - 1);
    ReplaceAll(text, QStringLiteral("&"), QStringLiteral("\n"));
    return text;
}

} // namespace qz
