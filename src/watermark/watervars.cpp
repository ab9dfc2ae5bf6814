/*
 * Converts watermark colours between a packed 0xRRGGBB value and a six-character hexadecimal text,
 * red first, green, then blue.
 */
#include "watermark/watervars.h"

#include "settings/vars.h"

QString WaterVarsModule::wtrColorToString(WColor color)
{
    return Vars::ConvertHexColor(int((color >> 16) & 0xFF)) + Vars::ConvertHexColor(int((color >> 8) & 0xFF))
        + Vars::ConvertHexColor(int(color & 0xFF));
}

namespace {
// Leading hexadecimal digits of `piece`; 0 when it does not start with one.
quint32 leadingHex(QStringView piece)
{
    quint32 v = 0;
    for (QChar c : piece) {
        // Only ASCII 0-9 and a-f in either case count; a non-ASCII digit that isDigit accepts also
        // ends the scan, like any other character.
        const int d = c.isDigit() ? c.digitValue()
            : (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')) ? c.toLower().unicode() - 'a' + 10
                                                                                    : -1;
        if (d < 0 || c.unicode() > 127)
            break;
        v = v * 16 + quint32(d);
    }
    return v;
}
} // namespace

WColor WaterVarsModule::wtrStringToColor(const QString& text)
{
    const QStringView t(text);
    // Short text reuses characters: for "ab", left(2) and right(2) are both "ab" and mid(2,2) is
    // empty, so red and blue are 0xAB and green is 0.
    const quint32 r = leadingHex(t.left(2)) & 0xFF;
    const quint32 g = leadingHex(t.mid(2, 2)) & 0xFF;
    const quint32 b = leadingHex(t.right(2)) & 0xFF;
    return (r << 16) | (g << 8) | b;
}
