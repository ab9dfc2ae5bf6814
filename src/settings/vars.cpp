/*
 * Implements the module functions of the global settings object: conversions between settings and
 * their written text (booleans, hexadecimal colours, percent-encoded link targets, frame sizes),
 * upkeep of the album's parallel image lists, and the derived HTML fragments. htmlFormat reads the
 * style settings in vars and writes the rbody, hbody, fbody and thumbnail-alignment pairs, which
 * change only when it runs. followTableBorder and followImageQuality likewise bring derived values
 * in line after their settings are set. ArraysRedim and ArrayRemove act on the five albumModel
 * lists and vars.rotation together.
 */
#include "settings/vars.h"

#include <QRegularExpression>

#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "settings/albummodel.h"

QString Vars::BooltoString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool Vars::StringtoBool(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

quint32 Vars::ColorFromText(const QString& text)
{
    // For example "4D839A" gives red 0x4D, green 0x83 and blue 0x9A, so 0x4D839A; the mask keeps
    // one byte even when a pair's digits parse larger.
    const quint32 r = fw::hexAtStart(text.left(2)) & 0xFF;
    const quint32 g = fw::hexAtStart(text.mid(2, 2)) & 0xFF;
    const quint32 b = fw::hexAtStart(text.right(2)) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

QString Vars::ColorText(quint32 rgb)
{
    return ConvertHexColor(int((rgb >> 16) & 0xFF)) + ConvertHexColor(int((rgb >> 8) & 0xFF))
        + ConvertHexColor(int(rgb & 0xFF));
}

QString Vars::ConvertHexColor(int value)
{
    if (value == 0)
        return QStringLiteral("00");
    // For example 5 becomes "5", padded to "05"; 255 gives "FF"; 256 keeps all three digits as
    // "100".
    QString hex = QString::number(static_cast<quint32>(value), 16).toUpper();
    if (hex.size() == 1)
        hex.prepend(QLatin1Char('0'));
    return hex;
}

void Vars::ArraysRedim()
{
    AlbumModel& m = albumModel;
    m.contents.clear();
    m.desc.clear();
    m.sdesc.clear();
    m.paths.clear();
    m.options.clear();
    vars.rotation.clear();
}

void Vars::ArrayRemove(int index)
{
    AlbumModel& m = albumModel;
    // Removing a position the list does not have fails before any array
    // changes, so the six arrays stay in step.
    if (index < 0 || index >= m.contents.size()) {
        fw::Dialogs::get().message(QStringLiteral("error in ArraysRedim"));
        return;
    }
    // The index is checked against contents first; each list is then checked before its own
    // removal.
    QStringList* arrays[] = {&m.contents, &m.desc, &m.sdesc, &m.paths, &m.options, &vars.rotation};
    for (QStringList* a : arrays) {
        if (index >= a->size()) {
            fw::Dialogs::get().message(QStringLiteral("error in ArraysRedim"));
            return;
        }
        a->removeAt(index);
    }
}

namespace {

bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

struct TextStyle {
    const QString& format;
    const QString& align;
    const QString& face;
    const QString& size;
    bool bold, italic, underline;
    const QString& cssClass;
};

// Opening and closing HTML around one styled text.
std::pair<QString, QString> styleFragments(const TextStyle& s)
{
    static const char* const headings[] = {"Heading 1   (H1)", "Heading 2   (H2)", "Heading 3   (H3)",
                                           "Heading 4   (H4)", "Heading 5   (H5)", "Heading 6   (H6)"};
    // A CSS class other than "none" (trimmed, any letter case) replaces every other style setting
    // with a SPAN wrapper.
    if (!s.cssClass.isEmpty() && !same(s.cssClass.trimmed(), "none"))
        return {QStringLiteral("<SPAN CLASS=\"") + s.cssClass + QStringLiteral("\" >"), QStringLiteral("</SPAN>")};

    QString tag = QStringLiteral("p");
    // Format names match the pop-up texts in any letter case; an unknown format stays a paragraph,
    // e.g. "heading 2   (h2)" gives H2.
    for (int h = 0; h < 6; ++h)
        if (same(s.format, headings[h]))
            tag = QStringLiteral("H") + QString::number(h + 1);
    if (same(s.format, "Preformatted (Pre)"))
        tag = QStringLiteral("pre");

    QString open = QLatin1Char('<') + tag;
    QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    // With the factory settings (paragraph, "Center", default font, size "none", no bold, italic
    // or underline) this yields "<p align=\"Center\">" and "</p>", the initial rbody values.
    if (same(s.align, "none"))
        open += QLatin1Char('>');
    else
        open += QStringLiteral(" align=\"") + s.align + QStringLiteral("\">");

    const bool face = !same(s.face, "Default Font");
    const bool size = !same(s.size, "none");
    if (face && size)
        open += QStringLiteral("<font size=\"") + s.size + QStringLiteral("\" face=\"") + s.face + QStringLiteral("\">");
    else if (face)
        open += QStringLiteral("<font face=\"") + s.face + QStringLiteral("\">");
    else if (size)
        open += QStringLiteral("<font size=\"") + s.size + QStringLiteral("\">");
    if (face || size)
        close.prepend(QStringLiteral("</font> "));

    // Closing tags are prepended, so they close in reverse order: bold plus italic gives "<B><I>"
    // and "</I></B></p>".
    if (s.bold) {
        open += QStringLiteral("<B>");
        close.prepend(QStringLiteral("</B>"));
    }
    if (s.italic) {
        open += QStringLiteral("<I>");
        close.prepend(QStringLiteral("</I>"));
    }
    if (s.underline) {
        open += QStringLiteral("<u>");
        close.prepend(QStringLiteral("</u>"));
    }
    return {open, close};
}

} // namespace

void Vars::htmlFormat()
{
    Vars& v = vars;
    // Fields go in TextStyle's order: format, align, face, size, bold, italic, underline, class;
    // the references only need to live for the call.
    std::tie(v.fbody, v.fbodyend) = styleFragments({v.FFr, v.Fa, v.FFt, v.FS, v.FB, v.FI, v.FU, v.cssB});
    std::tie(v.hbody, v.hbodyend) = styleFragments({v.Hfr, v.Ha, v.HFT, v.Hs, v.HB, v.HI, v.HU, v.cssA});
    std::tie(v.rbody, v.rbodyend) = styleFragments({v.RFr, v.Ra, v.Rft, v.Rs, v.RB, v.RI, v.RU, v.cssD});

    // A position outside the list (only an edited album can hold one)
    // gives no alignment, like "None".
    static const char* const words[] = {nullptr, "right", "center", "left"};
    // For example TmbAlnPop 2 picks "center", giving "<div align=\"center\"> " and "</div>"; 0
    // gives no wrapper.
    const char* word = (v.TmbAlnPop >= 1 && v.TmbAlnPop <= 3) ? words[v.TmbAlnPop] : nullptr;
    if (word) {
        v.TmbAln = QStringLiteral("<div align=\"") + QLatin1String(word) + QStringLiteral("\"> ");
        v.TmbAlnEnd = QStringLiteral("</div>");
    } else {
        v.TmbAln.clear();
        v.TmbAlnEnd.clear();
    }
}

QString Vars::UrlEncode(const QString& text)
{
    // "%" is encoded too, so that a name which already holds "%20" links to
    // itself and not to a name with a blank.
    // The name is encoded as it is: a blank at either end is part of the
    // file's name, and a link without it leads nowhere.
    const QString& t = text;
    QString out;
    out.reserve(t.size() + 16);
    // Each UTF-16 unit is checked alone; anything not listed, non-ASCII included, passes
    // unchanged, so "a b#.jpg" becomes "a%20b%23.jpg".
    for (QChar c : t) {
        switch (c.unicode()) {
        case '%': out += QStringLiteral("%25"); break;
        case '#': out += QStringLiteral("%23"); break;
        case '?': out += QStringLiteral("%3F"); break;
        case '=': out += QStringLiteral("%3D"); break;
        case '&': out += QStringLiteral("%26"); break;
        case '\t': out += QStringLiteral("%09"); break;
        case ' ': out += QStringLiteral("%20"); break;
        case '"': out += QStringLiteral("%22"); break;
        case '<': out += QStringLiteral("%3C"); break;
        case '>': out += QStringLiteral("%3E"); break;
        case '^': out += QStringLiteral("%5E"); break;
        case '{': out += QStringLiteral("%7B"); break;
        case '}': out += QStringLiteral("%7D"); break;
        case '[': out += QStringLiteral("%5B"); break;
        case ']': out += QStringLiteral("%5D"); break;
        case '|': out += QStringLiteral("%7C"); break;
        default: out += c;
        }
    }
    return out;
}

QString Vars::FrameSize(const QString& text)
{
    // Allows blanks, leading zeros, one to nine significant digits and an optional percent sign;
    // "0", "", "12px" or a ten-digit number all fall back to "20%", while "007 %" is kept as
    // written.
    static const QRegularExpression readable(QStringLiteral("^\\s*0*[1-9][0-9]{0,8}\\s*%?\\s*$"));
    return readable.match(text).hasMatch() ? text : FrameSizeDefault;
}

QString Vars::tableBorderAttribute(int pop)
{
    return QStringLiteral(" border=\"") + QString::number(pop) + QLatin1Char('"');
}

namespace {
// Quality for each pop-up item in order; item 2, quality 60, is also the fallback in both
// directions.
constexpr int kQualities[] = {25, 35, 60, 75, 85, 100};
}

int Vars::qualityOfItem(int item)
{
    return item >= 0 && item < 6 ? kQualities[item] : 60;
}

int Vars::itemOfQuality(int quality)
{
    for (int i = 0; i < 6; ++i)
        if (kQualities[i] == quality)
            return i;
    return -1;
}

void Vars::followTableBorder()
{
    vars.tbBdr = tableBorderAttribute(vars.TbBdrPop);
}

void Vars::followImageQuality()
{
    const int item = itemOfQuality(vars.imageQuality);
    // For example imageQuality 80 matches no item, so item 2 is chosen and the quality becomes 60;
    // 85 finds item 4 and stays 85.
    vars.ImgQualPop = item < 0 ? 2 : item;
    vars.imageQuality = qualityOfItem(vars.ImgQualPop);
}
