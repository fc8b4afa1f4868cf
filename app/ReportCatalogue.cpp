/*
 * Joins the entry tables of the two report families into one list of pointers, so the tables must
 * outlive the list.
 */
#include "app/ReportCatalogue.h"

#include "eta9002/EtaEntries.h"
#include "vets200/VetsEntries.h"

namespace qz {

ReportList ReportCatalogue()
{
    ReportList all;
    for (const QVector<ReportEntry>* family : {&Eta9002Entries(), &Vets200Entries()})
        for (const ReportEntry& e : *family)
            all << &e;
    return all;
}

} // namespace qz
