#include "framework/numbers.h"

#include <cmath>
#include <limits>

namespace fw {

double decimalAtStart(const QString& text)
{
    return numberAtStart(text).value_or(0);
}

std::optional<double> numberAtStart(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    // The check below 128 keeps out digits of other scripts, which isDigit also accepts.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        int j = i + 1;
        int fraction = 0;
        while (j < n && text[j].unicode() < 128 && text[j].isDigit()) {
            ++j;
            ++fraction;
        }
        // A point with no digits on either side is not taken: "." gives no number, while ".5"
        // gives 0.5.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent counts only when digits follow it: "2e" and "2e+" both read as 2.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        int exponent = 0;
        while (j < n && text[j].unicode() < 128 && text[j].isDigit()) {
            ++j;
            ++exponent;
        }
        if (exponent > 0)
            i = j;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    // A huge exponent such as "1e999" either fails to parse or gives infinity, and both cases give
    // no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int intAtStart(const QString& text)
{
    // Truncation goes toward zero, then the result is clamped: "-3.9" gives -3, and "1e12" gives
    // the int maximum.
    const double value = std::trunc(decimalAtStart(text));
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

quint32 hexAtStart(const QString& text)
{
    quint32 value = 0;
    int digits = 0;
    for (QChar c : text) {
        // Only ASCII digits and a to f in either case count; leading blanks and a sign are not
        // skipped.
        const int d = c.unicode() < 128 ? QChar(c).digitValue() : -1;
        int v = d;
        if (v < 0) {
            const char16_t u = c.toLower().unicode();
            if (u >= u'a' && u <= u'f')
                v = 10 + (u - u'a');
        }
        // A ninth digit stops the scan, so "123456789" gives 0x12345678 without overflow.
        if (v < 0 || digits == 8)
            break;
        value = value * 16 + quint32(v);
        ++digits;
    }
    return value;
}

QString decimalText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Whole values below 1e15 print through qint64, with no exponent, so 2500.0 becomes "2500"; a
    // non-finite value becomes "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace fw
