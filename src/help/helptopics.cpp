#include "help/helptopics.h"

#include <QFile>

// At global scope: the resource's initialiser is declared where it is called.
static void loadHelpResources()
{
    // The topics live in a static library: their resource must be
    // registered by hand before the first read.
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)done;
}

namespace helptopics {

QString text(int n)
{
    loadHelpResources();
    QFile file(QStringLiteral(":/help/topic%1.txt").arg(n, 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

const QStringList& specialCharacters()
{
    static const QStringList list = [] {
        static const char16_t codes[] = {
            0x00C0, 0x00E0, 0x00C1, 0x00E1, 0x00C2, 0x00E2, // À à Á á Â â
            0x00C3, 0x00E3, 0x00C4, 0x00E4, 0x00C5, 0x00E5, // Ã ã Ä ä Å å
            0x00C6, 0x00E6, 0x00C8, 0x00E8, 0x00C9, 0x00E9, // Æ æ È è É é
            0x00CA, 0x00EA, 0x00CB, 0x00EB, 0x00C7, 0x00E7, // Ê ê Ë ë Ç ç
            0x00CC, 0x00EC, 0x00CD, 0x00ED, 0x00CE, 0x00EE, // Ì ì Í í Î î
            0x00CF, 0x00EF, 0x00D1, 0x00F1, 0x00D2, 0x00F2, // Ï ï Ñ ñ Ò ò
            0x00D3, 0x00F3, 0x00D4, 0x00F4, 0x00D5, 0x00F5, // Ó ó Ô ô Õ õ
            0x00D6, 0x00F6, 0x00D8, 0x00F8, 0x0152, 0x0153, // Ö ö Ø ø Œ œ
            0x00DF, 0x00D9, 0x00F9, 0x00DA, 0x00FA, 0x00DB, // ß Ù ù Ú ú Û
            0x00FB, 0x00DC, 0x00FC, 0x0178, 0x00FF, 0x00B4, // û Ü ü Ÿ ÿ ´
            0x00A8, 0x02C6, 0x02DC, 0x00B8, 0x00B0, 0x00A7, // ¨ ˆ ˜ ¸ ° §
            0x00B6, 0x00AE, 0x00A9, 0x00B1, 0x00A5, 0x00B5, // ¶ ® © ± ¥ µ
            0x00BF, 0x00A1,                                 // ¿ ¡
        };
        QStringList out;
        for (const char16_t c : codes)
            out.append(QString(QChar(c)));
        return out;
    }();
    return list;
}

} // namespace helptopics
