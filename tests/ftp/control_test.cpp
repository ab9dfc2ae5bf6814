// The control connection against a scripted server: reply splitting, the
// status machine's rows, refusals, and what a hostile server can try.
#include <QTcpServer>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "controlfixture.h"

TEST_F(ControlTest, RepliesAreCutIntoLinesAndMultiLineRepliesClosedByTheirCode)
{
    TestOwner owner;
    ScriptedServer server;
    open(owner, server);
    server.send("220-Welcome\r\n220-Second line\r\n22");
    settle();
    server.send("0 Ready\r\n");
    ASSERT_TRUE(server.waitForCommands(1));
    // Two lines in one read: the first moves the machine (PASS), the second
    // opens a multi-line reply.
    server.send("331 Password\r\n230-more\r\n");
    ASSERT_TRUE(server.waitForCommands(2));
    // A line ended by a line feed alone, as some servers send, is a line.
    server.send("230-more\r\n220 other\r\n230\r\n230 done\n");
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2104; }));
    settle();
    EXPECT_EQ(server.commands(), (QStringList{QStringLiteral("USER u"), QStringLiteral("PASS p")}));
    EXPECT_EQ(owner.statuses, (QList<int>{1, 2, 2101, 2102, 2104}));
    EXPECT_EQ(owner.transcript.mid(0, 3), (QStringList{QStringLiteral("< 220-Welcome"), QStringLiteral("< 220-Second line"),
                                                       QStringLiteral("< 220 Ready")}));
    EXPECT_TRUE(owner.transcript.contains(QStringLiteral("< 230 done")));
}

TEST_F(ControlTest, LoginSequences)
{
    const struct {
        const char* name;
        const char* folder;
        QList<QByteArray> replies; // after the greeting, one per command
        QStringList commands;
        int last;
        const char* detail;
    } rows[] = {
        {"no folder", "", {"331 pw", "230 in"}, {"USER u", "PASS p"}, 2104, ""},
        {"folder", "www/a b", {"331 pw", "230 in", "250 ok"}, {"USER u", "PASS p", "CWD www/a b"}, 2104, ""},
        {"no password asked", "", {"230 in"}, {"USER u"}, 2104, ""},
        {"no password asked, folder", "f", {"230 in", "250 ok"}, {"USER u", "CWD f"}, 2104, ""},
        {"password refused", "f", {"331 pw", "530 Login incorrect."}, {"USER u", "PASS p"}, 2190,
         "530 Login incorrect."},
        {"user refused", "", {"421 Too many"}, {"USER u"}, 2190, "421 Too many"},
        {"folder refused", "f", {"331 pw", "230 in", "550 No such"}, {"USER u", "PASS p", "CWD f"}, 2190,
         "550 No such"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TestOwner owner;
        ScriptedServer server;
        open(owner, server, QString::fromUtf8(r.folder));
        server.send("220 Ready\r\n");
        for (int i = 0; i < r.replies.size(); ++i) {
            ASSERT_TRUE(server.waitForCommands(i + 1));
            server.send(r.replies[i] + "\r\n");
        }
        ASSERT_TRUE(waitUntil([&] { return owner.control.Status == r.last; }));
        settle();
        EXPECT_EQ(server.commands(), r.commands);
        EXPECT_EQ(owner.details.last(), QString::fromUtf8(r.detail));
        if (r.last == 2190)
            EXPECT_FALSE(owner.statuses.contains(2104)) << "a refusal never reads as a login";
    }
}

TEST_F(ControlTest, FolderStepsAndTheEnd)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    ASSERT_TRUE(owner.control.DoGetCurrentDir());
    ASSERT_TRUE(server.waitForCommands(3));
    server.send("257 \"/home/u\" is the current directory\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2115; }));
    EXPECT_EQ(owner.details.last(), QStringLiteral("\"/home/u\" is the current directory"));
    ASSERT_TRUE(owner.control.DoChangeDir(QStringLiteral("sub")));
    ASSERT_TRUE(server.waitForCommands(4));
    server.send("250 ok\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2116; }));
    // A reply nobody asked for closes the connection.
    server.send("200 unasked\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == -999; }));
    EXPECT_FALSE(owner.control.IsConnected());
    EXPECT_FALSE(owner.control.DoDisconnect(false));
    EXPECT_FALSE(owner.control.DoMakeDirectory(QStringLiteral("x")));
    EXPECT_EQ(owner.control.Status, -999);
}

TEST_F(ControlTest, QuitClosesOnceWritten)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    ASSERT_TRUE(owner.control.DoDisconnect(false));
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 0; }));
    EXPECT_EQ(owner.statuses.mid(owner.statuses.size() - 2), (QList<int>{99, 0}));
    EXPECT_EQ(owner.transcript.last(), QStringLiteral("> QUIT"));
    ASSERT_TRUE(server.waitForCommands(3));
    EXPECT_EQ(server.commands().last(), QStringLiteral("QUIT"));
}

TEST_F(ControlTest, NothingIsSentBeforeTheConnectionIsOpen)
{
    TestOwner owner;
    ScriptedServer server;
    owner.control.RemotePort = server.port();
    ASSERT_TRUE(owner.control.DoConnectTo(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), {}));
    EXPECT_FALSE(owner.control.DoMakeDirectory(QStringLiteral("album")));
    EXPECT_FALSE(owner.control.DoConnectTo(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), {}));
    ASSERT_TRUE(server.waitForPeer());
    settle();
    EXPECT_TRUE(server.received.isEmpty());
}

TEST_F(ControlTest, ArgumentsThatCouldCarryASecondCommandAreRefused)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    const QString hostile[] = {QStringLiteral("x\r\nDELE index.html"), QStringLiteral("a\nb"),
                               QStringLiteral("a\rb"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    for (const QString& name : hostile) {
        EXPECT_FALSE(owner.control.DoMakeDirectory(name));
        EXPECT_FALSE(owner.control.DoChangeDir(name));
        EXPECT_FALSE(owner.control.DoUpload(name, QStringLiteral("I")));
        EXPECT_FALSE(owner.control.DoDownload(name, QStringLiteral("I")));
    }
    EXPECT_EQ(owner.control.Status, 2104);
    ASSERT_TRUE(owner.control.DoGetCurrentDir());
    ASSERT_TRUE(server.waitForCommands(3));
    settle();
    EXPECT_EQ(server.commands().mid(2), QStringList{QStringLiteral("PWD")});

    TestOwner other;
    EXPECT_FALSE(other.control.DoConnectTo(QStringLiteral("127.0.0.1"), QStringLiteral("u\r\nDELE x"), {}, {}));
    EXPECT_EQ(other.control.Status, 0);
}

TEST_F(ControlTest, AnEndlessLineClosesTheConnection)
{
    TestOwner owner;
    ScriptedServer server;
    open(owner, server);
    server.send("220 " + QByteArray(70 * 1024, 'A'));
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == ftpstatus::ReplyTooLong; }));
    EXPECT_FALSE(owner.control.IsConnected());
    EXPECT_TRUE(server.commands().isEmpty());
}

TEST_F(ControlTest, ASilentServerTimesOut)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    owner.control.ReplyTimeoutMs = 300;
    settle(); // no command outstanding: no time-out however long it is quiet
    EXPECT_EQ(owner.control.Status, 2104);
    ASSERT_TRUE(owner.control.DoGetCurrentDir());
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == ftpstatus::NoAnswer; }));
    EXPECT_FALSE(owner.control.IsConnected());
}

TEST_F(ControlTest, RefusalsDuringAFolderUpload)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    WizSocketUtils.FTPUploadFolderProcess = true;
    WizSocketUtils.FTPUploadMode = true;
    const QString file = tempPath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(writeBytes(file, "abc"));
    WizSocketUtils.FTPmyList = {FolderItem(file)};

    // A folder that exists already moves on, even with one file queued.
    ASSERT_TRUE(owner.control.DoMakeDirectory(QStringLiteral("Trip")));
    ASSERT_TRUE(server.waitForCommands(3));
    server.send("550 File exists\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.uploadFolderSteps == 1; }));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(owner.control.Status, 2188);

    // A refused store is recorded and passed over.
    WizSocketUtils.FTPmyList << FolderItem(file);
    WizSocketUtils.FTPFileToUpload = FolderItem(file);
    owner.control.usePassiveMode = true;
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("Trip/a.jpg"), QStringLiteral("I")));
    QTcpServer dataServer;
    ASSERT_TRUE(dataServer.listen(QHostAddress::LocalHost, 0));
    const QByteArray pasv = QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2)\r\n")
                                .arg(dataServer.serverPort() / 256).arg(dataServer.serverPort() % 256).toUtf8();
    const QList<QByteArray> replies{"200 Type set", pasv, "553 Not allowed"};
    for (int i = 0; i < replies.size(); ++i) {
        ASSERT_TRUE(server.waitForCommands(4 + i));
        server.send(replies[i].endsWith("\n") ? replies[i] : replies[i] + "\r\n");
    }
    ASSERT_TRUE(waitUntil([&] { return owner.uploadFolderSteps == 2; }));
    EXPECT_EQ(WizSocketUtils.FTPRefusedFiles,
              (QList<FTPRefusal>{{QStringLiteral("Trip/a.jpg"), QStringLiteral("553 Not allowed")}}));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());

    // Any other refusal stops the queue with a message and the host's error.
    ASSERT_TRUE(owner.control.DoMakeDirectory(QStringLiteral("Trip/images")));
    ASSERT_TRUE(server.waitForCommands(7));
    server.send("451 Local error\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2190; }));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Local error")});
    EXPECT_EQ(owner.details.last(), QStringLiteral("451 Local error"));
    EXPECT_EQ(owner.uploadFolderSteps, 2);
}

// Each transfer sends what the server needs and nothing more: TYPE only
// when the type changes (a refused TYPE is not taken as set, a new session
// starts over), then PORT, then STOR or RETR, with no NOOP between.
TEST_F(ControlTest, TypeIsSentOnlyWhenItChangesAndNoCommandCarriesNothing)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    const QString file = tempPath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(writeBytes(file, "abc"));
    WizSocketUtils.FTPFileToUpload = FolderItem(file);
    qsizetype seen = 2; // USER, PASS
    // Answers each command the control sends with `reply`, and returns the command lines.
    auto step = [&](QList<QByteArray> replies) {
        QStringList sent;
        for (const QByteArray& r : replies) {
            if (!server.waitForCommands(int(seen) + 1))
                return sent << QStringLiteral("(nothing sent)");
            sent << server.commands().at(seen++);
            if (sent.last().startsWith(QLatin1String("PORT "))) {
                sent.last() = QStringLiteral("PORT");
                owner.data.Close(); // no data connection here
            }
            server.send(r + "\r\n");
        }
        return sent;
    };
    const QStringList typeIPortStor{QStringLiteral("TYPE I"), QStringLiteral("PORT"), QStringLiteral("STOR a.jpg")};
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("a.jpg"), QStringLiteral("I")));
    EXPECT_EQ(step({"200 Type set", "200 Port ok", "553 No"}), typeIPortStor);
    ASSERT_TRUE(waitUntil([&] { return !owner.control.Busy(); }));
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("a.jpg"), QStringLiteral("I")));
    EXPECT_EQ(step({"200 Port ok", "553 No"}), (QStringList{QStringLiteral("PORT"), QStringLiteral("STOR a.jpg")}));
    ASSERT_TRUE(waitUntil([&] { return !owner.control.Busy(); }));
    // Another type is set; a refused one is asked again next time.
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("a.jpg"), QStringLiteral("A")));
    EXPECT_EQ(step({"504 Not that type"}), QStringList{QStringLiteral("TYPE A")});
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2190; }));
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("a.jpg"), QStringLiteral("I")));
    EXPECT_EQ(step({"200 Port ok", "553 No"}), (QStringList{QStringLiteral("PORT"), QStringLiteral("STOR a.jpg")}));
    ASSERT_TRUE(waitUntil([&] { return !owner.control.Busy(); }));

    // A new session starts in the server's default type: TYPE goes again.
    owner.control.DoDisconnect(true);
    ScriptedServer second;
    owner.control.RemotePort = second.port();
    ASSERT_TRUE(owner.control.DoConnectTo(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), {}));
    ASSERT_TRUE(second.waitForPeer());
    second.send("220 Ready\r\n");
    ASSERT_TRUE(second.waitForCommands(1));
    second.send("230 In\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2104; }));
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("a.jpg"), QStringLiteral("I")));
    ASSERT_TRUE(second.waitForCommands(2));
    EXPECT_EQ(second.commands().last(), QStringLiteral("TYPE I"));
}

// Each reply is read against the command it answers. A listing stays under
// way until its final reply, so no command can go out to take that reply;
// and a reply about a data connection the client has left (a listing not
// made) is no answer to the MKD that follows it.
TEST_F(ControlTest, EachReplyIsReadAgainstTheCommandItAnswers)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    owner.control.usePassiveMode = true;
    WizSocketUtils.FTPBrowseMode = true;
    QTcpServer dataServer;
    ASSERT_TRUE(dataServer.listen(QHostAddress::LocalHost, 0));
    const quint16 p = dataServer.serverPort();
    ASSERT_TRUE(owner.control.DoGetListing());
    ASSERT_TRUE(server.waitForCommands(3));
    server.send(QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2)\r\n").arg(p / 256).arg(p % 256).toUtf8());
    ASSERT_TRUE(server.waitForCommands(4));
    EXPECT_EQ(server.commands().last(), QStringLiteral("LIST"));
    server.send("150 Here comes the listing\r\n");
    settle();
    EXPECT_TRUE(owner.control.Busy()) << "the listing's final reply is still due";
    server.send("226 Done\r\n");
    ASSERT_TRUE(waitUntil([&] { return !owner.control.Busy(); }));

    // Upload mode: a 425 for the listing's abandoned data connection comes
    // in after MKD has gone; MKD's own reply is the 257 behind it.
    WizSocketUtils.FTPBrowseMode = false;
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPUploadFolderProcess = true;
    WizSocketUtils.FTPfolderList = {FolderItem(tempPath()), FolderItem(tempPath())};
    WizSocketUtils.FTPfolderToUpload = FolderItem(tempPath());
    ASSERT_TRUE(owner.control.DoMakeDirectory(QStringLiteral("Trip")));
    ASSERT_TRUE(server.waitForCommands(5));
    server.send("425 Can't connect to specified address.\r\n");
    settle();
    EXPECT_EQ(owner.control.Status, 2188);
    EXPECT_EQ(owner.uploadFolderSteps, 0);
    EXPECT_TRUE(owner.control.Busy());
    server.send("257 \"/Trip\" created\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.uploadFolderSteps == 1; }));
    EXPECT_FALSE(owner.statuses.contains(2190));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_TRUE(WizSocketUtils.FTPRefusedFiles.isEmpty());
}

TEST_F(ControlTest, TheQueueEndsWhenItsFilesAreSpent)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    WizSocketUtils.FTPUploadFolderProcess = true;
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPfolderList = {FolderItem(tempPath())};
    WizSocketUtils.FTPfolderToUpload = FolderItem(tempPath());
    // Folders only: the reply to the root's MKD spends the queue.
    ASSERT_TRUE(owner.control.DoMakeDirectory(QStringLiteral("Trip")));
    ASSERT_TRUE(server.waitForCommands(3));
    server.send("257 \"Trip\" created\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.hides == 1; }));
    EXPECT_EQ(owner.uploadFolderSteps, 1);
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    EXPECT_EQ(WizSocketUtils.FTPcurrentfileToUpload, WizSocketUtilsModule::kQueueEnded);
    EXPECT_TRUE(WizSocketUtils.FTPfolderList.isEmpty());
    EXPECT_TRUE(WizSocketUtils.FTPfolderToUpload.isNull());

    // Upload mode without a folder upload: the reply that prepares the
    // listing starts the folder upload instead of a listing.
    owner.control.usePassiveMode = true;
    ASSERT_TRUE(owner.control.DoGetListing());
    ASSERT_TRUE(server.waitForCommands(4));
    EXPECT_EQ(server.commands().last(), QStringLiteral("PASV"));
    server.send("227 Entering Passive Mode (127,0,0,1,200,1)\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.startUploadFolders == 1; }));
    settle();
    EXPECT_EQ(server.commands().size(), 4);
}
