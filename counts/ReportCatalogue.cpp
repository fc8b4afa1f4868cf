/*
 * Looks up validated reports by letter, driver pair, population or upload index in the two lists
 * the report families define. Every pointer handed out points into those lists, so callers own and
 * free nothing.
 */
#include "counts/ReportCatalogue.h"

namespace qz {

namespace {

const ReportEntry* entryOf(const QVector<ReportEntry>& entries, const QString& letter)
{
    for (const ReportEntry& e : entries)
        if (letter == QLatin1String(e.letter))
            return &e;
    return nullptr;
}

} // namespace

QVector<const ReportEntry*> ReportCatalogue()
{
    QVector<const ReportEntry*> all;
    // The order of the two lists here gives the menu order of the result. `e` must stay a
    // reference, since the address kept is that of the list's own element.
    for (const QVector<ReportEntry>* family : {&Eta9002Entries(), &Vets200Entries()})
        for (const ReportEntry& e : *family)
            all << &e;
    return all;
}

const ReportEntry* Eta9002Entry(const QString& letter)
{
    return entryOf(Eta9002Entries(), letter);
}

const ReportEntry* Vets200Entry(const QString& letter)
{
    return entryOf(Vets200Entries(), letter);
}

const ReportEntry* ValidatedReport(const QString& report, const QString& vetsReport)
{
    if (report == QLatin1String("V"))
        return Vets200Entry(vetsReport);
    return Eta9002Entry(report);
}

QVector<const ReportEntry*> ReportsOfPopulation(int population)
{
    QVector<const ReportEntry*> reports;
    // Population 1 selects entries marked 1; any other number, 0 or 7 for instance, selects those
    // marked 2.
    for (const ReportEntry* e : ReportCatalogue())
        if (e->population == (population == 1 ? 1 : 2))
            reports << e;
    return reports;
}

const ReportEntry* UploadedReport(int index)
{
    for (const ReportEntry* e : ReportCatalogue())
        if (e->uploadItem.index == index)
            return e;
    return nullptr;
}

} // namespace qz
