#pragma once

#include "import/ExtractImport.h"

#include <QString>
#include <QStringList>

namespace qz::test {

// The labels of the import window as an import writes them, with their history. A label
// that was never written keeps its start text ("Importing File: x" or "untouched").
class RecordingImportLabels : public ImportLabels {
public:
    void setFileLabel(const QString& text) override { fileLabel = text; }
    void setCountLabel(const QString& text) override
    {
        countLabel = text;
        countHistory << text;
    }
    void setPhaseLabel(const QString& text) override
    {
        phaseLabel = text;
        phaseHistory << text;
    }
    void setCancelEnabled(bool enabled) override { cancelEnabled = enabled; }
    void refresh() override { ++refreshes; }

    QString fileLabel = QStringLiteral("Importing File: x");
    QString countLabel = QStringLiteral("untouched");
    QStringList countHistory;
    QString phaseLabel = QStringLiteral("untouched");
    QStringList phaseHistory;
    bool cancelEnabled = true;
    int refreshes = 0;
};

} // namespace qz::test
