/*
 * Keeps fields in a list in the order they were first stored, with a hash from each case-folded
 * name to its list position; setValue either replaces a value in place or appends, and every
 * lookup goes through that hash.
 */
#include "metadata/metadictionary.h"

void MetaDictionary::setValue(const QString& key, const QString& value)
{
    const QString name = key.trimmed();
    const QString folded = name.toCaseFolded();
    const auto it = index_.constFind(folded);
    if (it != index_.constEnd()) {
        entries_[*it].second = value.trimmed();
        return;
    }
    // The size is read before the append, so it is the new entry's index: with three fields
    // stored, the fourth goes in at 3.
    index_.insert(folded, int(entries_.size()));
    entries_.append({name, value.trimmed()});
}

bool MetaDictionary::hasKey(const QString& key) const
{
    return index_.contains(key.toCaseFolded());
}

QString MetaDictionary::value(const QString& key, const QString& fallback) const
{
    const auto it = index_.constFind(key.toCaseFolded());
    return it == index_.constEnd() ? fallback : entries_.at(*it).second;
}

QStringList MetaDictionary::keys() const
{
    QStringList out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.append(e.first);
    return out;
}
