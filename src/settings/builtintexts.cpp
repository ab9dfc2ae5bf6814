#include "settings/builtintexts.h"

#include <QStringList>

namespace builtin {
namespace {

// Joins lines, ending each with a carriage return (none after the last when
// lastEndsLine is false).
QString crLines(std::initializer_list<const char*> lines, bool lastEndsLine = true)
{
    QString out;
    const char* const* end = lines.end();
    for (const char* const* it = lines.begin(); it != end; ++it) {
        out += QString::fromLatin1(*it);
        if (it + 1 != end || lastEndsLine)
            out += QLatin1Char('\r');
    }
    return out;
}

} // namespace

QString Template()
{
    static const QString text = crLines({
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
        "",
        "<html>",
        "<head>",
        "<title><!--PellivoTitle --></title>",
        "<!--PellivoHead -->",
        "</head>",
        "<!--PellivoBody  -->",
        "<!--PellivoHeader-->",
        "<!--PellivoTable -->",
        "<!--PellivoFooter-->",
        "</body>",
        "</html>",
    });
    return text;
}

QString ProtectScript1()
{
    static const QString text = crLines({
        "<script language=\"Javascript1.2\">",
        "",
        "// Set the message for the alert box",
        "am = \"",
    }, false);
    return text;
}

QString ProtectScript2()
{
    static const QString text = crLines({
        "\";",
        "",
        "// do not edit below this line",
        "",
        "bV  = parseInt(navigator.appVersion)",
        "bNS = navigator.appName==\"Netscape\"",
        "bIE = navigator.appName==\"Microsoft Internet Explorer\"",
        "",
        "function nrc(e) {",
        "   if (bNS && e.which > 1){",
        "      alert(am)",
        "      return false",
        "   } else if (bIE && (event.button >1)) {",
        "     alert(am)",
        "     return false;",
        "   }",
        "}",
        "",
        "document.onmousedown = nrc;",
        "if (document.layers) window.captureEvents(Event.MOUSEDOWN);",
        "if (bNS && bV<5) window.onmousedown = nrc;",
        "",
        "</script>",
    });
    return text;
}

QString DefaultConfig()
{
    static const QString text = [] {
        // Positions 1 to 104 of the older album layout, with their factory values.
        QStringList values;
        values << QString(); // 1: output folder
        for (int style = 0; style < 3; ++style) // description, header, footer text styles
            values << "false" << "false" << "false" << "Paragraph (P)" << "None"
                   << "Default Font" << "none";
        values << "2" << "0" << "0" << "2"          // 23-26
               << "2" << "2" << "125" << QString()  // 27-30
               << "FFFFFF" << "000000"              // 31-32
               << QString() << "false"              // 33-34
               << "0" << "0"                        // 35-36
               << QString() << QString()            // 37-38
               << "false" << "true"                 // 39-40
               << QString()                         // 41
               << "0000FF" << "0000CC" << "000099"  // 42-44
               << QString() << QString()            // 45-46
               << "false" << "false" << "false" << "false" // 47-50
               << QString() << "false" << "false"   // 51-53
               << QString()                         // 54
               << "false" << "false"                // 55-56
               << "index" << QString()              // 57-58
               << "0" << "0" << "0" << "0"          // 59-62
               << QString() << QString() << QString() // 63-65
               << "0" << "0" << "0" << "0" << "0" << "0" // 66-71
               << "true" << "false" << "false"      // 72-74
               << "false" << "true"                 // 75-76
               << "0"                               // 77
               << "20%" << "20%"                    // 78-79
               << "2"                               // 80
               << "0" << "0"                        // 81-82
               << "0"                               // 83
               << "false" << "400"                  // 84-85
               << "false" << "false"                // 86-87
               << "HTML" << "MSIE"                  // 88-89
               << "false" << ".html"                // 90-91
               << "0" << "0"                        // 92-93
               << "2" << "untitled" << "0"          // 94-96
               << QString() << QString() << QString() // 97-99
               << "60" << "0" << "false"            // 100-102
               << "false" << "false";               // 103-104
        Q_ASSERT(values.size() == 104);
        const QString sep = QStringLiteral("%^!");
        QString out = QStringLiteral("The Prefereneces start");
        for (const QString& v : values)
            out += sep + v;
        out += sep + QStringLiteral("Image List Start ");
        out += sep + QStringLiteral(",:;:,").repeated(5) + QStringLiteral("###");
        out += QLatin1Char('\r');
        return out;
    }();
    return text;
}

} // namespace builtin
