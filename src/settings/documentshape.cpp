// What an album document's text is, looked at before anything of it is
// read: the old value list, an element document, or one cut short.
#include "settings/documentshape.h"

#include <QRegularExpression>
#include <QSet>

#include "settings/settingstable.h"

namespace {

// True for the key of an element that may end an album document: a setting,
// an element of the watermark or frame section, or the last field of an
// image record (its rotation, or the short description that follows it).
bool keyMayEndDocument(const QString& key)
{
    static const QSet<QString> keys = [] {
        QSet<QString> k;
        for (const albumdoc::SettingElement& e : albumdoc::settingElements())
            k.insert(QString::fromLatin1(e.key).toLower());
        for (const albumdoc::SettingElement& e : albumdoc::watermarkElements())
            k.insert(QStringLiteral("ikl.") + QString::fromLatin1(e.key).toLower());
        for (const albumdoc::SettingElement& e : albumdoc::frameElements())
            k.insert(QStringLiteral("tz.") + QString::fromLatin1(e.key).toLower());
        k.insert(QStringLiteral("tz.single_image_frame_path"));
        return k;
    }();
    const QString lower = key.toLower();
    if (keys.contains(lower))
        return true;
    static const QRegularExpression lastField(QStringLiteral("^img[0-9]+_(rotation|sdesc)$"));
    return lastField.match(lower).hasMatch();
}

} // namespace

namespace albumdoc {

// A file that holds the old value list and is not an element document.
bool isVersion2Album(const QString& text)
{
    if (!text.contains(QStringLiteral("%^!")))
        return false;
    for (QChar c : text)
        if (!c.isSpace())
            return c != QLatin1Char('<');
    return true;
}

// True when the text begins like an album document: after white space, the
// opening tag of the first image or of an element of the settings part.
bool isAlbumDocument(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i >= text.size() || text[i] != QLatin1Char('<'))
        return false;
    const qsizetype close = text.indexOf(QLatin1Char('>'), i);
    if (close < 0 || close - i > 64)
        return false;
    const QString key = text.mid(i + 1, close - i - 1).toLower();
    if (key == QLatin1String("img0_name"))
        return true;
    for (const albumdoc::SettingElement& e : albumdoc::settingElements())
        if (key == QString::fromLatin1(e.key).toLower())
            return true;
    return false;
}

// True when the text stops inside an element, as a document cut short by a
// failed copy or download does. A whole document, and one cut exactly between
// two elements, ends with the closing tag of one of its elements. A value may
// hold tags of its own (a header's "</b>"), so a closing tag that names no
// element of the format ends the document only when its element stands whole
// at the document's top level: the text before its opening tag ends where an
// element ended too. An element of a later version is passed over that way;
// an image record's field before its last is the middle of that record.
bool endsInsideElement(const QString& text)
{
    qsizetype end = text.size();
    for (;;) {
        while (end > 0 && text[end - 1].isSpace())
            --end;
        if (end == 0 || text[end - 1] != QLatin1Char('>'))
            return true;
        const qsizetype close = text.lastIndexOf(QLatin1Char('<'), end - 1);
        if (close < 0 || close + 2 >= end || text[close + 1] != QLatin1Char('/'))
            return true;
        const QString key = text.mid(close + 2, end - 1 - (close + 2));
        if (keyMayEndDocument(key))
            return false;
        // An image record's other fields: its rotation is still to come.
        static const QRegularExpression recordField(QStringLiteral("^img[0-9]+_(name|desc|options|path)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        if (recordField.match(key).hasMatch())
            return true;
        // Each step looks only before the last, so the whole walk reads the
        // text once, however many such elements stand at its end.
        const qsizetype open = close > 0
            ? text.lastIndexOf(QLatin1Char('<') + key + QLatin1Char('>'), close - 1, Qt::CaseInsensitive)
            : -1;
        if (open < 0)
            return true;
        end = open;
        qsizetype before = end;
        while (before > 0 && text[before - 1].isSpace())
            --before;
        if (before == 0)
            return false; // the element is all the document holds
    }
}

} // namespace albumdoc
