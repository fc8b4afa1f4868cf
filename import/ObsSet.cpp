#include "import/ObsSet.h"

#include <algorithm>

namespace qz {

void ObsSet::insert(qlonglong obs)
{
    if (m_runs.empty() || obs > m_runs.back().second) {
        if (!m_runs.empty() && obs == m_runs.back().second + 1)
            m_runs.back().second = obs;
        else
            m_runs.emplace_back(obs, obs);
    } else if (!inRuns(obs)) {
        m_others.insert(obs);
    }
}

bool ObsSet::contains(qlonglong obs) const
{
    return inRuns(obs) || m_others.contains(obs);
}

bool ObsSet::inRuns(qlonglong obs) const
{
    // The first run that starts after `obs`; the one before it is the only one that can hold it.
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), obs,
                         [](qlonglong n, const std::pair<qlonglong, qlonglong>& run) { return n < run.first; });
    return after != m_runs.begin() && obs <= std::prev(after)->second;
}

} // namespace qz
