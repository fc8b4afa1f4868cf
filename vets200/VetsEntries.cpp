/*
 * Holds the fixed descriptions of three reports, from which the export and facsimile code takes
 * what differs between them. An entry joins texts, table and template names and menu positions
 * with functions that give the count definition, give the line query, fill the facsimile table and
 * pick out lines for the export. The reports share both working tables, so a workstation's rows
 * there belong to whichever report last filled them.
 */
#include "vets200/VetsEntries.h"

#include "vets200/VetsFacsimile.h"
#include "vets200/VetsLineSums.h"
#include "vets200/VetsReports.h"

namespace qz {

namespace {

// The lines whose cell H does not exist on the report.
bool withoutCellH(qint64 seq)
{
    // As the last member of each export rule, this decides which lines of the file keep a trailing
    // comma: seq 16 does, seq 17 does not. The summed query still returns an H1 column for these
    // four lines.
    return seq == 2 || seq == 3 || seq == 16 || seq == 31;
}

// An entry stores the address of a function without parameters, so the letter has to be fixed at
// compile time: countReport<'B'> asks Vets200Report for "B". Use it only with A, B or C, since the
// pointer is dereferenced and is null for other letters.
template <char Letter>
const CountReport& countReport()
{
    return *Vets200Report(QString(QLatin1Char(Letter)));
}

} // namespace

const QVector<ReportEntry>& Vets200Entries()
{
    // Built on the first call and then kept, so later calls return the same vector. The menu
    // positions move in step: A has 0, 8 and 5 in mnuvets200, mnuFacsimilie and mnuUpLoad, B has
    // 1, 9 and 6, C has 2, 10 and 7. The export rule and the menu items are filled by position, so
    // two swapped strings would still compile.
    static const QVector<ReportEntry> entries = {
        {
            .letter = "A",
            .report = "V",
            .vetsReport = "A",
            .title = "VETS-200A",
            .countReport = &countReport<'A'>,
            .population = 1,
            .reportWindow = CountWindow::AB,
            .lines = &Vets200Lines,
            .cellKeyPrefix = "Vets-200(A)",
            .columnTextRpt = "Vets200",
            .rowTextRpt = "V",
            .summaryTemplate = "R003f-",
            .summaryPopulation = "1",
            .scoreLines = {},
            .facsimileTable = "tblrpt200",
            .facsimileTemplate = "Vets200A",
            .fillFacsimileRows = &FillVets200Facsimile,
            .exportRule = {"Vets200(A).txt", "200A", "Vets Export", nullptr, Halves::ToEven, &withoutCellH},
            .takesUnknownLetters = false,
            .uploadTitle = "Vets-200(A) DVOP Quarterly Report",
            .summaryItem = {"mnuvets200", 0, "Vets-200(A) DVOP Quarterly Report"},
            .facsimileItem = {"mnuFacsimilie", 8, "Vets-200(A) DVOP "},
            .hiddenFacsimileItem = {"mnuRptValb", 8, "Vets-200(A) DVOP "},
            .exportItem = {"mnuexport200", 0, "Vets-200(A)"},
            .uploadItem = {"mnuUpLoad", 5, "Vets-200(A) DVOP Quarterly Report"},
        },
        {
            .letter = "B",
            .report = "V",
            .vetsReport = "B",
            .title = "VETS-200B",
            .countReport = &countReport<'B'>,
            .population = 1,
            .reportWindow = CountWindow::AB,
            .lines = &Vets200Lines,
            .cellKeyPrefix = "Vets-200(B)",
            .columnTextRpt = "Vets200",
            .rowTextRpt = "V",
            .summaryTemplate = "R003g-",
            .summaryPopulation = "1",
            .scoreLines = {},
            .facsimileTable = "tblrpt200",
            .facsimileTemplate = "Vets200B",
            .fillFacsimileRows = &FillVets200Facsimile,
            .exportRule = {"Vets200(B).txt", "200B", "Vets Export", nullptr, Halves::ToEven, &withoutCellH},
            .takesUnknownLetters = false,
            .uploadTitle = "Vets-200(B) LVER Quarterly Report",
            .summaryItem = {"mnuvets200", 1, "Vets-200(B) LVER Quarterly Report"},
            .facsimileItem = {"mnuFacsimilie", 9, "Vets-200(B) LVER"},
            .hiddenFacsimileItem = {"mnuRptValb", 9, "Vets-200(B) LVER"},
            .exportItem = {"mnuexport200", 1, "Vets-200(B)"},
            .uploadItem = {"mnuUpLoad", 6, "Vets-200(B) LVER Quarterly Report"},
        },
        {
            .letter = "C",
            .report = "V",
            .vetsReport = "C",
            .title = "VETS-200C",
            .countReport = &countReport<'C'>,
            .population = 1,
            .reportWindow = CountWindow::AB,
            .lines = &Vets200Lines,
            .cellKeyPrefix = "Vets-200(C)",
            .columnTextRpt = "Vets200",
            .rowTextRpt = "V",
            .summaryTemplate = "R003h-",
            .summaryPopulation = "1",
            .scoreLines = {},
            .facsimileTable = "tblrpt200",
            .facsimileTemplate = "Vets200C",
            .fillFacsimileRows = &FillVets200Facsimile,
            .exportRule = {"Vets200(C).txt", "200C", "Vets Export", nullptr, Halves::ToEven, &withoutCellH},
            .takesUnknownLetters = false,
            .uploadTitle = "Vets-200(C) DVOP/LVER Quarterly Report",
            .summaryItem = {"mnuvets200", 2, "Vets-200(C) DVOP/LVER Quarterly Report"},
            .facsimileItem = {"mnuFacsimilie", 10, "Vets-200(C) DVOP/LVER"},
            .hiddenFacsimileItem = {"mnuRptValb", 10, "Vets-200(C) DVOP/LVER"},
            .exportItem = {"mnuexport200", 2, "Vets-200(C)"},
            .uploadItem = {"mnuUpLoad", 7, "Vets-200(C) DVOP/LVER Quarterly Report"},
        },
    };
    return entries;
}

} // namespace qz
