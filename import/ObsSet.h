#pragma once

#include <QSet>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace qz {

// A set of OBS numbers that answers exactly and stays small for the usual extract, whose
// OBS numbers ascend: the numbers that each follow the one added before are held as runs
// (a first and a last number); a number that comes below the last one added is held on its
// own.
class ObsSet {
public:
    void insert(qlonglong obs);
    bool contains(qlonglong obs) const;

private:
    bool inRuns(qlonglong obs) const;

    std::vector<std::pair<qlonglong, qlonglong>> m_runs; // ascending and apart
    QSet<qlonglong> m_others;
};

} // namespace qz
