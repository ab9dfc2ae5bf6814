// Hosts that try to freeze the window through Browse FTP: a reply of endless
// lines, a listing without one line break, a reply dripped line by line. The
// window is served all along: no turn of the event loop lays out or converts
// more than a bounded part of what the host sends, and the session ends with
// a sentence the user can read.
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>

#include "ftp/windows/ftpform.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftpharness.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

class HostileTest : public PellivoTest {
protected:
    void TearDown() override
    {
        resetPellivoState();
        PellivoTest::TearDown();
    }
    // Browse FTP on `server`, in passive mode, with the reply clock at `replyMs`.
    UploadBrowseWin& browse(HostileServer& server, int replyMs = 60000)
    {
        vars.ftpHost = "127.0.0.1";
        vars.ftpUser = "u";
        vars.ftpPass = "p";
        vars.ftpPassive = true;
        UploadBrowseWin& b = UploadBrowseWin::instance();
        b.ControlSocket.RemotePort = server.port();
        b.ControlSocket.ReplyTimeoutMs = replyMs;
        StartUploadWin::instance().browseButton->click();
        return b;
    }
    static void settle() { waitUntil([] { return false; }, 300); }
};

// A transcript's turn: a few kilobytes, whatever the host sends.
constexpr qsizetype kFewKilobytes = 8 * 1024;

TEST_F(HostileTest, AReplyOfEndlessLinesEndsTheSessionAndIsLaidOutInSlices)
{
    const struct {
        int lines, lineBytes;
    } rows[] = {{300000, 30}, {20, 60 * 1024}}; // 9.9 MB of short lines; 1.2 MB of long ones
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lines);
        resetPellivoState();
        HostileServer server(HostileServer::Mode::LongReply);
        server.lines = r.lines;
        server.lineBytes = r.lineBytes;
        UploadBrowseWin& b = browse(server);
        ASSERT_TRUE(waitUntil([&] { return b.infStatus->text() == "The host sent a reply that is too long."; }, 30000))
            << b.infStatus->text().toStdString();
        settle();
        EXPECT_FALSE(b.ControlSocket.IsConnected());
        EXPECT_LE(ftpform::largestLogTurn(b.fldLog), kFewKilobytes);
        EXPECT_LT(b.fldLog->toPlainText().size(), 1024 * 1024) << "the whole reply went to the transcript";
    }
}

TEST_F(HostileTest, AListingWithoutLineBreaksIsConvertedAndLaidOutInSlices)
{
    HostileServer server(HostileServer::Mode::UnbrokenListing);
    UploadBrowseWin& b = browse(server);
    ASSERT_TRUE(waitUntil([&] { return b.fldLog->toPlainText().contains("226 Done"); }, 60000))
        << b.fldLog->toPlainText().right(300).toStdString();
    ASSERT_TRUE(waitUntil([&] { return !b.ControlSocket.Busy(); }));
    settle();
    EXPECT_TRUE(b.ControlSocket.IsConnected());
    EXPECT_EQ(b.lstDirectory->ListCount(), 0);
    EXPECT_LE(b.largestListingTurn(), 128 * 1024) << "of " << server.listingBytes << " bytes";
    EXPECT_LE(ftpform::largestLogTurn(b.fldLog), kFewKilobytes);
    const QString log = b.fldLog->toPlainText();
    EXPECT_TRUE(log.contains("-rw-r--r--   1 u g 5 Dec 13 22:00 nnnn")) << "the transcript shows the listing's start";
    EXPECT_LT(log.size(), 64 * 1024);
}

TEST_F(HostileTest, AReplyDrippedLineByLineRunsOutOfTime)
{
    HostileServer server(HostileServer::Mode::DrippedReply);
    UploadBrowseWin& b = browse(server, 600);
    // Each line comes well within the limit; the reply as a whole does not.
    ASSERT_TRUE(waitUntil([&] { return b.infStatus->text() == "The host did not answer in time."; }, 15000))
        << b.infStatus->text().toStdString() << " after " << server.dripped << " lines";
    EXPECT_FALSE(b.ControlSocket.IsConnected());
    EXPECT_GT(server.dripped, 0);
}

} // namespace
