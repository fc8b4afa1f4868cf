/*
 * Turns one flat table of rows into the main window's menu bar. The table is put together on the
 * first call of MainMenuEntries: fixed rows and generated facsimile rows are joined, then null
 * captions are filled in from the report catalogue. BuildMainMenu goes through the finished table
 * twice, first to learn which names have children, then to create a menu or an action for each
 * row. Rows name their parent by the text MenuItemName makes, such as "mnuRptVal(2)", so a
 * parent's row must come before its children's.
 */
#include "app/ui/MainMenu.h"

#include "app/ReportCatalogue.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace qz {

namespace {

// An item that runs a report: its caption is the one the report's catalogue entry gives it
// (ReportCatalogue).
constexpr const char* kReport = nullptr;

// The facsimile items, shared by the visible facsimile menu and the one under the hidden
// "Facsimiles " item of the summaries.
constexpr const char* kFacsimiles[11] = {kReport, kReport, "-",     kReport, kReport, "-",
                                         kReport, "-",     kReport, kReport, kReport};

// Searches the five menu items of each report for the one with this array name and index. Both
// must match, since the same index occurs in several arrays: index 0 exists in "mnuRptVala" and in
// "mnuexport". Only the caption's pointer is returned, so the catalogue's text must live as long
// as the menu table.
const char* reportCaption(const char* array, int index)
{
    for (const ReportEntry* entry : ReportCatalogue())
        for (const ReportMenuItem& item : {entry->summaryItem, entry->facsimileItem, entry->hiddenFacsimileItem,
                                           entry->exportItem, entry->uploadItem})
            if (item.index == index && qstrcmp(item.array, array) == 0)
                return item.caption;
    // Without a match the item still appears in the menu, with an empty caption.
    return "";
}

// Joins the parts in the order the menus are to show them. The rows are split into three lists
// only because the facsimile rows between them come from loops.
std::vector<MainMenuEntry> buildEntries()
{
    // A row gives the parent's name, the item's array and index, the caption and the flags. An
    // empty parent puts the item on the bar itself. The index is part of the name and not a
    // position, so gaps such as 3 to 8 in "mnuFile" are harmless, while renumbering would break
    // the commands attached by name, such as "mnuFile(12)".
    std::vector<MainMenuEntry> e = {
        {"", "filem", -1, "&File", MenuShown},
        {"filem", "mnuFile", 0, "&Import from Extract File", MenuHidden},
        {"filem", "mnuFile", 1, "Fill Random &Sample Table", MenuHidden},
        {"filem", "mnuFile", 2, "Source Table &Record Layout", MenuHidden},
        {"filem", "mnuFile", 3, "&View Source Table", MenuHidden},
        {"filem", "mnuFile", 8, "-", MenuHidden},
        {"filem", "mnuFile", 9, "Change &Reporting Parameters", MenuHidden},
        {"filem", "mnuFile", 10, "Change Reporting Options", MenuHidden},
        {"filem", "mnuFile", 11, "-", MenuHidden},
        {"filem", "mnuFile", 12, "Show Tips At Startup", MenuCheckable},
        {"filem", "mnuFile", 13, "-", MenuShown},
        {"filem", "mnuFile", 14, "E&xit", MenuShown},

        {"", "mnuImpData", 0, "&Import Data", MenuOffAtStart},
        {"mnuImpData(0)", "mnuImpDat", 0, "&Import from Extract File", MenuShown},
        {"mnuImpData(0)", "mnuImpDat", 1, "Import Reported &Counts", MenuShown},
        {"mnuImpData(0)", "mnuImpDat", 2, "-", MenuShown},
        {"mnuImpData(0)", "mnuImpDat", 3, "Source Table &Record Layout", MenuShown},
        {"mnuImpData(0)", "mnuImpDat", 4, "Reported Counts Record &Layout", MenuShown},
        {"mnuImpData(0)", "mnuImpDat", 5, "-", MenuShown},
        {"mnuImpData(0)", "mnuImpDat", 6, "&View Source Table", MenuShown},

        {"", "mnuChangepop", 0, "Change Reporting &Options", MenuOffAtStart},
        {"mnuChangepop(0)", "mnuCPop", 0, "Change &Population", MenuHidden},
        {"mnuChangepop(0)", "mnuCPop", 1, "Change &Reporting Options", MenuShown},

        {"", "ps", 0, "&Report Validation", MenuOffAtStart},
        {"ps(0)", "mnuRptVal", 0, "View Report Validation &Table", MenuShown},
        {"ps(0)", "mnuRptVal", 1, "&Enter Reported Counts", MenuHidden},
        {"ps(0)", "mnuRptVal", 2, "View Report Validation &Summary", MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 0, kReport, MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 1, kReport, MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 2, "-", MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 3, kReport, MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 4, kReport, MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 5, "-", MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 6, kReport, MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 7, "-", MenuHidden},
        {"mnuRptVal(2)", "mnuRptVala", 8, "Facsimiles ", MenuHidden},
    };
    // Position i in kFacsimiles becomes the index, dividers included: the loop makes eight report
    // items and, at 2, 5 and 7, three dividers. Their parent "mnuRptVala(8)" is hidden, so they
    // exist as actions but cannot be reached through the menus.
    for (int i = 0; i < 11; ++i)
        e.push_back({"mnuRptVala(8)", "mnuRptValb", i, kFacsimiles[i], MenuShown});
    const std::vector<MainMenuEntry> rest = {
        {"mnuRptVal(2)", "mnuRptVala", 9, "-", MenuShown},
        {"mnuRptVal(2)", "mnuRptVala", 10, "Vets-200 Reports", MenuShown},
        {"mnuRptVala(10)", "mnuvets200", 0, kReport, MenuShown},
        {"mnuRptVala(10)", "mnuvets200", 1, kReport, MenuShown},
        {"mnuRptVala(10)", "mnuvets200", 2, kReport, MenuShown},
        {"ps(0)", "mnuRptVal", 3, "View Facsimiles", MenuShown},
    };
    e.insert(e.end(), rest.begin(), rest.end());
    // These rows have the same layout under a visible parent. The array name differs, so each
    // report caption is looked up separately for this menu.
    for (int i = 0; i < 11; ++i)
        e.push_back({"mnuRptVal(3)", "mnuFacsimilie", i, kFacsimiles[i], MenuShown});
    // The last list also holds submenus such as "mnuRptVal(5)", each placed before the rows that
    // name it as parent.
    const std::vector<MainMenuEntry> tail = {
        {"ps(0)", "mnuRptVal", 4, "-", MenuShown},
        {"ps(0)", "mnuRptVal", 5, "E&xport ETA Counts", MenuShown},
        {"mnuRptVal(5)", "mnuexport", 0, kReport, MenuShown},
        {"mnuRptVal(5)", "mnuexport", 1, kReport, MenuShown},
        {"mnuRptVal(5)", "mnuexport", 3, "-", MenuShown},
        {"mnuRptVal(5)", "mnuexport", 4, kReport, MenuShown},
        {"mnuRptVal(5)", "mnuexport", 5, kReport, MenuShown},
        {"mnuRptVal(5)", "mnuexport", 6, "-", MenuShown},
        {"mnuRptVal(5)", "mnuexport", 7, kReport, MenuShown},
        {"ps(0)", "mnuRptVal", 6, "Export Vets-200 Counts", MenuShown},
        {"mnuRptVal(6)", "mnuexport200", 0, kReport, MenuShown},
        {"mnuRptVal(6)", "mnuexport200", 1, kReport, MenuShown},
        {"mnuRptVal(6)", "mnuexport200", 2, kReport, MenuShown},
        {"ps(0)", "mnuRptVal", 7, "-", MenuShown},
        {"ps(0)", "mnuRptVal", 8, "View &Duplicates", MenuShown},
        {"ps(0)", "mnuRptVal", 9, "-", MenuShown},
        {"ps(0)", "mnuRptVal", 10, "Enter 9002C Cust. Sat. Scores/Counts", MenuShown},
        {"ps(0)", "mnuRptVal", 11, "-", MenuShown},
        {"ps(0)", "mnuRptVal", 12, "Upload RV Summary", MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 0, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 1, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 2, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 3, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 4, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 5, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 6, kReport, MenuShown},
        {"mnuRptVal(12)", "mnuUpLoad", 7, kReport, MenuShown},
        {"ps(0)", "mnuRptVal", 13, "-", MenuShown},
        {"ps(0)", "mnuRptVal", 14, "Print All RV Summary Reports", MenuShown},
        {"ps(0)", "mnuRptVal", 15, "Print All Facsimilie Reports", MenuShown},

        {"", "mnuwks", 0, "Data Element &Validation", MenuOffAtStart},
        {"mnuwks(0)", "mnuwks1", 0, "Edit Worksheets", MenuShown},
        {"mnuwks(0)", "mnuwks1", 1, "-", MenuShown},
        {"mnuwks(0)", "mnuwks1", 2, "Print Worksheets", MenuShown},
        {"mnuwks(0)", "mnuwks1", 3, "Print Summary/Analytical Report", MenuShown},
        {"mnuwks(0)", "mnuwks1", 4, "Upload Summary/Analytical Report", MenuShown},
        {"mnuwks(0)", "mnuwks1", 5, "-", MenuShown},
        {"mnuwks(0)", "mnuwks1", 6, "Enter Data Validation Comments", MenuShown},

        {"", "mnuUtils", 0, "&Utilities", MenuShown},
        {"mnuUtils(0)", "mnuUtilities", 0, "&Compact Database", MenuOffAtStart},
        {"mnuUtils(0)", "mnuUtilities", 1, "&Fix Database", MenuOffAtStart},
        {"mnuUtils(0)", "mnuUtilities", 2, "-", MenuShown},
        {"mnuUtils(0)", "mnuUtilities", 3, "&Switch Database", MenuShown},

        {"", "mnuSetup", 0, "&Admin", MenuHidden},
        {"mnuSetup(0)", "mnuAdmin", 0, "&Setup", MenuShown},
        {"mnuAdmin(0)", "mnuAdminSetup", 0, "Install &Update", MenuShown},
        {"mnuAdmin(0)", "mnuAdminSetup", 1, "&Update Startup Settings", MenuShown},
        {"mnuAdmin(0)", "mnuAdminSetup", 2, "&Security", MenuShown},
        {"mnuAdmin(0)", "mnuAdminSetup", 3, "Setup &User Account", MenuShown},

        {"", "scrcust", -1, "&Window", MenuShown},
        {"scrcust", "custds", 0, "Cascade", MenuShown},
        {"scrcust", "custds", 1, "Tile Horizontal", MenuShown},
        {"scrcust", "custds", 2, "Tile Vertical", MenuShown},

        {"", "mnuHelp", -1, "&Help", MenuShown},
        {"mnuHelp", "mnuHelpHelp", 0, "&Help Contents", MenuShown},
        {"mnuHelp", "mnuHelpHelp", 1, "&Search for Help on..", MenuHidden},
        {"mnuHelp", "mnuHelpHelp", 2, "&Help on using help..", MenuHidden},
        {"mnuHelp", "mnuHelpHelp", 4, "-", MenuShown},
        {"mnuHelp", "mnuHelpHelp", 5, "Contacting &Quorvane,Inc.", MenuShown},
        {"mnuHelp", "mnuHelpHelp", 6, "-", MenuShown},
        {"mnuHelp", "mnuHelpHelp", 7, "&About", MenuShown},
    };
    e.insert(e.end(), tail.begin(), tail.end());
    // Runs after all rows are joined, so it covers the generated ones too. The comparison is of
    // pointers: a null caption marks a report item, while an empty string or "-" is left as it is.
    for (MainMenuEntry& entry : e)
        if (entry.caption == kReport)
            entry.caption = reportCaption(entry.array, entry.index);
    return e;
}

} // namespace

// Builds the table on first use and keeps it for the rest of the program, so the reference stays
// valid and the catalogue search is not repeated.
const std::vector<MainMenuEntry>& MainMenuEntries()
{
    static const std::vector<MainMenuEntry> entries = buildEntries();
    return entries;
}

// Makes the name under which an item is registered and by which rows refer to their parent. A
// negative index gives the bare array name: "filem" with -1 stays "filem", "mnuFile" with 12
// becomes "mnuFile(12)", and an index of 0 still gets its brackets.
QString MenuItemName(const char* array, int index)
{
    const QString name = QString::fromLatin1(array);
    return index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Adds the items to the bar and records each under its name in `actions`, which does not own them.
// Plain items belong to `owner`, menus to the menu or bar that contains them. A name already in
// `actions` is overwritten.
void BuildMainMenu(QMenuBar* bar, QObject* owner, QHash<QString, QAction*>& actions)
{
    // Qt needs a QMenu for an item with children and a plain QAction for one without, and a row
    // does not say which it is. The parents' names are therefore collected before anything is
    // created.
    QSet<QString> parents;
    for (const MainMenuEntry& e : MainMenuEntries())
        parents.insert(QString::fromLatin1(e.parent));

    QHash<QString, QMenu*> menus;
    for (const MainMenuEntry& e : MainMenuEntries()) {
        const QString name = MenuItemName(e.array, e.index);
        const QString caption = QString::fromLatin1(e.caption);
        // Null for a top-level row, and also for a parent not created yet; such a child would end
        // up on the bar, hence the parent-first order of the table.
        QMenu* container = menus.value(QString::fromLatin1(e.parent));
        QAction* action = nullptr;
        if (parents.contains(name)) {
            // The cast gives both branches the common type QWidget*, as QMenu and QMenuBar do not
            // convert to each other.
            auto* menu = new QMenu(caption, container ? static_cast<QWidget*>(container) : bar);
            // The menu's name gets a suffix because its action takes the plain one below:
            // "ps(0)Menu" and "ps(0)".
            menu->setObjectName(name + QStringLiteral("Menu"));
            menus.insert(name, menu);
            // A menu is shown, hidden and registered through this action, so the code after the
            // branches treats both kinds alike.
            action = menu->menuAction();
        } else {
            action = new QAction(caption, owner);
            if (caption == QLatin1String("-")) {
                // The dash is only the table's mark for a divider, so it is removed from the
                // action's text.
                action->setText(QString());
                action->setSeparator(true);
            }
            action->setCheckable(e.flags & MenuCheckable);
        }
        action->setObjectName(name);
        // Hiding a menu's action hides its whole submenu, though the items in it are still created
        // and registered. MenuOffAtStart is not acted on here: such items leave this function
        // enabled.
        action->setVisible(!(e.flags & MenuHidden));
        // Items are appended, so the order of the rows is the order on screen.
        if (container)
            container->addAction(action);
        else
            bar->addAction(action);
        // Dividers and hidden items are registered as well, so they can be looked up by name like
        // the rest.
        actions.insert(name, action);
    }
}

} // namespace qz
