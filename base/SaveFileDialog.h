#pragma once

#include <QString>

namespace qz {

// The main window's save dialog (CommonDialog1) as the count exports use it: the window
// layer shows a real dialog, tests answer it. Called on the user-interface thread.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;

    // Shows a save dialog that starts in `folder` with `fileName` proposed and `filter`
    // (a file ending such as ".txt") offered. True with the full path of the chosen file
    // in `*chosen`; false when the user cancelled.
    virtual bool askSaveFile(const QString& folder, const QString& fileName, const QString& filter,
                             QString* chosen) = 0;

    // The error a cancelled dialog raises in the export that showed it.
    static QString cancelText() { return QStringLiteral("Cancel was selected."); }
};

} // namespace qz
