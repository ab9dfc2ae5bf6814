// The metadata dictionary: field name to display text, names compared without
// regard to letter case. Both are stored trimmed; storing a name again replaces
// its value, so the field read last wins.
#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class MetaDictionary {
public:
    // Stores `value` under `key`, both trimmed of surrounding blanks. A key
    // already present in another letter case keeps its first spelling.
    void setValue(const QString& key, const QString& value);

    bool hasKey(const QString& key) const;
    // The value under `key`, or `fallback` when there is none.
    QString value(const QString& key, const QString& fallback = {}) const;

    // Fields by index, 0 to count() - 1, in the order they were first stored.
    int count() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    QString key(int index) const { return entries_.at(index).first; }
    QString valueAt(int index) const { return entries_.at(index).second; }
    QStringList keys() const;

private:
    QList<QPair<QString, QString>> entries_;
    QHash<QString, int> index_; // case-folded key -> position in entries_
};
