#include "builder/pagetext.h"

#include <QFile>

#include "pages/entities.h"
#include "settings/vars.h"

namespace builder {

QString encodedLink(const QString& name)
{
    return Vars::UrlEncode(name);
}

QString jsArg(const QString& text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("\\'"));
    t.replace(u'\r', QStringLiteral("\\r"));
    t.replace(u'\n', QStringLiteral("\\n"));
    return htmlEscape(t);
}

bool writeTextFile(const FolderItem& file, const QString& text)
{
    if (file.isNull())
        return false;
    QFile f(file.path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.error() == QFile::NoError;
}

} // namespace builder
