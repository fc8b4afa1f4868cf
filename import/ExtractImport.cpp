#include "import/ExtractImport.h"

#include "app/UserInterface.h"

namespace qz {

ExtractImportResult ImportExtractFile(UserInterface& ui, ImportLabels& labels, const QString&,
                                      const ExtractImportOptions&)
{
    ExtractImportResult result;
    const bool yes = ui.ask(QStringLiteral("This process will reload the Master Validation Table.\n"
                                           "Press Yes to continue / No to stop"),
                            QString(), Buttons::YesNo, Answer::No, MessageIcon::Exclamation)
                     == Answer::Yes;
    if (!yes) {
        labels.setFileLabel(QString());
        labels.setCountLabel(QStringLiteral("Number of Records Imported: 0"));
        return result;
    }
    result.confirmed = true;
    return result;
}

} // namespace qz
