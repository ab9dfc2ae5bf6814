/*
 * Keeps the maker's address in one function-local static. It starts as the trimmed build value,
 * setWebAddress replaces it, and page joins it to a path.
 */
#include "settings/makeraddress.h"

#ifndef PELLIVO_WEB_ADDRESS
#define PELLIVO_WEB_ADDRESS ""
#endif

namespace maker {
namespace {

QString& address()
{
    static QString value = QStringLiteral(PELLIVO_WEB_ADDRESS).trimmed();
    return value;
}

} // namespace

QString webAddress()
{
    return address();
}

QString page(const QString& path)
{
    QString base = address();
    if (base.isEmpty())
        return {};
    // A base ending in one or more "/" still gives a single slash before "/support.html".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

void setWebAddress(const QString& value)
{
    address() = value.trimmed();
}

} // namespace maker
