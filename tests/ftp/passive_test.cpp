// The control connection's data side against a scripted server: data ports,
// passive replies, and the end of an abort.
#include <QFileInfo>
#include <QTcpServer>

#include "ftp/wizsocketutils.h"
#include "controlfixture.h"

TEST_F(ControlTest, PortSuggestionsAndPassiveAddresses)
{
    WizSocketFTPControl c;
    // With no port used before, the first suggestion falls within 4097 to 4196.
    const int first = c.SuggestPort();
    EXPECT_GE(first, 4097);
    EXPECT_LE(first, 4196);
    const struct {
        int last;
        int next;
    } ports[] = {{5000, 5001}, {65534, 65535}, {65535, 4097}, {70000, -1}};
    for (const auto& p : ports) {
        c.LastUsedPort = p.last;
        const int s = c.SuggestPort();
        // A next of -1 marks the rows where only that range can be checked.
        if (p.next > 0)
            EXPECT_EQ(s, p.next) << p.last;
        else
            EXPECT_TRUE(s >= 4097 && s <= 4196) << p.last;
    }

    // The port is the fifth number times 256 plus the sixth: 19*256+137 = 5001, and 4*256+1 =
    // 1025. Spaces after commas are accepted. A reply without both parentheses, with a number
    // outside 0–255, with five or seven numbers, or with an empty or non-numeric field gives no
    // host and port 0.
    const struct {
        const char* message;
        const char* host;
        int port;
    } replies[] = {
        {"Entering Passive Mode (192,168,1,2,19,137).", "192.168.1.2", 5001},
        {"Entering Passive Mode (10, 0, 0, 5, 4, 1)", "10.0.0.5", 1025},
        {"Entering Passive Mode 10,0,0,5,4,1", "", 0},
        {"Entering Passive Mode (10,0,0,5,4,1", "", 0},
        // A number that is no byte makes the reply unusable; none is multiplied.
        {"(127,0,0,1,999,999)", "", 0},
        {"(127,0,0,1,16777216,21)", "", 0},
        {"(127,0,0,1,99999999999999999999,21)", "", 0},
        {"(127,0,0,1,0,300)", "", 0},
        {"(127,0,0,1,-1,21)", "", 0},
        {"(300,0,0,1,4,1)", "", 0},
        {"(127,0,0,1,4)", "", 0},
        {"(127,0,0,1,4,1,)", "", 0},
        {"(127,0,0,1,x,1)", "", 0},
        {"(127,0,0,1,,1)", "", 0},
    };
    for (const auto& r : replies) {
        // Each call sets SpecifiedHost and SpecifiedPort anew. A rejected reply that follows a
        // good one, as the third row follows the second, leaves "" and 0 rather than the earlier
        // values.
        c.ParsePassivePort(QString::fromUtf8(r.message));
        EXPECT_EQ(c.SpecifiedHost, QString::fromUtf8(r.host)) << r.message;
        EXPECT_EQ(c.SpecifiedPort, r.port) << r.message;
    }

    // PortCommand splits the 32-bit address into bytes, highest first, and the port into high and
    // low bytes. 0xc0a80114 gives 192,168,1,20, and 4100 = 16*256+4 gives 16,4.
    EXPECT_EQ(WizSocketFTPControl::PortCommand(0x7f000001, 4097), QStringLiteral("PORT 127,0,0,1,16,1"));
    EXPECT_EQ(WizSocketFTPControl::PortCommand(0xc0a80114, 4100), QStringLiteral("PORT 192,168,1,20,16,4"));
    // Every spelling of the local host, whatever its letter case, becomes 127,0,0,1 in PortText.
    for (const char* host : {"LocalHost", "127.0.0.1", "localhost"}) {
        c.HostAddress = QString::fromLatin1(host);
        EXPECT_EQ(c.PortText(4097), QStringLiteral("PORT 127,0,0,1,16,1")) << host;
    }
}

TEST_F(ControlTest, PassiveDataGoesToTheControlPeerOnly)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    owner.control.usePassiveMode = true;
    QTcpServer dataServer;
    ASSERT_TRUE(dataServer.listen(QHostAddress::LocalHost, 0));
    const quint16 p = dataServer.serverPort();
    const QString target = tempPath(QStringLiteral("got.txt"));
    WizSocketUtils.FTPFileToDownload = FolderItem(target);
    // The download first sends TYPE as the third command, after USER and PASS. PASV goes out only
    // once TYPE's 200 has arrived.
    ASSERT_TRUE(owner.control.DoDownload(QStringLiteral("a.txt"), QStringLiteral("I")));
    ASSERT_TRUE(server.waitForCommands(3));
    server.send("200 Type set\r\n");
    ASSERT_TRUE(server.waitForCommands(4));
    EXPECT_EQ(server.commands().last(), QStringLiteral("PASV"));
    // The reply names another host; the data connection still comes here,
    // and it comes before RETR is answered.
    server.send(QStringLiteral("227 Entering Passive Mode (10,9,9,9,%1,%2)\r\n").arg(p / 256).arg(p % 256).toUtf8());
    ASSERT_TRUE(waitUntil([&] { return dataServer.hasPendingConnections(); }));
    // SpecifiedHost keeps the host the reply named, while the owner's passiveHost records where
    // the data connection went.
    EXPECT_EQ(owner.control.SpecifiedHost, QStringLiteral("10.9.9.9"));
    EXPECT_EQ(owner.passiveHost, QStringLiteral("127.0.0.1"));
    std::unique_ptr<QTcpSocket> data(dataServer.nextPendingConnection());
    // RETR is the fifth command, sent only after the data connection is made.
    ASSERT_TRUE(server.waitForCommands(5));
    EXPECT_EQ(server.commands().last(), QStringLiteral("RETR a.txt"));
    server.send("150 Opening\r\n");
    data->write("hello");
    data->disconnectFromHost();
    server.send("226 Done\r\n");
    // The transfer counts as done once the data side has ended once and the 226 reply has been
    // logged.
    ASSERT_TRUE(waitUntil([&] { return owner.dataEnds == 1 && owner.transcript.contains(QStringLiteral("< 226 Done")); }));
    EXPECT_EQ(readBytes(target), QByteArray("hello"));
    // 2117 reads "Transferring data..." in the status texts.
    EXPECT_EQ(owner.control.Status, 2117);
}

// A reply to PASV whose numbers name no port says so: nothing was started on
// the server, so nothing is aborted, and the session goes on.
TEST_F(ControlTest, AnUnusablePassiveReplyIsReportedAsSuch)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    owner.control.usePassiveMode = true;
    WizSocketUtils.FTPFileToDownload = FolderItem(tempPath(QStringLiteral("never.txt")));
    const char* const replies[] = {
        "227 Entering Passive Mode (127,0,0,1,999,999).", // no bytes
        "227 Entering Passive Mode (127,0,0,1,256,1).",
        "227 Entering Passive Mode (127,0,0,1,4).",       // too few numbers
        "227 Entering Passive Mode (127,0,0,1,4,1,7).",   // too many
        "227 Entering Passive Mode (127,0,0,1,x,1).",
        "227 Entering Passive Mode (127,0,0,1,0,0).",     // port 0
        "227 Entering Passive Mode.",
    };
    // sent counts the commands the server has seen so far. logIn has already sent two.
    int sent = 2; // USER, PASS
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        ASSERT_TRUE(owner.control.DoDownload(QStringLiteral("a.txt"), QStringLiteral("I")));
        // Only the first transfer sends TYPE; later ones go straight to PASV.
        if (sent == 2) { // the first transfer sets the type
            ASSERT_TRUE(server.waitForCommands(++sent));
            server.send("200 Type set\r\n");
        }
        ASSERT_TRUE(server.waitForCommands(++sent));
        EXPECT_EQ(server.commands().last(), QStringLiteral("PASV"));
        server.send(QByteArray(reply) + "\r\n");
        // 2308 is "Opening the data connection...", the status while the PASV reply is awaited.
        ASSERT_TRUE(waitUntil([&] { return owner.control.Status != 2308; }));
        EXPECT_EQ(WizSocketUtilsModule::WizStatusString(owner.control.Status),
                  QStringLiteral("The server's passive data address was unusable."));
        // The raw reply is kept as the detail, so the user sees what the server sent.
        EXPECT_EQ(owner.details.last(), QString::fromUtf8(reply));
        // The session must stay connected and idle, or the next round's DoDownload could not
        // start.
        EXPECT_TRUE(owner.control.IsConnected());
        EXPECT_FALSE(owner.control.Busy());
    }
    settle();
    // No command followed any rejected reply, so the count equals the PASVs, TYPE and login alone.
    EXPECT_EQ(server.commands().size(), sent) << "no ABOR, no RETR";
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("never.txt"))));
}

// A server with no transfer running answers ABOR with 225 alone: the cancel
// goes on at that reply (here: the unfinished upload deleted, then QUIT),
// however long the reply time-out.
TEST_F(ControlTest, AnAbortAnsweredBy225AloneEndsTheCancelAtThatReply)
{
    TestOwner owner;
    ScriptedServer server;
    logIn(owner, server);
    // With a day-long reply time-out, only the 225 reply can move the cancel on within waitUntil's
    // limit.
    owner.control.ReplyTimeoutMs = 24 * 3600 * 1000;
    const QString file = tempPath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(writeBytes(file, "abc"));
    WizSocketUtils.FTPFileToUpload = FolderItem(file);
    ASSERT_TRUE(owner.control.DoUpload(QStringLiteral("a.jpg"), QStringLiteral("I")));
    // The upload's TYPE, PORT and STOR are commands 3 to 5, each answered in turn.
    const QList<QByteArray> replies{"200 Type set", "200 Port ok", "150 Go ahead"};
    for (int i = 0; i < replies.size(); ++i) {
        ASSERT_TRUE(server.waitForCommands(3 + i));
        server.send(replies[i] + "\r\n");
    }
    ASSERT_TRUE(waitUntil([&] { return owner.control.Status == 2117; }));
    // DoCancel sends ABOR as the sixth command while the transfer runs.
    ASSERT_TRUE(owner.control.DoCancel());
    ASSERT_TRUE(server.waitForCommands(6));
    EXPECT_EQ(server.commands().last(), QStringLiteral("ABOR"));
    server.send("225 ABOR command successful; data channel closed.\r\n");
    ASSERT_TRUE(server.waitForCommands(7)) << owner.statuses.last();
    // After 225 the client deletes the partial file by the name it was stored under. After 250 it
    // reports PartialDeleted and then sends QUIT.
    EXPECT_EQ(server.commands().last(), QStringLiteral("DELE a.jpg"));
    server.send("250 Deleted\r\n");
    ASSERT_TRUE(waitUntil([&] { return owner.statuses.contains(ftpstatus::PartialDeleted); }));
    ASSERT_TRUE(server.waitForCommands(8));
    EXPECT_EQ(server.commands().last(), QStringLiteral("QUIT"));
    EXPECT_FALSE(owner.statuses.contains(ftpstatus::NoAnswer));
}
