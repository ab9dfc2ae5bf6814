/*
 * Builds the head's meta lines and the body tag of the pages, storing them in albumModel.headHTML,
 * albumModel.BodyField and vars.BodyField2. It also builds the copy-protection script and the
 * picture frame markup. Each body tag is built from the colour and background settings in vars.
 * Building it copies the background picture into the output folder through
 * custompicture::copyInto, so CreateBody and CreateBody2 each make that copy. Failures are
 * reported through fw::reportFailure and do not reach the caller.
 */
#include "pages/headbody.h"

#include "framework/guard.h"
#include "pages/custompicture.h"
#include "pages/entities.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/builtintexts.h"
#include "settings/vars.h"

namespace {

const QString kQuote = QStringLiteral("\"");

bool isLinkColourSet(const QString& colour)
{
    // "^!^!" counts as unset, like an empty colour, so no attribute is written.
    return !colour.isEmpty() && colour != QLatin1String("^!^!");
}

// Copies the background picture into the output folder and gives its bare
// name for the tag, or "" when it is not copied: the tag then goes without
// the attribute. A file that is no web picture is never copied, whichever
// page asks, and is named in its own message; `failed` tells the caller to
// report a picture that could not be written.
QString copyBackground(bool& failed)
{
    // Reset so that the Copied and NotAPicture returns never carry a stale true.
    failed = false;
    const FolderItem folder = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    QString name;
    switch (custompicture::copyInto(vars.BGIMagePath, folder, &name)) {
    case custompicture::Copy::Copied:
        return name;
    // Reported here with its own refusal text and not flagged, so the caller adds no general error
    // on top.
    case custompicture::Copy::NotAPicture:
        fw::reportFailure(custompicture::refusal(vars.BGIMagePath));
        return {};
    case custompicture::Copy::Missing:
    // A missing file or a failed write sets `failed`; the callers then report "Error on
    // CreateBody" or "Error on CreateBody2".
    case custompicture::Copy::Failed:
        break;
    }
    failed = true;
    return {};
}

} // namespace

QString bodyTagStart(bool& failed)
{
    // Stays false when no background is set.
    failed = false;
    QString tag = QStringLiteral("<body");
    // Settings colours are escaped because they stand in a double-quoted attribute after "#".
    if (!vars.BGColor.isEmpty())
        tag += QStringLiteral(" bgcolor=\"#") + htmlEscape(vars.BGColor) + kQuote;
    if (!vars.TextPrefColor.isEmpty())
        tag += QStringLiteral(" text=\"#") + htmlEscape(vars.TextPrefColor) + kQuote;
    if (!vars.BGIMagePath.isEmpty()) {
        const QString name = copyBackground(failed);
        // An empty name means nothing was copied, so the attribute is left out.
        if (!name.isEmpty())
            tag += QStringLiteral(" background=\"") + linkAttribute(name) + kQuote;
    }
    if (isLinkColourSet(vars.LinkColor))
        tag += QStringLiteral(" link=\"#") + htmlEscape(vars.LinkColor) + kQuote;
    if (isLinkColourSet(vars.VlinkColor))
        tag += QStringLiteral(" vlink=\"#") + htmlEscape(vars.VlinkColor) + kQuote;
    if (isLinkColourSet(vars.ALinkColor))
        tag += QStringLiteral(" Alink=\"#") + htmlEscape(vars.ALinkColor) + kQuote;
    return tag;
}

namespace {

// The body tag of the current settings, followed by a carriage return.
// `failed` tells that the background picture could not be copied.
QString bodyTag(bool& failed)
{
    // appState.KCr is the line end the pages use.
    return bodyTagStart(failed) + QLatin1Char('>') + appState.KCr;
}

QString imageTag(const QString& src, const QString& width = {}, const QString& height = {})
{
    // `src` goes in as given, so callers pass it ready for the attribute.
    QString tag = QStringLiteral("<img src=\"") + src + kQuote;
    if (!width.isEmpty())
        tag += QStringLiteral(" width=\"") + width + kQuote;
    if (!height.isEmpty())
        tag += QStringLiteral(" height=\"") + height + kQuote;
    return tag + QLatin1Char('>');
}

} // namespace

void CreateHead()
{
    QString& head = albumModel.headHTML;
    // Cleared before the try, so after a failure the head holds only the lines built before it.
    head.clear();
    try {
        const QString& cr = appState.KCr;
        if (!vars.KeywordsField.isEmpty())
            head += QStringLiteral("<meta name=\"keywords\" content=\"") + htmlEscape(vars.KeywordsField) + QStringLiteral("\">") + cr;
        if (!vars.DescriptionField.isEmpty())
            head += QStringLiteral("<meta name=\"description\" content=\"") + htmlEscape(vars.DescriptionField) + QStringLiteral("\">") + cr;
        if (vars.metacreator)
            head += QStringLiteral("<meta name=\"GENERATOR\" content=\"Pellivo Web Albums\">") + cr;
        if (vars.metaISO)
            head += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">") + cr;
        if (vars.UserComments)
            head += QStringLiteral("<meta http-equiv=\"pragma\" content=\"no-cache\"> ") + cr;
        if (vars.JSProtect)
            head += QStringLiteral("<meta http-equiv=\"imagetoolbar\" content=\"no\">") + cr;
        // A style sheet address that could run a script is left out.
        if (vars.CSSbox && isSafeAddress(vars.CSSURL))
            head += QStringLiteral(" <LINK type=\"text/css\" rel=\"stylesheet\" href=\"") + htmlEscape(vars.CSSURL) + QStringLiteral("\" > ") + cr;
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error in CreateHead"));
    }
}

void CreateBody()
{
    AlbumModel& m = albumModel;
    try {
        bool failed = false;
        m.BodyField = bodyTag(failed);
        // A custom template carries its own body tag; the background copy
        // above is still needed by it.
        if (vars.CustomBox)
            m.BodyField.clear();
        // Checked after clearing, so a failed background copy is reported even for a custom
        // template.
        if (failed)
            fw::reportFailure(QStringLiteral("Error on CreateBody"));
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error on CreateBody"));
    }
}

void CreateBody2()
{
    try {
        bool failed = false;
        vars.BodyField2 = bodyTag(failed);
        // Cleared only when both RadioBasic and CustomBox are set.
        if (vars.RadioBasic && vars.CustomBox)
            vars.BodyField2.clear();
        if (failed)
            fw::reportFailure(QStringLiteral("Error on CreateBody2"));
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error on CreateBody2"));
    }
}

// Escapes text for a JavaScript string in either quote style. Example: "a</script>" becomes
// "a<\/script>", which the script still reads as "a</script>".
QString javaScriptStringEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        switch (ch.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'"': out += QLatin1String("\\\""); break;
        case u'\'': out += QLatin1String("\\'"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        // U+2028 and U+2029 end a line inside a string for older JavaScript engines, so they are
        // written as escapes.
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        case u'<':
            // "</script>" inside the string would end the script block.
            out += (i + 1 < text.size() && text[i + 1] == QLatin1Char('/')) ? QLatin1String("<\\") : QLatin1String("<");
            break;
        default: out += ch;
        }
    }
    return out;
}

QString ProtectionScript(const QString& message)
{
    // The message sits inside a string between the two built-in script parts, hence the escaping.
    return builtin::ProtectScript1() + javaScriptStringEscape(message) + builtin::ProtectScript2();
}

// Lays out a three-row frame: corners and a top edge as wide as the picture, then the 17-wide left
// edge, the picture and the 26-wide right edge, then the bottom row. Height is the first argument.
QString MakeImageFrame(int height, int width, const QString& source)
{
    const QString h = QString::number(height);
    const QString w = QString::number(width);
    QString out;
    out += imageTag(QStringLiteral("TL.gif"));
    out += imageTag(QStringLiteral("T.gif"), w, QStringLiteral("17"));
    out += imageTag(QStringLiteral("TR.gif")) + QStringLiteral("<br>");
    out += imageTag(QStringLiteral("L.gif"), QStringLiteral("17"), h);
    // `source` is inserted unescaped, with an empty alt and no border.
    out += QStringLiteral("<img src=\"") + source + QStringLiteral("\" width=\"") + w + QStringLiteral("\" height=\"") + h
        + QStringLiteral("\" alt=\"\" border=\"0\">");
    out += imageTag(QStringLiteral("R.gif"), QStringLiteral("26"), h) + QStringLiteral("<br>");
    out += imageTag(QStringLiteral("BL.gif"));
    out += imageTag(QStringLiteral("B.gif"), w, QStringLiteral("26"));
    out += imageTag(QStringLiteral("BR.gif"));
    return out;
}
