// The upload queue module and the FTP status texts.
#include "ftp/wizsocketutils.h"
#include "support/fixture.h"

using QueueTest = PellivoTest;

// Codes the table lacks, such as 12345, get a generic sentence with the number in parentheses.
TEST_F(QueueTest, StatusTexts)
{
    const struct {
        int code;
        const char* text;
    } rows[] = {
        {0, "Not connected."},
        {1, "Connect: Contacting host..."},
        {2, "Connected."},
        {99, "Logging off..."},
        {2101, "Sending username."},
        {2102, "Sending password."},
        {2103, "Changing directory."},
        {2104, "Login complete."},
        {2105, "Changing directory."},
        {2106, "Specifying transfer port."},
        {2107, "Retrieving file list..."},
        {2108, "Specifying transfer port."},
        {2109, "Specifying transfer port."},
        {2110, "Setting transfer mode."},
        {2111, "Setting transfer mode."},
        {2112, "Retrieving file..."},
        {2113, "Transmitting file..."},
        {2114, "Requesting directory information..."},
        {2115, "PWD information received."},
        {2116, "Folder changed."},
        {2117, "Transferring data..."},
        {2188, "Making new directory"},
        {2190, "The host reported an error."},
        {2199, "Current action aborted."},
        {2308, "Opening the data connection..."},
        {2309, "Opening the data connection..."},
        {-100, "The connection to the server failed."},
        {-666, "Error: An exception has occured."},
        {-999, "The server sent a reply that was not expected here; the connection was closed."},
        {12345, "The connection is in an unexpected state (12345)."},
        {ftpstatus::NoAnswer, "The host did not answer in time."},
        {ftpstatus::DataNotConnected, "The data connection was not made in time."},
        {ftpstatus::ConnectionLost, "The server closed the connection."},
    };
    for (const auto& r : rows)
        EXPECT_EQ(WizSocketUtilsModule::WizStatusString(r.code), QString::fromLatin1(r.text)) << r.code;
    // Every code the client sets reads as a sentence, never as a number.
    for (int code = -1000; code < 2400; ++code) {
        const QString text = WizSocketUtilsModule::WizStatusString(code);
        EXPECT_FALSE(text.contains(QLatin1Char('#')) || text.contains(QLatin1String("Unknown"))) << code;
    }
    // So do the data connection's failures.
    for (int code : {0, 1, 2, 5, 7, ftpstatus::DataNotConnected, ftpstatus::LocalFileFailed, ftpstatus::DataStalled})
        EXPECT_FALSE(ftpstatus::dataErrorText(code).contains(QLatin1Char('#'))) << code;
}

TEST_F(QueueTest, StartsEmptyAndEndsAsAState)
{
    // A fresh fixture has empty lists, a zero index and action, and null upload and download
    // files.
    EXPECT_TRUE(WizSocketUtils.FTPmyList.isEmpty());
    EXPECT_TRUE(WizSocketUtils.FTPfolderList.isEmpty());
    EXPECT_EQ(WizSocketUtils.FTPcurrentfileToUpload, 0);
    EXPECT_EQ(WizSocketUtils.FTPCurrentFTPAction, 0);
    EXPECT_FALSE(WizSocketUtils.FTPisUpdatingPopup);
    EXPECT_TRUE(WizSocketUtils.FTPFileToUpload.isNull());
    EXPECT_TRUE(WizSocketUtils.FTPFileToDownload.isNull());

    // A queue of folders only is spent at once; one with files once the
    // index has passed the last.
    EXPECT_TRUE(WizSocketUtilsModule::queueSpent());
    // One queued item with index 0 is not spent. Index 1 equals the item count, so the queue is
    // spent.
    WizSocketUtils.add(FolderItem(tempPath(QStringLiteral("a"))));
    EXPECT_FALSE(WizSocketUtilsModule::queueSpent());
    WizSocketUtils.FTPcurrentfileToUpload = 1;
    EXPECT_TRUE(WizSocketUtilsModule::queueSpent());

    // State is loaded into every field here so EndQueue can be seen clearing each of them.
    WizSocketUtils.FTPfolderList = {FolderItem(tempPath())};
    WizSocketUtils.FTPfoldertoMake = 1;
    WizSocketUtils.FTPUploadFolderProcess = true;
    WizSocketUtils.FTPfolderToUpload = FolderItem(tempPath());
    WizSocketUtilsModule::EndQueue();
    EXPECT_TRUE(WizSocketUtils.FTPmyList.isEmpty());
    EXPECT_TRUE(WizSocketUtils.FTPfolderList.isEmpty());
    EXPECT_EQ(WizSocketUtils.FTPfoldertoMake, 0);
    // The index becomes the kQueueEnded sentinel, not 0, which is what keeps queueSpent false
    // afterwards.
    EXPECT_EQ(WizSocketUtils.FTPcurrentfileToUpload, WizSocketUtilsModule::kQueueEnded);
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    EXPECT_TRUE(WizSocketUtils.FTPfolderToUpload.isNull());
    // An ended queue is not "spent" again: nothing is left to end.
    EXPECT_FALSE(WizSocketUtilsModule::queueSpent());
}
