// The data connection against a scripted peer: who may connect, time-outs,
// caps, interrupted downloads and 64-bit counts.
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include "ftp/wizsocketutils.h"
#include "ftpharness.h"
#include "support/fixture.h"

namespace {

// Each test gets a new fixture, so `owner` and its data connection start fresh. Both expected
// addresses are loopback, which the first test relies on when it turns away 127.0.0.2.
class DataTest : public PellivoTest {
protected:
    DataTest() { owner.data.SetAddresses(QHostAddress::LocalHost, QHostAddress::LocalHost); }
    // Connects to the data connection's active port from `from`.
    static QTcpSocket* connectFrom(const QHostAddress& from, quint16 port)
    {
        // Binding to `from` lets the test choose the source address the data connection sees.
        // Connecting is asynchronous, and the caller owns the returned socket.
        auto* s = new QTcpSocket;
        s->bind(from);
        s->connectToHost(QHostAddress::LocalHost, port);
        return s;
    }
    TestOwner owner;
};

} // namespace

TEST_F(DataTest, OnlyTheControlPeerMayConnectToTheActivePort)
{
    // DownloadFile opens an active port, with 20000 offered as the suggested port.
    const QString target = tempPath(QStringLiteral("down.bin"));
    ASSERT_TRUE(owner.data.DownloadFile(FolderItem(target), 20000, QStringLiteral("????"), QStringLiteral("????")));
    const quint16 port = quint16(owner.data.Port());
    ASSERT_GT(port, 0);
    std::unique_ptr<QTcpSocket> intruder(connectFrom(QHostAddress(QStringLiteral("127.0.0.2")), port));
    // The intruder may be dropped before or after its handshake completes, so either state ends
    // the first wait.
    ASSERT_TRUE(waitUntil([&] { return intruder->state() == QAbstractSocket::ConnectedState
                                       || intruder->state() == QAbstractSocket::UnconnectedState; }));
    // The intruder is dropped without a byte; the transfer still waits.
    ASSERT_TRUE(waitUntil([&] { return intruder->state() == QAbstractSocket::UnconnectedState; }));
    // Dropping the intruder reports neither an end nor an error, so the transfer stays open for
    // the real peer.
    EXPECT_EQ(owner.dataEnds, 0);
    EXPECT_TRUE(owner.dataErrors.isEmpty());
    std::unique_ptr<QTcpSocket> server(connectFrom(QHostAddress::LocalHost, port));
    ASSERT_TRUE(server->waitForConnected(30000));
    server->write("the file");
    server->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return owner.dataEnds == 1; }));
    EXPECT_EQ(readBytes(target), QByteArray("the file"));
    // "the file" is 8 bytes, and that is the last running total reported.
    EXPECT_EQ(owner.received.last(), 8);
}

TEST_F(DataTest, ABusyPortIsPassedOver)
{
    // The squatter holds a free port, which is then offered as the suggestion, so DownloadBuffer
    // has to pick another. The test also holds the result to at least 4097.
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(owner.data.DownloadBuffer(squatter.serverPort()));
    EXPECT_NE(owner.data.Port(), int(squatter.serverPort()));
    EXPECT_GE(owner.data.Port(), 4097);
}

TEST_F(DataTest, AConnectionThatNeverComesTimesOut)
{
    // A 300 ms connect time-out keeps the test short, and nobody connects at all.
    owner.data.ConnectTimeoutMs = 300;
    const QString target = tempPath(QStringLiteral("never.bin"));
    ASSERT_TRUE(owner.data.DownloadFile(FolderItem(target), 20000, {}, {}));
    ASSERT_TRUE(waitUntil([&] { return !owner.dataErrors.isEmpty(); }));
    EXPECT_EQ(owner.dataErrors, QList<int>{ftpstatus::DataNotConnected});
    // After the time-out the port reads 0. Passing Hidden to entryList also counts dot-named
    // files.
    EXPECT_EQ(owner.data.Port(), 0);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir(tempPath()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no temporary file left";
}

TEST_F(DataTest, AnInterruptedDownloadLeavesTheOldFile)
{
    const QString target = tempPath(QStringLiteral("keep.bin"));
    // The target already holds "old", and the partial bytes must not replace it.
    ASSERT_TRUE(writeBytes(target, "old"));
    ASSERT_TRUE(owner.data.DownloadFile(FolderItem(target), 20000, {}, {}));
    std::unique_ptr<QTcpSocket> server(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(server->waitForConnected(30000));
    server->write("partial");
    // Waiting for a first DataReceived makes the close land mid-transfer rather than before any
    // byte arrives.
    ASSERT_TRUE(waitUntil([&] { return !owner.received.isEmpty(); }));
    owner.data.Close(); // the owner's disconnect
    // A later listing does not write into the stale download.
    ASSERT_TRUE(owner.data.DownloadBuffer(20000));
    std::unique_ptr<QTcpSocket> lister(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(lister->waitForConnected(30000));
    lister->write("-rw-r--r-- 1 u g 3 Jan 1 2004 a\r\n");
    lister->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return owner.dataEnds == 1; }));
    // The file still reads "old" and only keep.bin remains, so the working file of the interrupted
    // download was removed.
    EXPECT_EQ(readBytes(target), QByteArray("old"));
    EXPECT_TRUE(owner.data.buffer.startsWith("-rw-r--r--"));
    EXPECT_EQ(QDir(tempPath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.bin")});
}

TEST_F(DataTest, AFullDiskFailsTheDownload)
{
    const QString target = tempPath(QStringLiteral("full.bin"));
    // A hook that returns true for every path makes each file write fail, as a full disk would.
    filewriter::setFaultHook([](const QString&) { return true; });
    ASSERT_TRUE(owner.data.DownloadFile(FolderItem(target), 20000, {}, {}));
    std::unique_ptr<QTcpSocket> server(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(server->waitForConnected(30000));
    server->write("content");
    server->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return !owner.dataErrors.isEmpty() || owner.dataEnds > 0; }));
    // The hook is cleared once the transfer has ended either way, before the checks.
    filewriter::setFaultHook(nullptr);
    EXPECT_EQ(owner.dataErrors, QList<int>{ftpstatus::LocalFileFailed});
    // A failed write reports LocalFileFailed and no normal end, and it leaves no target file.
    EXPECT_EQ(owner.dataEnds, 0);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(DataTest, AListingPastItsCapIsCut)
{
    ASSERT_TRUE(owner.data.DownloadBuffer(20000));
    std::unique_ptr<QTcpSocket> server(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(server->waitForConnected(30000));
    // Up to 17 chunks of 1 MiB go out one at a time. The loop stops as soon as the client drops
    // the connection.
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 17 && server->state() == QAbstractSocket::ConnectedState; ++i) {
        server->write(chunk);
        // Waiting for each chunk to drain, or for the error, keeps the sender from queueing all 17
        // MiB at once.
        waitUntil([&] { return server->bytesToWrite() == 0 || !owner.dataErrors.isEmpty(); }, 30000);
    }
    ASSERT_TRUE(waitUntil([&] { return !owner.dataErrors.isEmpty(); }));
    EXPECT_EQ(owner.dataErrors, QList<int>{ftpstatus::ListingTooLong});
    // The cap is applied to the buffer itself, not only reported: it holds no more than
    // kMaxListing bytes.
    EXPECT_LE(owner.data.buffer.size(), WizSocketFTPData::kMaxListing);
}

TEST_F(DataTest, AnEmptyListingAndAnEmptyUploadEnd)
{
    ASSERT_TRUE(owner.data.DownloadBuffer(20000));
    std::unique_ptr<QTcpSocket> server(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(server->waitForConnected(30000));
    // Closing without sending a byte ends a listing normally, with an empty buffer.
    server->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return owner.dataEnds == 1; }));
    EXPECT_TRUE(owner.data.buffer.isEmpty());

    const QString empty = tempPath(QStringLiteral("empty.bin"));
    ASSERT_TRUE(writeBytes(empty, {}));
    ASSERT_TRUE(owner.data.UploadFile(FolderItem(empty), 20000));
    std::unique_ptr<QTcpSocket> receiver(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(receiver->waitForConnected(30000));
    // The receiver connects first, and ReleaseUpload then lets the zero-byte upload run.
    owner.data.ReleaseUpload();
    // dataEnds counts across both transfers, so the upload's end makes it 2.
    ASSERT_TRUE(waitUntil([&] { return owner.dataEnds == 2; }));
    EXPECT_EQ(owner.sent, QList<qint64>{0});
    EXPECT_FALSE(owner.data.closeFlag);
}

TEST_F(DataTest, ADownloadPastTwoGibibytesCountsInSixtyFourBits)
{
    // 2 << 30 is 2147483648. Adding 12345 gives 2147495993, past the largest 32-bit signed value,
    // 2147483647.
    const qint64 total = (qint64(2) << 30) + 12345;
    const QString target = tempPath(QStringLiteral("big.bin"));
    ASSERT_TRUE(owner.data.DownloadFile(FolderItem(target), 20000, {}, {}));
    std::unique_ptr<QTcpSocket> server(connectFrom(QHostAddress::LocalHost, quint16(owner.data.Port())));
    ASSERT_TRUE(server->waitForConnected(30000));
    const QByteArray chunk(4 * 1024 * 1024, 'z');
    qint64 written = 0;
    while (written < total) {
        // 512 full 4 MiB chunks cover the first 2 GiB, and the last write is the 12345-byte
        // remainder.
        const qint64 n = qMin<qint64>(chunk.size(), total - written);
        server->write(chunk.constData(), n);
        written += n;
        // The sender waits while more than 8 MiB is still queued, which bounds its own memory use.
        ASSERT_TRUE(waitUntil([&] { return server->bytesToWrite() < 8 * 1024 * 1024; }, 120000));
    }
    ASSERT_TRUE(waitUntil([&] { return server->bytesToWrite() == 0; }, 120000));
    server->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return owner.dataEnds == 1 || !owner.dataErrors.isEmpty(); }, 300000));
    // The last running total, DataCount and the size on disk must all equal the full 64-bit count.
    EXPECT_EQ(owner.received.last(), total);
    EXPECT_EQ(owner.data.DataCount, total);
    EXPECT_EQ(QFileInfo(target).size(), total);
    QFile::remove(target);
}
