#include "signin/MenuTable.h"

#include "base/UserInterface.h"

#include <vector>

namespace qz {

namespace {

enum class State { On, Off, Keep };

struct Row {
    const char* array;
    std::vector<int> indexes;
    State population1;
    State population2;
};

// Which commands fit which population. Keep: left as EnableSignInMenus set it (enabled).
const Row kPopulationTable[] = {
    {"mnuRptVal", {0}, State::On, State::Off},
    {"mnuRptVal", {5}, State::On, State::Keep},
    {"mnuRptVal", {6}, State::On, State::Off},
    {"mnuRptVal", {7, 9}, State::On, State::Keep},
    {"mnuRptVal", {8}, State::On, State::Off},
    {"mnuRptVal", {10}, State::On, State::Off},
    {"mnuRptVala", {0, 1, 3, 4}, State::Keep, State::Off},
    {"mnuRptVala", {6}, State::Off, State::On},
    {"mnuRptVala", {10}, State::On, State::Off},
    {"mnuFacsimilie", {0, 1, 3, 4}, State::On, State::Off},
    {"mnuFacsimilie", {6}, State::Off, State::On},
    {"mnuFacsimilie", {8, 9, 10}, State::Keep, State::Off},
    {"mnuexport", {0, 1, 4, 5}, State::On, State::Off},
    {"mnuexport", {7}, State::Off, State::On},
    {"mnuexport200", {0, 1, 2}, State::On, State::Off},
    {"mnuUpLoad", {0, 1, 2, 3}, State::On, State::Off},
    {"mnuUpLoad", {4}, State::Off, State::On},
    {"mnuUpLoad", {5, 6, 7}, State::On, State::Off},
    {"mnuwks1", {0, 2, 3, 4, 6}, State::Keep, State::Off},
};

struct Item {
    const char* array;
    std::vector<int> indexes;
};

// Enabled by the first step besides the table's own items.
const Item kAlsoEnabled[] = {
    {"mnuRptVal", {1, 2}}, {"mnuwks1", {1}},         {"ps", {0}}, {"mnuwks", {0}}, {"mnuImpData", {0}},
    {"mnuChangepop", {0}}, {"mnuUtilities", {0, 1}},
};

QString itemName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

} // namespace

void EnableSignInMenus(UserInterface& ui)
{
    for (const Row& row : kPopulationTable)
        for (int i : row.indexes)
            ui.setMenuEnabled(itemName(row.array, i), true);
    for (const Item& item : kAlsoEnabled)
        for (int i : item.indexes)
            ui.setMenuEnabled(itemName(item.array, i), true);
}

void ApplyPopulationMenus(UserInterface& ui, const QString& population)
{
    const bool first = population == QLatin1String("1");
    const bool second = population == QLatin1String("2");
    if (!first && !second)
        return;
    for (const Row& row : kPopulationTable) {
        const State state = first ? row.population1 : row.population2;
        if (state == State::Keep)
            continue;
        for (int i : row.indexes)
            ui.setMenuEnabled(itemName(row.array, i), state == State::On);
    }
}

} // namespace qz
