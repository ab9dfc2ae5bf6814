// Screenshots of pages 0 to 6, on factory settings and on an edge album.
#include <QStackedWidget>

#include "framework/screenshot.h"
#include "prefsfixture.h"
#include "settings/vars.h"

using PrefsScreens = PrefsTest;

namespace {
void shoot(const char* prefix, QString (*screenshotPath)(const QString&))
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    for (int page = 0; page <= 6; ++page) {
        w.turnToPage(page);
        EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath(
                                               QStringLiteral("prefs-%1-page%2.png").arg(QLatin1String(prefix)).arg(page))));
    }
}
} // namespace

TEST_F(PrefsScreens, FactorySettings)
{
    shoot("factory", &screenshotPath);
}

TEST_F(PrefsScreens, EdgeSettings)
{
    vars.JSPop = 2;
    vars.JSProtect = true;
    vars.CellPad = "4  ";
    vars.CellAlign = "Right";
    vars.TextPrefColor = "FFF";
    vars.Rs = "+7";
    vars.RB = true;
    vars.Ha = "Left";
    vars.HI = true;
    vars.Fa = "right";
    vars.FU = true;
    vars.FS = "1";
    vars.CSSbox = true;
    vars.CSSURL = "https://example.org/site.css";
    vars.KeywordsField = "one, two";
    vars.titleField = "<script>alert(1)</script>";
    shoot("edge", &screenshotPath);
}
