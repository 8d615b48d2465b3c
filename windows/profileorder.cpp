/*
 * sorted() pairs each record with its name and returns the cached order when the records and names
 * match those of the last call, in the same order. Otherwise it reuses the sort keys kept from
 * that call, makes keys only for new names, and stable-sorts indexes by key. forget() drops the
 * records but keeps the keys for the next sort. The returned reference stays valid only until the
 * next call to sorted or forget.
 */
#include "windows/profileorder.h"

#include <algorithm>
#include <numeric>

#include "framework/namecollation.h"

namespace {

bool sameEntries(const std::vector<ProfileOrder::Entry> &a, const std::vector<ProfileOrder::Entry> &b)
{
    // The four-iterator std::equal also checks that the lengths match; records are compared as
    // pointers, so the same records in a different order count as a change and cause a new sort.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ProfileOrder::Entry &x, const ProfileOrder::Entry &y) {
                          return x.profile == y.profile && x.name == y.name;
                      });
}

} // namespace

ProfileOrder::ProfileOrder() : m_collator(NameCollation::collator()) {}

const std::vector<ProfileOrder::Entry> &ProfileOrder::sorted(const std::vector<DNGPtr> &profiles)
{
    std::vector<Entry> given;
    given.reserve(profiles.size());
    for (const DNGPtr &profile : profiles)
        given.push_back({ profile, profile->cameraProfileName() });
    if (sameEntries(given, m_given))
        return m_sorted;

    // Keys of names no longer shown are dropped.
    std::unordered_map<QString, QCollatorSortKey> keys;
    // Every name gets one key, and duplicate names share it; the pointers stay valid while the map
    // grows, because unordered_map never moves its elements.
    std::vector<const QCollatorSortKey *> keyOf;
    keyOf.reserve(given.size());
    for (const Entry &entry : given) {
        auto known = keys.find(entry.name);
        if (known == keys.end()) {
            const auto kept = m_keys.find(entry.name);
            // A key kept from the last sort is copied; only a name that is new since then costs a
            // call to the collator.
            known = keys.emplace(entry.name, kept != m_keys.end() ? kept->second : m_collator.sortKey(entry.name))
                        .first;
        }
        keyOf.push_back(&known->second);
    }
    std::vector<size_t> order(given.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorting indexes avoids moving entries during the sort, and the stable sort keeps records
    // with equal names in the order given.
    std::stable_sort(order.begin(), order.end(),
                     [&keyOf](size_t a, size_t b) { return keyOf[a]->compare(*keyOf[b]) < 0; });

    m_sorted.clear();
    m_sorted.reserve(order.size());
    for (size_t i : order)
        m_sorted.push_back(given[i]);
    m_given = std::move(given);
    // Only the keys of names shown this time are kept for the next call.
    m_keys = std::move(keys);
    return m_sorted;
}

void ProfileOrder::forget()
{
    // The keys stay, so the next sort need not make them again; the emptied m_given makes the next
    // call sort again, unless that call is also empty.
    m_given.clear();
    m_sorted.clear();
}
