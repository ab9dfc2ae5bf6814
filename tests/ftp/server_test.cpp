// The client against real servers started here on 127.0.0.1, in both modes:
// login, MKD, uploads of awkward sizes, a listing and downloads, bytes compared.
#include <QDir>
#include <QFile>
#include <algorithm>

#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "ftpservers.h"
#include "support/fixture.h"
#include "support/groupedprocess.h"

namespace {

// One parameter set for the suite: the server program to run and whether the client's control
// connection uses passive mode.
struct ServerCase {
    FtpServerProcess::Kind kind;
    bool passive;
};

// Builds the test's name suffix from the parameter, so {Pyftpdlib, true} becomes
// "pyftpdlib_passive" and {Vsftpd, false} becomes "vsftpd_active".
std::string caseName(const testing::TestParamInfo<ServerCase>& info)
{
    return std::string(info.param.kind == FtpServerProcess::Kind::Pyftpdlib ? "pyftpdlib" : "vsftpd")
           + (info.param.passive ? "_passive" : "_active");
}

// WithParamInterface lets GetParam() hand each test its ServerCase.
class RealServerTest : public PellivoTest, public testing::WithParamInterface<ServerCase> {};

} // namespace

TEST_P(RealServerTest, UploadListAndDownload)
{
    // Each test starts its own server in a fresh temporary folder. A non-empty start error means
    // the server could not be started, and the test is skipped rather than failed.
    FtpServerProcess server(GetParam().kind, tempPath(QStringLiteral("server")));
    if (!server.startError().isEmpty())
        GTEST_SKIP() << server.startError().toStdString();

    TestOwner owner;
    owner.control.usePassiveMode = GetParam().passive;
    // Logs straight into the server's start folder. On failure the whole control transcript is
    // printed.
    ASSERT_TRUE(owner.login(server.port(), server.user(), server.password(), server.startFolderName()))
        << owner.transcript.join(QLatin1Char('\n')).toStdString();
    // The login folder's path on the local disk, so the server's effects can be checked through
    // the file system rather than through FTP.
    const QString remoteStart = server.rootFolder() + QLatin1Char('/') + server.startFolderName();

    // The reply count before the command is handed to waitReply, so that it waits for a reply
    // arriving after this point.
    qsizetype mark = owner.replyCodes().size();
    ASSERT_TRUE(owner.control.DoMakeDirectory(QStringLiteral("new dir")));
    ASSERT_TRUE(owner.waitReply(mark));
    // 257 is FTP's reply for a created pathname.
    EXPECT_EQ(owner.replyCodes().last(), 257);
    EXPECT_TRUE(QFileInfo(remoteStart + QStringLiteral("/new dir")).isDir());

    const QString local = tempPath(QStringLiteral("local"));
    QDir().mkpath(local);
    // The sizes cover an empty file, a single byte, both sides of 1000, 2000, 2500, and 3 MiB plus
    // 17 (3145745 bytes), which is large and does not end on a round size.
    const qint64 sizes[] = {0, 1, 999, 1000, 2000, 2500, 3 * 1024 * 1024 + 17};
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QString name = QStringLiteral("f%1.bin").arg(size);
        // The second argument differs between most sizes. For example, 2500 % 97 gives 75, so
        // files do not share content.
        const QByteArray bytes = patternBytes(size, int(size % 97));
        ASSERT_TRUE(writeBytes(local + QLatin1Char('/') + name, bytes));
        // Only this upload's progress reports are collected.
        owner.sent.clear();
        ASSERT_TRUE(owner.upload(local + QLatin1Char('/') + name, QStringLiteral("new dir/") + name))
            << owner.transcript.join(QLatin1Char('\n')).toStdString();
        // 226 is the reply that closes a completed transfer.
        EXPECT_EQ(owner.replyCodes().last(), 226);
        EXPECT_EQ(readBytes(remoteStart + QStringLiteral("/new dir/") + name), bytes);
        // Small files go in one block; progress only grows.
        if (size == 2500)
            EXPECT_EQ(owner.sent, (QList<qint64>{2500}));
        // 2000 bytes likewise arrives as a single progress report.
        if (size == 2000)
            EXPECT_EQ(owner.sent, (QList<qint64>{2000}));
        // Progress values must be non-decreasing.
        EXPECT_TRUE(std::is_sorted(owner.sent.begin(), owner.sent.end()));
        // An empty file still produces one report, of 0.
        if (size == 0)
            EXPECT_EQ(owner.sent, QList<qint64>{0});
        // The guard keeps last() off an empty list. When any report exists, the final one equals
        // the file size.
        if (!owner.sent.isEmpty())
            EXPECT_EQ(owner.sent.last(), size);
    }

    ASSERT_TRUE(owner.control.DoChangeDir(QStringLiteral("new dir")));
    // Listing waits until the control's Status reaches 2116 after the directory change.
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2116; }));
    ASSERT_TRUE(owner.list()) << owner.transcript.join(QLatin1Char('\n')).toStdString();
    // The listing arrives in the data connection's buffer and is read as UTF-8.
    const QString listing = QString::fromUtf8(owner.data.buffer);
    for (qint64 size : sizes)
        EXPECT_TRUE(listing.contains(QStringLiteral("f%1.bin").arg(size))) << listing.toStdString();

    // Downloads each file back to a new local name and compares it with the local original, which
    // already matched the server's copy, closing the round trip.
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QString name = QStringLiteral("f%1.bin").arg(size);
        const QString target = local + QStringLiteral("/back-") + name;
        ASSERT_TRUE(owner.download(name, target)) << owner.transcript.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(readBytes(target), readBytes(local + QLatin1Char('/') + name));
    }
    // The data connection recorded no errors across all uploads, the listing and all downloads.
    EXPECT_TRUE(owner.dataErrors.isEmpty());
    EXPECT_EQ(owner.passiveHost, GetParam().passive ? QStringLiteral("127.0.0.1") : QString());

    ASSERT_TRUE(owner.control.DoDisconnect(false));
    // Status 0 is awaited after disconnecting.
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 0; }));
}

TEST_P(RealServerTest, LoginWithoutAStartFolder)
{
    FtpServerProcess server(GetParam().kind, tempPath(QStringLiteral("server")));
    if (!server.startError().isEmpty())
        GTEST_SKIP() << server.startError().toStdString();
    TestOwner owner;
    owner.control.usePassiveMode = GetParam().passive;
    owner.followLogin = true;
    // An empty start folder leaves the session where the server puts it.
    ASSERT_TRUE(owner.login(server.port(), server.user(), server.password(), {}));
    // The test waits for Status 2115 before reading the login's details.
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2115; }));
    // The last detail starts with "/" in quotes, as a PWD reply quotes the current path, so the
    // login landed at the server's root.
    EXPECT_TRUE(owner.details.last().startsWith(QStringLiteral("\"/\""))) << owner.details.last().toStdString();
    ASSERT_TRUE(owner.list());
    // The server's root holds the start folder used by the other tests.
    EXPECT_TRUE(QString::fromUtf8(owner.data.buffer).contains(server.startFolderName()));

    // A wrong password is refused and never reads as a login.
    if (GetParam().kind == FtpServerProcess::Kind::Pyftpdlib) {
        // A second client on the same server, checked only against pyftpdlib.
        TestOwner wrong;
        EXPECT_FALSE(wrong.login(server.port(), server.user(), QStringLiteral("wrong"), {}));
        // The refused login leaves Status at 2190, and 2104 never appears among the recorded
        // statuses.
        EXPECT_EQ(wrong.control.Status, 2190);
        EXPECT_FALSE(wrong.statuses.contains(2104));
    }
}

// A server stopped while a client is still logged in ends with every session
// it forked, those that left its process group included.
TEST_P(RealServerTest, TheServerEndsWithItsSessions)
{
    // Process lifetime does not depend on the transfer mode, so this test runs twice instead of
    // four times.
    if (GetParam().passive)
        GTEST_SKIP() << "one mode shows it";
    const QString work = tempPath(QStringLiteral("server"));
    // Held by unique_ptr so the server can be destroyed mid-test with reset() while the client is
    // still connected.
    auto server = std::make_unique<FtpServerProcess>(GetParam().kind, work);
    if (!server->startError().isEmpty())
        GTEST_SKIP() << server->startError().toStdString();
    // The word of their command lines that names this server.
    const QByteArray word = QFile::encodeName(GetParam().kind == FtpServerProcess::Kind::Vsftpd
                                                  ? work + QStringLiteral("/vsftpd.conf")
                                                  : server->rootFolder());
    TestOwner owner;
    // The logged-in client keeps at least one session process alive.
    ASSERT_TRUE(owner.login(server->port(), server->user(), server->password(), server->startFolderName()));
    // Counts processes whose command line contains the word. The count before stopping is reported
    // if the check after fails.
    const int running = runningWithArgument(word);
    EXPECT_GE(running, 1);
    // Destroying the object stops the server while the login is still open.
    server.reset();
    EXPECT_EQ(runningWithArgument(word), 0) << "of " << running;
}

// Four instances: both server kinds, each in active and passive mode.
INSTANTIATE_TEST_SUITE_P(Servers, RealServerTest,
                         testing::Values(ServerCase{FtpServerProcess::Kind::Pyftpdlib, false},
                                         ServerCase{FtpServerProcess::Kind::Pyftpdlib, true},
                                         ServerCase{FtpServerProcess::Kind::Vsftpd, false},
                                         ServerCase{FtpServerProcess::Kind::Vsftpd, true}),
                         caseName);
