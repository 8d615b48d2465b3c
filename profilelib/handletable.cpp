/*
 * Maps handles to open profiles; handles count up from 1 and are never reused, even after
 * `remove`.
 */
#include "handletable.h"

#include <limits>

namespace dcp {

int32_t HandleTable::add(OpenProfile profile)
{
    // Stops at the largest int32_t, so a handle never wraps back to a value given before.
    if (m_last == std::numeric_limits<int32_t>::max())
        return 0;
    m_profiles.emplace(++m_last, std::move(profile));
    return m_last;
}

OpenProfile *HandleTable::find(int32_t handle)
{
    const auto found = m_profiles.find(handle);
    return found == m_profiles.end() ? nullptr : &found->second;
}

void HandleTable::remove(int32_t handle)
{
    m_profiles.erase(handle);
}

} // namespace dcp
