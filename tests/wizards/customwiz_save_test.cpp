// The custom template wizard's check, Create, Create and Use, and Preview.
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include "builder/driver.h"
#include "builder/stages.h"
#include "framework/dialogs.h"
#include "framework/thread.h"
#include "ftp/ftphandoff.h"
#include "ftp/wizsocketutils.h"
#include "import/addimages.h"
#include "mainwindow/main.h"
#include "pages/template.h"
#include "platform/filewriter.h"
#include "settings/albummodel.h"
#include "platform/filetypes.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "wizards/customwiz.h"
#include "wizards/entrypage.h"
#include "wizardtools.h"

// Each test looks for the preview's folders in a temporary folder of its own:
// other test programs running at the same time make theirs in the shared one.
class CustomWizardSave : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        savedTmp_ = qgetenv("TMPDIR");
        QDir().mkpath(tempPath(QStringLiteral("tmp")));
        qputenv("TMPDIR", tempPath(QStringLiteral("tmp")).toLocal8Bit());
    }
    void TearDown() override
    {
        if (savedTmp_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp_);
        PellivoTest::TearDown();
    }

private:
    QByteArray savedTmp_;
};

namespace {

// A page with the six markers and markup of its own around the table.
const char kPage[] =
    "<html>\r\n<head><title><!--PellivoTitle --></title><!--PellivoHead--></head>\r\n<body bgcolor=\"#123456\">"
    "<!--PellivoBody -->\r\n<div class=\"mine\">MY-HEADER-ZONE<!--PellivoHeader--></div>\r\n<div id=\"grid\">"
    "<!--PellivoTable --></div>\r\n<p>MY\xc2\xa0" "FOOTER<!--PellivoFooter--></p>\r\n</body></html>\r\n";

QStringList previewFolders()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("pellivo-preview-*")}, QDir::Dirs);
}

CustomWiz& wizardWith(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    CustomWiz& w = CustomWiz::instance();
    fw::Dialogs::get().queue(path);
    w.OpenButton_Action();
    return w;
}

void markAlbumTemplate()
{
    AlbumModel& m = albumModel;
    m.body1 = "k1";
    m.Body7 = "k7";
    m.body2 = "k2";
    m.body3 = "k3";
    m.body4 = "k4";
    m.body5 = "k5";
    m.body6 = "k6";
    vars.CustomPathField = QStringLiteral("Pellivo:kept:path.html");
    vars.CustomBox = false;
    vars.BasicBox = true;
}

void expectAlbumTemplateKept()
{
    const AlbumModel& m = albumModel;
    EXPECT_EQ(QStringList({m.body1, m.Body7, m.body2, m.body3, m.body4, m.body5, m.body6}),
              QStringList({"k1", "k7", "k2", "k3", "k4", "k5", "k6"}));
    EXPECT_EQ(vars.CustomPathField, "Pellivo:kept:path.html");
    EXPECT_FALSE(vars.CustomBox);
    EXPECT_TRUE(vars.BasicBox);
}

} // namespace

TEST_F(CustomWizardSave, TheCheck)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    CustomWiz& w = CustomWiz::instance();
    struct Case {
        const char* text;
        bool refused;
        const char* body1;
        const char* body2;
    };
    const Case cases[] = {
        {"<html><body>no markers</body></html>", true, "", ""},
        {"<!--PellivoTitle --><!--PellivoHead--><!--PellivoBody -->rest", true, "", ""},
        // A page that lacks a marker cannot place the album: with only the
        // title marker every page would hold the whole album in its <title>.
        {"<html><!--PellivoTitle -->", true, "<html>", ""},
        {"<html><head><title><!--PellivoTitle --></title></head><body>only title</body></html>", true,
         "<html><head><title>", ""},
        {"a<!--pellivotitle -->b<!--pellivohead-->c<!--PELLIVOBODY-->d", true, "a", "c"},
        {"a<!--pellivotitle -->b<!--pellivohead-->c<!--PELLIVOBODY-->d<!--pellivoheader-->e<!--PellivoTable-->f"
         "<!--pellivofooter-->g",
         false, "a", "c"},
        // No head marker: the head search stops at the header marker's word,
        // and the header's own search then finds none.
        {"a<!--PellivoTitle -->b<!--PellivoBody -->c<!--PellivoHeader-->d<!--PellivoTable-->e<!--PellivoFooter-->",
         true, "a", ""},
    };
    for (const Case& c : cases) {
        ask.reset();
        ask.setScripted(true);
        w.CheckCustom(QString::fromLatin1(c.text));
        EXPECT_EQ(w.FailedtoValidateCustom, c.refused) << c.text;
        EXPECT_EQ(w.Body1, QString::fromLatin1(c.body1)) << c.text;
        EXPECT_EQ(w.Body2, QString::fromLatin1(c.body2)) << c.text;
        EXPECT_EQ(ask.messages(), c.refused ? QStringList{templateRefusalMessage()} : QStringList{}) << c.text;
    }
    EXPECT_TRUE(templateRefusalMessage().startsWith("Make sure that the following comments are in your custom "
                                                    "template\rPellivoTitle\rPellivoHead\r"));

    // A refused page: no save dialog, nothing written, the wizard stays.
    ask.reset();
    ask.setScripted(true);
    w.PageField->setPlainText(QStringLiteral("<html>plain</html>"));
    w.LoadCustom1();
    w.LoadCustom2();
    EXPECT_EQ(ask.asked().size(), 2);
    for (const fw::Asked& a : ask.asked())
        EXPECT_EQ(a.kind, "message");
    EXPECT_TRUE(CustomWiz::exists());
}

// The page with only the title marker, opened, typed and created as a user
// does: Create and Use refuses it with the six-marker message, asks for no
// file and leaves the album's template as it was.
TEST_F(CustomWizardSave, APageWithOnlyTheTitleMarkerIsRefused)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    markAlbumTemplate();
    const QByteArray page =
        "<html><head><title><!--PellivoTitle --></title></head><body>only title</body></html>";
    CustomWiz& w = wizardWith(tempPath(QStringLiteral("only title.html")), page);
    ask.reset();
    ask.setScripted(true);
    // Create and Use, then Create, as their buttons run them.
    for (void (CustomWiz::*press)() : {&CustomWiz::VCUButton_Action, &CustomWiz::VCButton_Action}) {
        (w.*press)();
        EXPECT_EQ(ask.messages(), QStringList{templateRefusalMessage()});
        EXPECT_EQ(ask.asked().size(), 1);
        EXPECT_TRUE(CustomWiz::exists());
        ask.reset();
        ask.setScripted(true);
    }
    expectAlbumTemplateKept();
    EXPECT_EQ(QDir(tempPath()).entryList({QStringLiteral("*_template.html")}, QDir::Files), QStringList());
}

TEST_F(CustomWizardSave, CreateKeepsThePageByteForByte)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    QByteArray cr = QByteArray(kPage).replace("\r\n", "\r");
    for (const QByteArray& bytes : {QByteArray(kPage), cr}) {
        const QString page = tempPath(QStringLiteral("Mine Page.html"));
        CustomWiz& w = wizardWith(page, bytes);
        ASSERT_EQ(w.filename, "Mine Page");
        const QString target = tempPath(QStringLiteral("saved_template.html"));
        ask.queue(target);
        w.LoadCustom1();
        EXPECT_EQ(ask.asked().last().detail, "Mine Page_template.html");
        EXPECT_EQ(ask.asked().last().filter, FileTypes::dialogFilter(QStringLiteral("text/html")));
        EXPECT_EQ(wizardtools::readFile(target), bytes);
        QCoreApplication::processEvents();
        wizardtools::flushDeletes();
        EXPECT_FALSE(CustomWiz::exists());
    }
    EXPECT_TRUE(ask.messages().isEmpty());

    // A cancelled save dialog, and a full disk: the wizard stays, the album
    // is unchanged, and the failure is said.
    markAlbumTemplate();
    CustomWiz& w = wizardWith(tempPath(QStringLiteral("again.html")), kPage);
    ask.queue(QString());
    w.LoadCustom2();
    EXPECT_TRUE(CustomWiz::exists());
    expectAlbumTemplateKept();
    filewriter::setFaultHook([](const QString&) { return true; });
    ask.queue(tempPath(QStringLiteral("full_template.html")));
    w.LoadCustom2();
    filewriter::setFaultHook(nullptr);
    EXPECT_EQ(ask.messages(), QStringList{"The template could not be saved."});
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("full_template.html"))));
    EXPECT_TRUE(CustomWiz::exists());
    expectAlbumTemplateKept();
}

TEST_F(CustomWizardSave, CreateAndUseMakesItTheAlbumsTemplate)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    const QString out = tempPath(QStringLiteral("out"));
    wizardtools::makeAlbum({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, tempPath("src"), out);
    Main::instance();
    CustomWiz& w = wizardWith(tempPath(QStringLiteral("site.html")), kPage);
    const QString target = tempPath(QStringLiteral("site_template.html"));
    ask.queue(target);
    w.LoadCustom2();
    EXPECT_EQ(vars.CustomPathField, Vars::GetFullPath(FolderItem(target)));
    EXPECT_TRUE(vars.CustomBox);
    EXPECT_FALSE(vars.BasicBox);
    EXPECT_EQ(albumModel.body1, "<html>\r\n<head><title>");
    EXPECT_TRUE(albumModel.ModifiedMBS);

    // The next build cuts the saved file, without a message.
    ask.reset();
    ask.setScripted(true);
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    EXPECT_TRUE(ask.messages().isEmpty()) << ask.messages().join("|").toStdString();
    const QString index = QString::fromUtf8(wizardtools::readFile(out + QStringLiteral("/index.html")));
    EXPECT_TRUE(index.contains(QStringLiteral("<div class=\"mine\">MY-HEADER-ZONE"))) << index.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("MY\u00a0FOOTER")));
}

TEST_F(CustomWizardSave, PreviewBuildsWithThePageAndPutsTheTemplateBack)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    const QString out = tempPath(QStringLiteral("out"));
    Main::instance();
    markAlbumTemplate();
    const QStringList before = previewFolders();

    // No images: the message, the main window's Add Images.
    albumModel.contents.clear();
    albumModel.OutField = Vars::GetFullPath(FolderItem(tempPath()));
    CustomWiz& w = wizardWith(tempPath(QStringLiteral("p.html")), kPage);
    w.loadcustom3();
    EXPECT_EQ(ask.messages(), QStringList{"Select the folder containing the graphic files\rThis can include .jpg, "
                                          ".gif, or others. See the Readme."});
    EXPECT_TRUE(AddImages::exists());

    // One image builds, and so do two.
    for (const QStringList& names : {QStringList{"one.jpg"}, QStringList{"a.jpg", "b.jpg"}}) {
        ask.reset();
        ask.setScripted(true);
        QDir(out).removeRecursively();
        wizardtools::makeAlbum(names, tempPath("src"), out);
        w.loadcustom3();
        EXPECT_TRUE(ask.messages().isEmpty()) << ask.messages().join("|").toStdString();
        const QString index = QString::fromUtf8(wizardtools::readFile(out + QStringLiteral("/index.html")));
        const qsizetype header = index.indexOf(QStringLiteral("MY-HEADER-ZONE"));
        const qsizetype grid = index.indexOf(QStringLiteral("<div id=\"grid\">"));
        const qsizetype table = index.indexOf(QStringLiteral("<table"));
        EXPECT_TRUE(header > 0 && grid > header && table > grid) << index.toStdString();
        EXPECT_TRUE(QFile::exists(out + QStringLiteral("/images/") + names.last()));
        expectAlbumTemplateKept();
        EXPECT_EQ(previewFolders(), before);
        EXPECT_TRUE(w.PreviewButton->isEnabled());
    }
}

TEST_F(CustomWizardSave, PreviewIsRefusedDuringABuildAndClosingWaits)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    const QString out = tempPath(QStringLiteral("out"));
    wizardtools::makeAlbum({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, tempPath("src"), out);
    Main& m = Main::instance();
    markAlbumTemplate();
    CustomWiz& w = wizardWith(tempPath(QStringLiteral("p.html")), kPage);

    // A build on the build thread: the preview would swap what it reads.
    m.BuildThread = new fw::Thread(&m);
    m.BuildThread->Run([&] { w.loadcustom3(); });
    while (m.BuildThread->isRunning())
        QCoreApplication::processEvents();
    EXPECT_EQ(ask.messages(),
              QStringList{"The album is being built. Preview the template when the build has finished."});
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/index.html")));
    expectAlbumTemplateKept();

    // Closed while its build runs: the buttons are off, the window waits
    // for the template to go back, then goes.
    ask.reset();
    ask.setScripted(true);
    bool closedDuring = false, buttonsOff = false;
    builder::observer = [&](const QString& moment, int) {
        if (moment != QLatin1String("image") || closedDuring)
            return;
        buttonsOff = !w.PreviewButton->isEnabled() && !w.VCUButton->isEnabled() && !w.CancelButton->isEnabled();
        w.close();
        closedDuring = CustomWiz::exists();
        // The entry page is refused while the preview builds.
        entrypage::create(entrypage::Choice{});
    };
    w.loadcustom3();
    builder::observer = nullptr;
    EXPECT_TRUE(closedDuring);
    EXPECT_TRUE(buttonsOff);
    EXPECT_EQ(ask.messages(),
              QStringList{"The album is being built. Make the entry page when the build has finished."});
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
    expectAlbumTemplateKept();
    wizardtools::flushDeletes();
    EXPECT_FALSE(CustomWiz::exists());
}

// A preview shows the trial pages here only: with "upload after creating" on
// nothing is handed to the upload, and the album's own Create still is.
TEST_F(CustomWizardSave, PreviewNeverUploadsEvenWithTheUploadAfterCreatingOn)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    const QString out = tempPath(QStringLiteral("out"));
    wizardtools::makeAlbum({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, tempPath("src"), out);
    Main::instance();
    vars.ftpAuto = true;
    vars.ftpHost = QStringLiteral("127.0.0.1");
    vars.ftpUser = QStringLiteral("user");
    vars.ftpPass = QStringLiteral("secret");
    int handedOff = 0;
    ftphandoff::connectForUpload = [&] {
        ++handedOff;
        return false;
    };
    QStringList moments;
    builder::observer = [&](const QString& moment, int) { moments << moment; };

    CustomWiz& w = wizardWith(tempPath(QStringLiteral("p.html")), kPage);
    w.loadcustom3();
    EXPECT_TRUE(ask.messages().isEmpty()) << ask.messages().join("|").toStdString();
    ASSERT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
    EXPECT_EQ(handedOff, 0);
    EXPECT_FALSE(moments.contains(QStringLiteral("upload")));
    EXPECT_FALSE(WizSocketUtils.FTPUploadMode);
    EXPECT_FALSE(WizSocketUtils.FTPfolderToUpload.Exists());
    EXPECT_TRUE(vars.ftpAuto); // the album's own setting is left as it was

    // The album's own build still uploads as it is set to.
    moments.clear();
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    builder::observer = nullptr;
    EXPECT_EQ(handedOff, 1);
    EXPECT_TRUE(moments.contains(QStringLiteral("upload")));
}
