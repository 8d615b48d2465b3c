// The profiles of a rebuild in the order of their names (NameCollation),
// equal names in the order given. Each name's sort key is made once, and the
// order is kept from one rebuild to the next while the same records carry
// the same names, so that typing in the search field does not sort again.
#pragma once

#include <unordered_map>
#include <vector>

#include <QCollator>
#include <QString>

#include "core/dng.h"

class ProfileOrder
{
public:
    struct Entry
    {
        DNGPtr profile;
        QString name;
    };

    ProfileOrder();

    // Reads each record's name once and answers them sorted.
    const std::vector<Entry> &sorted(const std::vector<DNGPtr> &profiles);
    // Lets go of the records: a refresh replaces them all.
    void forget();

private:
    QCollator m_collator;
    std::vector<Entry> m_given;  // the records and names last sorted, as given
    std::vector<Entry> m_sorted; // and in their order
    std::unordered_map<QString, QCollatorSortKey> m_keys;
};
