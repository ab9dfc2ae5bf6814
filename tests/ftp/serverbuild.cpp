/*
 * Each test gets its own server of the parameter's kind and its own support folder, and vsftpd
 * logins land in the server root's "upload" subfolder. Teardown resets program state and the
 * support folder before the server stops.
 */
#include "serverbuild.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <pwd.h>
#include <unistd.h>

#include "ftp/windows/handoff.h"
#include "ftp/windows/uploadwin.h"
#include "settings/appstate.h"

void ServerBuildTest::SetUp()
{
    BuildTest::SetUp();
    server = std::make_unique<FtpServerProcess>(GetParam(), tempPath(QStringLiteral("srv")));
    if (!server->startError().isEmpty())
        GTEST_SKIP() << server->startError().toStdString();
    ftpwin::installBuildHandOff();
    // The program's support folder, where the record of the uploads is kept.
    prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("support")));
    QDir().mkpath(prefs::appStoreFolder.path());
    vsftpd = GetParam() == FtpServerProcess::Kind::Vsftpd;
    // For pyftpdlib the landing folder is the server root itself.
    landing = server->rootFolder() + (vsftpd ? QStringLiteral("/upload") : QString());
}

void ServerBuildTest::TearDown()
{
    resetPellivoState();
    prefs::appStoreFolder = FolderItem();
    // The server stops before the base fixture's own teardown.
    server.reset();
    BuildTest::TearDown();
}

QString ServerBuildTest::log() const
{
    return UploadWin::exists() ? UploadWin::instance().fldLog->toPlainText() : QString();
}

void ServerBuildTest::handToServer(const QString& folder)
{
    // Ownership goes to the system account named "ftp" with group 0. Under pyftpdlib the folder is
    // left as is.
    if (vsftpd)
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ::getpwnam("ftp")->pw_uid, 0), 0);
}
