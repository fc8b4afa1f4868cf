#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qz {

class UserInterface;

// Name of the tips file in the program folder (a plain text file despite its name).
QString TipsFileName();

// What the tip window shows when the tips file cannot be found.
QString MissingTipsFileText();

// Replaces every occurrence of `find` (never empty) in `text`, case-sensitively, going on
// after each inserted replacement so that a replacement holding `find` is not replaced
// again.
void ReplaceAll(QString& text, const QString& find, const QString& replacement);

// The tips of the tips file in file order, one per line (blank lines are tips too), and
// the position of the tip shown and of the next one, both counted from 1. Within a tip "&"
// stands for a line break.
class TipList {
public:
    // Reads the file line by line. False when the name is empty or the file does not
    // exist; a file that cannot be read shows its error (exclamation icon) and gives false.
    bool load(UserInterface& ui, const QString& fileName);

    // Moves on to the next tip, back to the first after the last.
    void showNextTip();

    // Text of the tip at the current position with each "&" turned into a line break, or
    // nothing when there are no tips.
    std::optional<QString> currentTipText() const;

    int count() const { return int(mTips.size()); }
    int mCurrentTip = 0;
    int mNextTip = 1;

private:
    QStringList mTips;
};

} // namespace qz
