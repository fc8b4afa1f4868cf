#pragma once

#include "base/SaveFileDialog.h"

namespace qz {

// The main window's save dialog CommonDialog1 on Qt: a modal file dialog over the main
// window that asks before it replaces a file. While it is open the pointer is the arrow,
// whatever hourglass the command has set.
class QtSaveFileDialog : public SaveFileDialog {
public:
    bool askSaveFile(const QString& folder, const QString& fileName, const QString& filter, QString* chosen) override;
};

} // namespace qz
