// The PHP password gate: its text, the pre-build check of the password, the
// ".php" suffix it brings, and its place at the front of every page.
#include <QDir>
#include <QFile>

#include "builder/driver.h"
#include "builder/phpgate.h"
#include "builder/stages.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"
#include "webpeers.h"

namespace {

using GateTest = BuildTest;

// The gate's lines end in a bare carriage return, so the expected texts are built with it.
const QString CR = QStringLiteral("\r");
// A fixed hash string whose text only is used. The last test changes its final character to get a
// different hash.
const QString kHash = QStringLiteral("$2y$10$aF/uaF/uaF/uaF/uaF/ua.616PApGPUbhk82VKpK9z2iE6ORn.s9m");

// Only .php and .html files directly in `folder` are listed, sorted by name, so a list can be
// compared with an exact one.
QStringList pagesOf(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.php"), QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

} // namespace

TEST_F(GateTest, GateTextChecksTheHashAndKeepsTheForm)
{
    const QString gate = builder::gateText(kHash);
    EXPECT_TRUE(gate.startsWith(QStringLiteral("<?php ") + CR));
    EXPECT_TRUE(gate.endsWith(QStringLiteral("?> ") + CR));
    EXPECT_TRUE(gate.contains(CR + QStringLiteral("$myPasswordHash = '") + kHash + QStringLiteral("';")));
    EXPECT_TRUE(gate.contains(QStringLiteral("password_verify($myEntered, $myPasswordHash)")));
    EXPECT_TRUE(gate.contains(QStringLiteral("session_regenerate_id(true);")));
    // The form's text, its one field "password", and nothing PHP 8 lacks.
    EXPECT_TRUE(gate.contains(QStringLiteral("echo \"<p>Type your password: <br>") + CR
                              + QStringLiteral("         <form method='post' action=''>") + CR
                              + QStringLiteral("         <input type='password' name='password'><br>") + CR
                              + QStringLiteral("         <input type='submit'>") + CR
                              + QStringLiteral("         </form><p>\";") + CR));
    // These are functions PHP 8 lacks, and "qpf", the factory password refused below.
    for (const char* gone : {"session_register", "session_unregister", "get_magic_quotes_gpc", "qpf"})
        EXPECT_FALSE(gate.contains(QLatin1String(gone))) << gone;
    EXPECT_LT(gate.indexOf(QStringLiteral("session_cache_expire")), gate.indexOf(QStringLiteral("session_start")));
    // Only the quote and the backslash are escaped: "a'b\c$d" becomes "a\'b\\c$d". The "$" stays,
    // because PHP does not expand variables inside single quotes.
    EXPECT_EQ(builder::phpSingleQuoted(QStringLiteral("a'b\\c$d")), QStringLiteral("a\\'b\\\\c$d"));

    // The text checks above always run; the lint runs only where php is found.
    if (webpeers::phpProgram().isEmpty())
        GTEST_SKIP() << "php is not installed (scripts/setup installs php8.2-cli)";
    const QString file = tempPath(QStringLiteral("gate.php"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gate.toUtf8());
    f.close();
    EXPECT_EQ(webpeers::phpLint(file), QString());
}

TEST_F(GateTest, GateTextFollowsTheLoginSetting)
{
    vars.PHPLogin = true;
    vars.PHPLoginPass = QStringLiteral("harbour-light");
    // Building the text swaps the clear password in vars for its hash.
    builder::stage::CreatePreprocessingText();
    // The clear password gave way to its hash, which the gate carries.
    EXPECT_TRUE(loginpassword::isHash(vars.PHPLoginPass));
    EXPECT_EQ(vars.preprocessingText, builder::gateText(vars.PHPLoginPass));
    EXPECT_FALSE(vars.preprocessingText.contains(QStringLiteral("harbour-light")));
    vars.PHPLogin = false;
    builder::stage::CreatePreprocessingText();
    EXPECT_EQ(vars.preprocessingText, QString());
}

TEST_F(GateTest, EmptyOrFactoryPasswordStopsTheBuild)
{
    // The three cases are an empty password, the factory password in clear, and its hash; each
    // must stop the build.
    for (const QString& password : {QString(), QStringLiteral("qpf"), loginpassword::hash(QStringLiteral("qpf"))}) {
        SCOPED_TRACE(password.toStdString());
        resetPellivoState();
        SetUp();
        addImages(2);
        vars.PHPLogin = true;
        vars.PHPLoginPass = password;
        EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
        EXPECT_EQ(fw::Dialogs::get().messages(),
                  QStringList{QStringLiteral("The PHP login has no password of its own.") + CR
                              + QStringLiteral("Please choose a password for the login in the album settings, or turn the login off.")});
        // The stop comes before any page is written.
        EXPECT_EQ(pagesOf(out), QStringList());
    }
    // With the login off the factory password is no reason to stop.
    resetPellivoState();
    SetUp();
    addImages(1);
    // It runs after a fresh reset, which leaves the login off.
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
}

TEST_F(GateTest, EveryPageOfEveryLayoutStartsWithTheGate)
{
    // Each list is sorted by name, as pagesOf returns it. The frame layouts add index2.php.
    const struct {
        const char* name;
        bool horizontal, vertical;
        QStringList pages;
    } layouts[] = {
        {"regular", false, false,
         {"img0jpg.php", "img1jpg.php", "img2jpg.php", "index.php", "index1.php", "slideshow.php"}},
        {"horizontal frames", true, false,
         {"img0jpg.php", "img1jpg.php", "img2jpg.php", "index.php", "index1.php", "index2.php", "slideshow.php"}},
        {"vertical frames", false, true,
         {"img0jpg.php", "img1jpg.php", "img2jpg.php", "index.php", "index1.php", "index2.php", "slideshow.php"}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        resetPellivoState();
        SetUp();
        addImages(3);
        albumModel.FileMaxIndex = QStringLiteral("1");
        vars.RowPop = 2;
        vars.RadioBasic = !l.horizontal && !l.vertical;
        vars.RadioHorz = l.horizontal;
        vars.RadioVert = l.vertical;
        vars.PHPLogin = true;
        // Changing the last character keeps the hash form but makes it differ from the factory
        // hash.
        vars.PHPLoginPass = kHash.left(kHash.size() - 1) + QLatin1Char('n'); // not the factory password
        vars.filesuffix = QStringLiteral(".html"); // the login brings ".php" anyway
        createAndWait();
        // PHP pages are not opened from the disk: the preview says why.
        EXPECT_EQ(fw::Dialogs::get().messages(),
                  QStringList{builder::phpPreviewMessage(FolderItem(out + QStringLiteral("/index.php")))});
        // No page is opened in the browser.
        EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
        EXPECT_EQ(pagesOf(out), l.pages);
        const QString gate = builder::gateText(vars.PHPLoginPass);
        for (const QString& p : l.pages) {
            const QString text = page(p);
            // Each page holds the gate's exact text first, with its markup starting right after
            // it.
            EXPECT_TRUE(text.startsWith(gate)) << p.toStdString();
            EXPECT_TRUE(text.mid(gate.size()).startsWith(QStringLiteral("<"))) << p.toStdString();
        }
    }
}
