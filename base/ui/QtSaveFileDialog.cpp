/*
 * Asks for a save path in a modal dialog that starts in the given folder with the given name
 * selected, and reports whether the user accepted one.
 */
#include "base/ui/QtSaveFileDialog.h"

#include "base/ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMdiArea>

namespace qz {

bool QtSaveFileDialog::askSaveFile(const QString& folder, const QString& fileName, const QString& filter,
                                   QString* chosen)
{
    QMdiArea* area = MainDocumentArea();
    QFileDialog dialog(area ? area->window() : nullptr);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.selectFile(QDir(folder).filePath(fileName));
    // A filter of ".txt" gives the pattern "*.txt" and the suffix "txt", which is added to a name
    // typed without one; a filter without the leading dot sets neither.
    if (filter.startsWith(QLatin1Char('.'))) {
        dialog.setNameFilter(QStringLiteral("%1 (*%1)").arg(filter));
        dialog.setDefaultSuffix(filter.mid(1));
    }
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors stack: the arrow covers the hourglass, and the restore below uncovers it
    // again.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (busy)
        QApplication::restoreOverrideCursor();
    // On cancel `*chosen` keeps its old value.
    if (accepted)
        *chosen = dialog.selectedFiles().constFirst();
    return accepted;
}

} // namespace qz
