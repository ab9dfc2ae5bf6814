// Readable test failure output for Qt texts.
#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

// googletest calls PrintTo for failing values. "\r" is shown as \r so record text stays on one
// line.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toUtf8().replace('\r', "\\r").constData() << '"';
}

// Prints as {"a" "b" }: each element quoted, then a space.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}
