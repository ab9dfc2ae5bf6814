// One session, two albums with two accounts on pyftpdlib: after album X has
// uploaded, whatever puts another album in its place (Open, Open Recent, New,
// Restore Defaults) leaves nothing of X's account or server folder to the
// next upload, Browse FTP or the FTP settings window.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <functional>

#include "../builder/buildfixture.h"
#include "app/app.h"
#include "framework/dialogs.h"
#include "ftp/ftpsecret.h"
#include "ftp/windows/handoff.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "ftpwindows.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using Kind = FtpServerProcess::Kind;

class OpenAlbumUploadTest : public BuildTest {
public: // the table's steps act on the fixture
    void SetUp() override
    {
        BuildTest::SetUp();
        server = std::make_unique<FtpServerProcess>(Kind::Pyftpdlib, tempPath(QStringLiteral("srv")));
        if (!server->startError().isEmpty())
            GTEST_SKIP() << server->startError().toStdString();
        ftpwin::installBuildHandOff();
        prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("support")));
        QDir().mkpath(prefs::appStoreFolder.path());
        outY = tempPath(QStringLiteral("other/bob out"));
        QDir().mkpath(outY);
    }
    void TearDown() override
    {
        resetPellivoState();
        prefs::appStoreFolder = FolderItem();
        server.reset();
        BuildTest::TearDown();
    }

    // An album document from the sample, with its own output folder and FTP
    // account (the password only in the keyring, as a saved album keeps it).
    QString albumDocument(const QString& name, const QString& outFolder, const QString& user, const QString& dir)
    {
        QFile in(QStringLiteral(PELLIVO_SOURCE_ROOT "/examples/Sample album.alf.in"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QStringLiteral("@PHOTOS@"),
                     Vars::GetFullPath(FolderItem(QStringLiteral(PELLIVO_SOURCE_ROOT "/examples/Sample album photos"))));
        text.replace(QStringLiteral("<outField></outField>"),
                     QStringLiteral("<outField>%1</outField><ftpAuto>%2</ftpAuto><ftpHost>127.0.0.1</ftpHost>"
                                    "<ftpUser>%3</ftpUser><ftpDir>%4</ftpDir>")
                         .arg(Vars::GetFullPath(FolderItem(outFolder)), Vars::BooltoString(true), user, dir));
        text.replace(QStringLiteral("<albumName>Sample album.alf</albumName>"),
                     QStringLiteral("<albumName>%1</albumName>").arg(name));
        const QString doc = sources + QLatin1Char('/') + name;
        EXPECT_TRUE(writeBytes(doc, text.toUtf8()));
        return doc;
    }
    void createAndUpload()
    {
        createAndWait();
        ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 120000)) << log().toStdString();
        ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
    }
    QString log() const { return UploadWin::exists() ? UploadWin::instance().fldLog->toPlainText() : QString(); }

    void addPictures(int n) { addImages(n); }
    std::unique_ptr<FtpServerProcess> server;
    QString outY;
};

TEST_F(OpenAlbumUploadTest, EachUploadTakesTheAccountAndFolderOfTheAlbumOpenNow)
{
    struct Case {
        const char* name;
        std::function<void(OpenAlbumUploadTest& t, const QString& docY)> change; // after X's upload
        bool toBob; // Y's account and folder; otherwise the album has no account
    };
    const Case cases[] = {
        {"Open", [](OpenAlbumUploadTest&, const QString& y) { App.Event_OpenDocument(FolderItem(y)); }, true},
        {"Open Recent", [](OpenAlbumUploadTest&, const QString& y) { App.RecentItems.Add(FolderItem(y)); App.Event_OpenDocument(FolderItem(y)); }, true},
        {"New after Open",
         [](OpenAlbumUploadTest& t, const QString& y) {
             App.Event_OpenDocument(FolderItem(y));
             // New keeps the settings of the album open, Y's.
             App._FileNew_Action();
             t.addPictures(2);
         },
         true},
        {"Restore Defaults",
         [](OpenAlbumUploadTest& t, const QString&) {
             fw::Dialogs::get().queue(prefs::appStoreFolder.path() + "/PellivoPrefs");
             App._FileRestoreDefaults_Action();
             vars.ftpAuto = true;
             albumModel.OutField = Vars::GetFullPath(FolderItem(t.outY));
             if (albumModel.contents.isEmpty())
                 t.addPictures(2);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        TearDown();
        SetUp();
        const QString docY = albumDocument("Y.alf", outY, "bob", "bobsite");
        const QString docX = albumDocument("X.alf", out, server->user(), "album");
        ftpsecret::store(QStringLiteral("127.0.0.1"), server->user(), server->password());
        ftpsecret::store(QStringLiteral("127.0.0.1"), QStringLiteral("bob"), QStringLiteral("bob pass"));
        albumdoc::CreateLoadSettingXMLonOpen();
        App.Event_OpenDocument(FolderItem(docX));
        UploadBrowseWin::instance().ControlSocket.RemotePort = server->port();
        ASSERT_EQ(vars.ftpUser, server->user());
        QDir().mkpath(server->rootFolder() + "/album");
        QDir().mkpath(server->rootFolder() + "/bobsite");
        fw::Dialogs::get().reset();
        createAndUpload();
        ASSERT_TRUE(sameTree(out, server->rootFolder() + "/album/album out")) << log().toStdString();
        const qsizetype xFiles = treeFiles(server->rootFolder() + "/album/album out").size();
        ASSERT_EQ(commandsIn(log(), "USER"), QStringList{"USER user"});

        albumdoc::markSaved(); // no question about saving X
        c.change(*this, docY);
        // The settings window shows the album open now, and its Save keeps it.
        StartUploadWin& s = StartUploadWin::forOpenAlbum();
        EXPECT_EQ(s.pfldUser->text(), vars.ftpUser);
        EXPECT_EQ(s.pfldDir->text(), vars.ftpDir);
        EXPECT_EQ(s.pfldHost->text(), vars.ftpHost);
        fw::Dialogs::get().reset();
        UploadWin::instance().fldLog->clear();
        createAndWait();
        if (!c.toBob) {
            // The account and folder the album holds after the defaults,
            // whatever they are, and its own output folder.
            ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 120000));
            const QStringList users = commandsIn(log(), "USER");
            if (!users.isEmpty())
                EXPECT_EQ(users, QStringList{"USER " + vars.ftpUser});
            EXPECT_EQ(treeFiles(server->rootFolder() + "/album/album out").size(), xFiles)
                << "X's files stay";
            continue;
        }
        ASSERT_TRUE(waitUntil([] { return !WizSocketUtils.FTPUploadFolderProcess; }, 120000)) << log().toStdString();
        EXPECT_EQ(commandsIn(log(), "USER"), QStringList{"USER bob"}) << log().toStdString() << fw::Dialogs::get().messages().join("|").toStdString() << UploadWin::instance().infStatus->text().toStdString();
        EXPECT_EQ(commandsIn(log(), "CWD"), QStringList{"CWD bobsite"});
        EXPECT_EQ(commandsIn(log(), "DELE"), QStringList());
        EXPECT_TRUE(sameTree(outY, server->rootFolder() + "/bobsite/bob out")) << log().toStdString();
        // X's files on the server are as X's upload left them.
        EXPECT_TRUE(sameTree(out, server->rootFolder() + "/album/album out"));
        EXPECT_EQ(s.pfldPassword->text(), "bob pass");

        // The browser's Connect, after the album changes back, logs in as X again.
        ASSERT_TRUE(waitUntil([] { return !UploadBrowseWin::instance().ControlSocket.IsConnected(); }));
        albumdoc::markSaved();
        App.Event_OpenDocument(FolderItem(docX));
        StartUploadWin::forOpenAlbum().browseButton->click();
        UploadBrowseWin& b = UploadBrowseWin::instance();
        ASSERT_TRUE(waitUntil([&] { return b.lstDirectory->ListCount() > 0 && !b.ControlSocket.Busy(); }));
        EXPECT_TRUE(b.fldLog->toPlainText().contains("USER user"));
        EXPECT_TRUE(b.fldLog->toPlainText().contains("CWD album"));
    }
}

} // namespace
