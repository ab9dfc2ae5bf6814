// Visitor comments: the PHP block at the front of an image page, its local
// comments file, the form, and where both stand on the page.
#include <QDir>
#include <QFile>

#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "pages/comments.h"
#include "pages/imagepage.h"
#include "platform/filewriter.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

// Generated PHP and HTML end each line with a carriage return.
const QString CR = QStringLiteral("\r");

// Each test starts with an out folder that has a comments subfolder, and the output field points
// at out. Main holds one entry in each per-picture list so index 0 is valid for imagePageText. The
// page parts are bracketed markers so a test can see where each one lands.
class CommentsTest : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        out = tempPath(QStringLiteral("out"));
        QDir().mkpath(out + QStringLiteral("/comments"));
        Main& m = Main::instance();
        m.OutField->setText(Vars::GetFullPath(FolderItem(out)));
        Vars::ArraysRedim();
        m.body1 = "[1]";
        m.Body7 = "[7]";
        m.body2 = "[2]";
        m.body3 = "[3]";
        m.body4 = "[4]";
        m.body5 = "[5]";
        m.body6 = "[6]";
        m.headHTML = "[head]";
        m.BodyField = "<body>";
        // An accent and an apostrophe in the picture name test how the page and comments-file
        // names are formed.
        m.contents << QStringLiteral("Café l'été.jpg");
        m.desc << QString();
        m.sdesc << QString();
        m.paths << QStringLiteral("Disk:nowhere:x.jpg");
        m.options << QString();
        vars.rotation << QStringLiteral("0");
    }

    QString readAll(const QString& path) const
    {
        QFile f(path);
        // A missing file reads as "<missing>", so it can never match an expected empty or
        // one-space content.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }

    QString out;
};

} // namespace

TEST_F(CommentsTest, BlockMakesAMissingCommentsFileAndKeepsAnExistingOne)
{
    const FolderItem pageFile(out + QStringLiteral("/photojpg.php"));
    const QString block = PHPUserComments(pageFile);
    ASSERT_FALSE(block.isEmpty());
    // A freshly made comments file holds one space and a carriage return.
    EXPECT_EQ(readAll(out + QStringLiteral("/comments/photojpg.php.cf")), QStringLiteral(" ") + CR);

    QFile filled(out + QStringLiteral("/comments/photojpg.php.cf"));
    ASSERT_TRUE(filled.open(QIODevice::WriteOnly));
    filled.write("<BR>Ann -- lovely");
    filled.close();
    // A second call with an existing file gives the same block and leaves the stored comments
    // untouched.
    EXPECT_EQ(PHPUserComments(pageFile), block);
    EXPECT_EQ(readAll(out + QStringLiteral("/comments/photojpg.php.cf")), QStringLiteral("<BR>Ann -- lovely"));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
}

TEST_F(CommentsTest, BlockIsPhp8CodeThatEscapesLocksAndBoundsWhatItStores)
{
    // A quote, a dollar sign, a backslash and an accent in the page name would break PHP string
    // code if the name were written into the block.
    const QString block = PHPUserComments(FolderItem(out + QStringLiteral("/it's $x \\ é.php")));
    EXPECT_TRUE(block.startsWith(QStringLiteral("<?php") + CR));
    EXPECT_TRUE(block.endsWith(QStringLiteral("?>") + CR + CR));
    // The page's name stays out of the code: the page finds its file itself.
    EXPECT_FALSE(block.contains(QStringLiteral("it's")));
    EXPECT_TRUE(block.contains(QStringLiteral("$file = __DIR__ . '/comments/' . basename(__FILE__) . '.cf';")));
    EXPECT_TRUE(block.contains(QStringLiteral("$_POST['UCSubmittext'] ?? ''")));
    EXPECT_TRUE(block.contains(QStringLiteral("htmlspecialchars($myComment, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8')")));
    EXPECT_TRUE(block.contains(QStringLiteral("substr($myComment, 0, 5000)")));
    EXPECT_TRUE(block.contains(QStringLiteral("FILE_APPEND | LOCK_EX")));
    for (const char* gone : {"get_magic_quotes_gpc", "stripslashes", "fread", "die ("})
        EXPECT_FALSE(block.contains(QLatin1String(gone))) << gone;
    // The page's charset decides how posted text is read.
    vars.metaISO = true;
    EXPECT_TRUE(PHPUserComments(FolderItem(out + QStringLiteral("/a.php")))
                    .contains(QStringLiteral("htmlspecialchars($myName, ENT_QUOTES | ENT_SUBSTITUTE, 'ISO-8859-1')")));
}

TEST_F(CommentsTest, NoCommentsFolderGivesNoBlockAndOneMessage)
{
    QDir(out + QStringLiteral("/comments")).removeRecursively();
    EXPECT_EQ(PHPUserComments(FolderItem(out + QStringLiteral("/photojpg.php"))), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in PHPuserComments")});
    // The missing folder is not created again.
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/comments")));
}

TEST_F(CommentsTest, FormShowsTheCommentsAndItsButtonHasACaption)
{
    // The caption's double quotes come out as &quot; in both the button's name and its value.
    vars.UCButtonText = QStringLiteral("Say \"hi\"");
    const QString expected = QStringLiteral("        <form name=\"UserComments\" method=\"post\" >") + CR
        + QStringLiteral("        <table align=\"center\" cellpadding=\"2\" cellspacing=\"2\">        <tr align=\"center\">") + CR
        + QStringLiteral("        <td>Other User Comments:</td>") + CR
        + QStringLiteral("        <td><?PHP echo($count ?? '') ?></td></tr>") + CR
        + QStringLiteral("        <tr align=\"center\"><td>Enter your Name (optional) : </td>") + CR
        + QStringLiteral("        <td><input name=\"UCName\"  type=\"text\"></td></tr>") + CR
        + QStringLiteral("        <tr align=\"center\"><td>Add your Comments: </td>") + CR
        + QStringLiteral("        <td><textarea name=\"UCSubmittext\"  cols=\"50\" rows=\"4\"></textarea></td></tr>") + CR
        + QStringLiteral("        <tr><td colspan=\"2\" align=\"right\"><input type=\"submit\" name=\"Say &quot;hi&quot;\" value=\"Say &quot;hi&quot;\" ></td>") + CR
        + QStringLiteral("        </tr></table>") + CR + QStringLiteral("        </form>") + CR;
    EXPECT_EQ(commentForm(), expected);
}

TEST_F(CommentsTest, ImagePageHasGateThenBlockFirstAndTheFormAfterTheTable)
{
    vars.UserComments = true;
    vars.preprocessingText = QStringLiteral("[gate]");
    vars.FooterField = QStringLiteral("Bottom");
    const QString name = QStringLiteral("Café l'été.jpg");
    // Index 0 refers to the single entry that SetUp placed in Main's lists.
    const QString page = imagePageText(0, name, QString(), FolderItem(QStringLiteral("/nowhere/x.jpg")), FolderItem(out));
    // The page's file name is the picture name with its dot removed and ".html" added: "Café
    // l'été.jpg" becomes "Café l'étéjpg.html". This call also makes or keeps that page's comments
    // file.
    const QString block = PHPUserComments(FolderItem(out + QStringLiteral("/Café l'étéjpg.html")));
    // The preprocessing text comes first, then the PHP block, then body1.
    EXPECT_TRUE(page.startsWith(QStringLiteral("[gate]") + block + QStringLiteral("[1]"))) << page.toStdString();
    // The form sits after the closing table and body5, and before the footer paragraph.
    EXPECT_TRUE(page.contains(QStringLiteral("        </table>[5]") + commentForm() + QStringLiteral("<p align=\"Center\">Bottom</p>")));
    // The comments file keeps the page's own name, accents included.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/comments/Café l'étéjpg.html.cf")));
    vars.UserComments = false;
    EXPECT_FALSE(imagePageText(0, name, QString(), FolderItem(QStringLiteral("/nowhere/x.jpg")), FolderItem(out))
                     .contains(QStringLiteral("UserComments")));
}

TEST_F(CommentsTest, CommentsFileThatCannotBeWrittenGivesNoBlock)
{
    // The fault hook returning true makes every write fail. It is cleared right after the call so
    // the next tests can write files again.
    filewriter::setFaultHook([](const QString&) { return true; });
    const QString block = PHPUserComments(FolderItem(out + QStringLiteral("/photojpg.php")));
    filewriter::setFaultHook(nullptr);
    EXPECT_EQ(block, QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in PHPuserComments")});
    // A failed write leaves no comments file behind.
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/comments/photojpg.php.cf")));
}
