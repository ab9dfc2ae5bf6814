/*
 * Decides which names are compared in the duplicate test and which output names can be written.
 * clashingNames counts each name's comparison name and page name in two hashes, then flags every
 * position whose key occurs more than once in either hash.
 */
#include "builder/outputnames.h"

#include <QHash>

#include "pages/navbar.h"
#include "settings/plainnames.h"

namespace builder {

QString comparisonName(const QString& name, bool fileCopy)
{
    // The ending starts after the first dot, so "a.b.png" has the ending "b.png" and is not JPEG.
    // With copying off it becomes "a.jpg".
    const int dot = name.indexOf(u'.');
    const QString ending = dot < 0 ? name : name.mid(dot + 1);
    static const QStringList jpeg{QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("jpe")};
    if (jpeg.contains(ending, Qt::CaseInsensitive))
        return name;
    // Copying keeps a name, but a picture browsers cannot show is published
    // as JPEG under a name of its own.
    if (fileCopy)
        return publishedPictureName(name);
    // A name without a dot is its own ending, so "x" becomes "x.jpg".
    if (dot < 0)
        return name + QStringLiteral(".jpg");
    return name.left(dot + 1) + QStringLiteral("jpg");
}

bool usableOutputName(const QString& name)
{
    return plainnames::isPlainName(name);
}

QList<bool> clashingNames(const QStringList& names, bool fileCopy,
                          const std::function<QString(const QString&)>& pageName)
{
    // Counting every key first and checking afterwards flags both names of a pair, including the
    // earlier one.
    QHash<QString, int> pictures, pages;
    QStringList pictureKeys, pageKeys;
    for (const QString& n : names) {
        pictureKeys.append(comparisonName(n, fileCopy));
        pageKeys.append(pageName(n));
        pictures[pictureKeys.last()] += 1;
        pages[pageKeys.last()] += 1;
    }
    QList<bool> clash;
    for (int i = 0; i < names.size(); ++i)
        clash.append(pictures.value(pictureKeys[i]) > 1 || pages.value(pageKeys[i]) > 1);
    return clash;
}

} // namespace builder
