/*
 * Finds a report's entry by searching the program's own catalogue for its two letters.
 */
#include "tests/support/Catalogue.h"

#include "app/ReportCatalogue.h"

#include <stdexcept>

namespace qz::test {

const ReportEntry& CatalogueEntry(const QString& report, const QString& vetsReport)
{
    for (const ReportEntry* entry : ReportCatalogue())
        if (report == QLatin1String(entry->report) && vetsReport == QLatin1String(entry->vetsReport))
            return *entry;
    // Without a second letter the text ends in the slash: "no report F/".
    throw std::invalid_argument(("no report " + report + QLatin1Char('/') + vetsReport).toStdString());
}

} // namespace qz::test
