/*
 * Holds the catalogue entries that tell the rest of the program how to count, print, export and
 * upload each ETA 9002 report. An entry carries texts, table names and menu positions as plain
 * values, and its behaviour as function pointers: the report definition, the facsimile filler and
 * the trailing comma rule. Code that works on an entry therefore needs no branch on the letter.
 * The five entries have the same shape and differ mainly in window, population, score lines and
 * comma rule.
 */
#include "eta9002/EtaEntries.h"

#include "eta9002/EtaFacsimile.h"
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

// The rule of A, B and D, whose lines all end alike. The parameter stays although it is unused,
// because the export rule calls each of these functions through the same pointer type with the
// line's seq.
bool noTrailingComma(qint64)
{
    return false;
}

// 9002C has no last cell after line 8, 9002E none after line 21.
bool pastLine8(qint64 seq)
{
    return seq > 8;
}

bool pastLine21(qint64 seq)
{
    return seq > 21;
}

// One text shared by the export rules of all five entries. The entries keep the pointer, which
// stays valid because a string literal lives as long as the program.
constexpr const char* kEtaStatus = "ETA export in progress. ";

} // namespace

// The list is made at the first call and is not changed afterwards, so a pointer to an entry stays
// good until the program ends. The report functions are stored by address and not called here, so
// making the list builds no report.
const QVector<ReportEntry>& Eta9002Entries()
{
    // Designated initializers must follow the order in which ReportEntry declares its fields, so a
    // new field goes at its declared place in every entry. A, B and E report on the AB window, C
    // and D on the CdEer window; E alone belongs to population 2. The item numbers are positions
    // within each menu and differ between menus: C is 3 in the summary menu, 4 in the export menu
    // and 2 in the upload menu. The upload numbers have to agree with RvSummaryQuery, which takes
    // 2 and 3 for the C and D window and 4 for population 2.
    static const QVector<ReportEntry> entries = {
        {
            .letter = "A",
            .report = "A",
            .vetsReport = "",
            .title = "ETA 9002A",
            .countReport = &Eta9002AReport,
            .population = 1,
            .reportWindow = CountWindow::AB,
            .lines = &ResultTableLines,
            .cellKeyPrefix = "9002A",
            .columnTextRpt = "9002A",
            .rowTextRpt = "A",
            .summaryTemplate = "R003a-",
            .summaryPopulation = nullptr,
            .scoreLines = {},
            .facsimileTable = "tblRptEta9002A",
            .facsimileTemplate = "eta9002A",
            .fillFacsimileRows = &FillEtaFacsimile,
            .exportRule = {"ETA9002A.txt", "9002A", "ETA Export", kEtaStatus, Halves::UpWithTolerance,
                           &noTrailingComma},
            .takesUnknownLetters = false,
            .uploadTitle = "ETA9002A - Services to Job Seekers",
            .summaryItem = {"mnuRptVala", 0, "ETA9002&A - Services to Job Seekers"},
            .facsimileItem = {"mnuFacsimilie", 0, "ETA9002&A - Facsimile Services to Job Seekers"},
            .hiddenFacsimileItem = {"mnuRptValb", 0, "ETA9002&A - Facsimile Services to Job Seekers"},
            .exportItem = {"mnuexport", 0, "ETA9002&A - Services to Job Seekers"},
            .uploadItem = {"mnuUpLoad", 0, "ETA9002&A - Facsimile Services to Job Seekers"},
        },
        {
            .letter = "B",
            .report = "B",
            .vetsReport = "",
            .title = "ETA 9002B",
            .countReport = &Eta9002BReport,
            .population = 1,
            .reportWindow = CountWindow::AB,
            .lines = &ResultTableLines,
            .cellKeyPrefix = "9002B",
            .columnTextRpt = "9002B",
            .rowTextRpt = "B",
            .summaryTemplate = "R003b-",
            .summaryPopulation = nullptr,
            .scoreLines = {},
            .facsimileTable = "tblRptETA9002B",
            .facsimileTemplate = "eta9002B",
            .fillFacsimileRows = &FillEtaFacsimile,
            .exportRule = {"ETA9002B.txt", "9002B", "ETA Export", kEtaStatus, Halves::UpWithTolerance,
                           &noTrailingComma},
            .takesUnknownLetters = false,
            .uploadTitle = "ETA9002B - Services to Veterans",
            .summaryItem = {"mnuRptVala", 1, "ETA9002&B - Services to Veterans"},
            .facsimileItem = {"mnuFacsimilie", 1, "ETA9002&B - Facsimile Services to Veterans"},
            .hiddenFacsimileItem = {"mnuRptValb", 1, "ETA9002&B - Facsimile Services to Veterans"},
            .exportItem = {"mnuexport", 1, "ETA9002&B - Services to Veterans"},
            .uploadItem = {"mnuUpLoad", 1, "ETA9002&B - Services to Veterans"},
        },
        {
            .letter = "C",
            .report = "C",
            .vetsReport = "",
            .title = "ETA 9002C",
            .countReport = &Eta9002CReport,
            .population = 1,
            .reportWindow = CountWindow::CdEer,
            .lines = &ResultTableLines,
            .cellKeyPrefix = "9002C",
            .columnTextRpt = "9002C",
            .rowTextRpt = "C",
            .summaryTemplate = "R003c-",
            .summaryPopulation = nullptr,
            .scoreLines = {12, 16, 17, 21},
            .facsimileTable = "tblRptEta9002C",
            .facsimileTemplate = "eta9002C",
            .fillFacsimileRows = &FillEtaFacsimile,
            .exportRule = {"ETA9002C.txt", "9002C", "ETA Export", kEtaStatus, Halves::UpWithTolerance, &pastLine8},
            .takesUnknownLetters = false,
            .uploadTitle = "ETA9002C - Performance Outcomes - Job Seekers",
            .summaryItem = {"mnuRptVala", 3, "ETA9002&C - Performance Outcomes - Job Seekers"},
            .facsimileItem = {"mnuFacsimilie", 3, "ETA9002&C - Facsimile Performance Outcomes - Job Seekers"},
            .hiddenFacsimileItem = {"mnuRptValb", 3, "ETA9002&C - Facsimile Performance Outcomes - Job Seekers"},
            .exportItem = {"mnuexport", 4, "ETA9002&C - Performance Outcomes - Job Seekers"},
            .uploadItem = {"mnuUpLoad", 2, "ETA9002&C - Performance Outcomes - Job Seekers"},
        },
        {
            .letter = "D",
            .report = "D",
            .vetsReport = "",
            .title = "ETA 9002D",
            .countReport = &Eta9002DReport,
            .population = 1,
            .reportWindow = CountWindow::CdEer,
            .lines = &ResultTableLines,
            .cellKeyPrefix = "9002D",
            .columnTextRpt = "9002D",
            .rowTextRpt = "D",
            .summaryTemplate = "R003d-",
            .summaryPopulation = nullptr,
            .scoreLines = {},
            .facsimileTable = "tblRptETA9002D",
            .facsimileTemplate = "eta9002D",
            .fillFacsimileRows = &FillEtaFacsimile,
            .exportRule = {"ETA9002D.txt", "9002D", "ETA Export", kEtaStatus, Halves::UpWithTolerance,
                           &noTrailingComma},
            .takesUnknownLetters = true,
            .uploadTitle = "ETA9002D - Performance Outcomes - Veterans",
            .summaryItem = {"mnuRptVala", 4, "ETA9002&D - Performance Outcomes - Veterans"},
            .facsimileItem = {"mnuFacsimilie", 4, "ETA9002&D - Facsimile Performance Outcomes - Veterans"},
            .hiddenFacsimileItem = {"mnuRptValb", 4, "ETA9002&D - Facsimile Performance Outcomes - Veterans"},
            .exportItem = {"mnuexport", 5, "ETA9002&D - Performance Outcomes - Veterans"},
            .uploadItem = {"mnuUpLoad", 3, "ETA9002&D - Performance Outcomes - Veterans"},
        },
        {
            .letter = "E",
            .report = "E",
            .vetsReport = "",
            .title = "ETA 9002E",
            .countReport = &Eta9002EReport,
            .population = 2,
            .reportWindow = CountWindow::AB,
            .lines = &ResultTableLines,
            .cellKeyPrefix = "9002E",
            .columnTextRpt = "9002E",
            .rowTextRpt = "E",
            .summaryTemplate = "R003e-",
            .summaryPopulation = nullptr,
            .scoreLines = {},
            .facsimileTable = "tblRptETA9002E",
            .facsimileTemplate = "eta9002E",
            .fillFacsimileRows = &FillEtaFacsimile,
            .exportRule = {"ETA9002E.txt", "9002E", "ETA Export", kEtaStatus, Halves::UpWithTolerance, &pastLine21},
            .takesUnknownLetters = false,
            .uploadTitle = "ETA9002E - Job Openings Received",
            .summaryItem = {"mnuRptVala", 6, "ETA9002&E - Job Openings Received"},
            .facsimileItem = {"mnuFacsimilie", 6, "ETA9002&E - Facsimile Job Openings Received"},
            .hiddenFacsimileItem = {"mnuRptValb", 6, "ETA9002&E - Facsimile Job Openings Received"},
            .exportItem = {"mnuexport", 7, "ETA9002&E - Job Openings Received"},
            .uploadItem = {"mnuUpLoad", 4, "ETA9002&E - Job Openings Received"},
        },
    };
    // Returned by reference: callers share this one list and must not expect a copy of their own.
    return entries;
}

} // namespace qz
