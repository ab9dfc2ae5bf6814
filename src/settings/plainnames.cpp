/*
 * Checks output file names and page suffixes. isPlainName scans each character, and the three
 * suffix functions share one static list.
 */
#include "settings/plainnames.h"

#include <QStringList>

namespace plainnames {

bool isPlainName(const QString& name)
{
    // The leading-dot test also rejects "." and ".."; a later dot, as in "index.html", is allowed.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/'))
            return false;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    }
    return true;
}

const QStringList& pageSuffixes()
{
    static const QStringList suffixes{QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".asp"),
                                      QStringLiteral(".php"), QStringLiteral(".shtml")};
    return suffixes;
}

bool isPageSuffix(const QString& suffix)
{
    // The comparison is case-sensitive, so ".HTM" fails here, while pageSuffix maps it to ".htm".
    return pageSuffixes().contains(suffix);
}

QString pageSuffix(const QString& suffix)
{
    for (const QString& known : pageSuffixes())
        if (known.compare(suffix, Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

} // namespace plainnames
