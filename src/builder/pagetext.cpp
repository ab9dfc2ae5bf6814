#include "builder/pagetext.h"

#include "platform/filewriter.h"

#include "settings/vars.h"

namespace builder {

double val(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

QString escapedTitle(const QString& title)
{
    QString t = title;
    t.replace(u'&', QStringLiteral("&amp;"));
    t.replace(u'"', QStringLiteral("&quot;"));
    t.replace(u'<', QStringLiteral("&lt;"));
    t.replace(u'>', QStringLiteral("&gt;"));
    return t;
}

QString encodedLink(const QString& name)
{
    return Vars::UrlEncode(name);
}

QString attr(const QString& text)
{
    return escapedTitle(text);
}

QString jsArg(const QString& text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("\\'"));
    t.replace(u'\r', QStringLiteral("\\r"));
    t.replace(u'\n', QStringLiteral("\\n"));
    return attr(t);
}

bool writeTextFile(const FolderItem& file, const QString& text)
{
    return !file.isNull() && filewriter::write(file.path(), text.toUtf8()).ok;
}

} // namespace builder
