// Addresses from the settings or a received album in the pages: the home
// button's link and picture, the slide-show button's picture, the logo's
// link and the style sheet. One a browser could run as a script is left out
// of every page, the build says so in one message within its limit, and the
// button shows the built-in picture instead.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "buildfixture.h"
#include "framework/dialogs.h"
#include "pages/entities.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using AddressTest = BuildTest;

// Every href, src and background value of every page below `folder`, as the
// browser reads it (references decoded).
QStringList linkValues(const QString& folder)
{
    QStringList values;
    const QRegularExpression attribute(QStringLiteral("(?:href|src|background)\\s*=\\s*\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(folder, {QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = attribute.globalMatch(text); m.hasNext();) {
            QString v = m.next().captured(1);
            v.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&#39;"), QStringLiteral("'"));
            v.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            values << v.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        }
    }
    return values;
}

// What a browser's parser would take a value for, told apart without the
// program's own check: the first scheme-like start, after the blanks and
// controls it drops.
bool runsScriptOrLeaves(QString v)
{
    v.remove(QRegularExpression(QStringLiteral("[\\t\\n\\r]")));
    v.remove(QRegularExpression(QStringLiteral("^[\\x00-\\x20]+")));
    v = v.toLower();
    for (const char* start : {"javascript:", "vbscript:", "data:", "//", "\\\\", "/\\"})
        if (v.startsWith(QLatin1String(start)))
            return true;
    return false;
}

} // namespace

TEST_F(AddressTest, AnAddressThatCouldRunAScriptIsLeftOutOfEveryPage)
{
    const struct {
        const char* address;
        bool safe;
    } cases[] = {
        {"javascript:alert(1)", false},
        {" JaVaScRiPt:x", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"vbscript:msgbox(1)", false},
        {"java\tscript:alert(1)", false},
        {"//evil.example", false},
        {"http://ok", true},
        {"https://ok", true},
        {"mailto:a@b", true},
        {"page.html", true},
        {"../up.html", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        resetPellivoState();
        SetUp();
        const QString address = QString::fromUtf8(c.address);
        addImages(2);
        vars.ShowHome = true;
        vars.ShowHomeURL = address;
        vars.ShowHomeIcon = 2;
        vars.ShowHomePath = address;
        vars.SSShow = true;
        vars.SSIcon = 2;
        vars.SSPath = address;
        vars.LogoPop = 0;
        vars.customlogolink = address;
        vars.CSSbox = true;
        vars.CSSURL = address;
        createAndWait();
        ASSERT_TRUE(QFile::exists(out + QStringLiteral("/img0jpg.html")));
        const QStringList values = linkValues(out);
        for (const QString& v : values)
            EXPECT_FALSE(runsScriptOrLeaves(v)) << v.toStdString();
        const QString imagePage = page(QStringLiteral("img0jpg.html"));
        const QString index = page(QStringLiteral("index.html"));
        const QString home = QStringLiteral("<a href=\"") + htmlEscape(address) + QStringLiteral("\" TARGET=\"_top\">");
        const QString logo = QStringLiteral("<a href=\"") + htmlEscape(address) + QStringLiteral("\"><img src=\"pcreated.jpg\"");
        const QString sheet = QStringLiteral("rel=\"stylesheet\" href=\"") + htmlEscape(address) + QLatin1Char('"');
        const QString picture = QStringLiteral("<img src=\"") + htmlEscape(address) + QLatin1Char('"');
        EXPECT_EQ(imagePage.contains(home), c.safe);
        EXPECT_EQ(imagePage.contains(logo), c.safe);
        EXPECT_EQ(index.contains(logo), c.safe);
        EXPECT_EQ(index.contains(sheet), c.safe);
        EXPECT_EQ(imagePage.count(picture), c.safe ? 2 : 0); // slide-show and home buttons
        const QStringList messages = fw::Dialogs::get().messages();
        if (c.safe) {
            EXPECT_EQ(messages, QStringList());
            continue;
        }
        // The slide-show button falls back to its built-in picture, written
        // beside the pages; the home button has nowhere to lead and goes.
        EXPECT_TRUE(imagePage.contains(QStringLiteral("<a href=\"slideshow.html\"><img src=\"ss.jpg\"")));
        EXPECT_TRUE(QFile::exists(out + QStringLiteral("/ss.jpg")));
        EXPECT_FALSE(imagePage.contains(QStringLiteral("TARGET=\"_top\"")));
        EXPECT_TRUE(index.contains(QStringLiteral("<td><img src=\"pcreated.jpg\"")));
        // One message names the five addresses left out, and why.
        const char* const leftOut[][2] = {
            {"The slide-show button's picture address", "is left out: the built-in picture is shown."},
            {"The home button's picture address", "is left out: the built-in picture is shown."},
            {"The home button's link", "is left out, and so is the home button."},
            {"The created-with logo's link", "is left out: the logo links nowhere."},
            {"The style sheet address", "is left out: the pages use no style sheet."},
        };
        QStringList lines;
        for (const auto& l : leftOut)
            lines << unsafeAddressLine(QString::fromLatin1(l[0]), address, QString::fromLatin1(l[1]));
        EXPECT_EQ(messages, QStringList{lines.join(appState.KCr) + appState.KCr + safeAddressRule()});
    }
}
