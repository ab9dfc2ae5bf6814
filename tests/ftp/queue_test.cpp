// The upload queue module and the FTP status texts.
#include "ftp/wizsocketutils.h"
#include "support/fixture.h"

using QueueTest = PellivoTest;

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
        {2116, "<Unknown status #2116>"},
        {2117, "<Unknown status #2117>"},
        {2188, "Making new directory"},
        {2190, "The host reported an error."},
        {2199, "Current action aborted."},
        {2308, "<Unknown status #2308>"},
        {2309, "<Unknown status #2309>"},
        {-100, "TCP/IP or Open Transport error."},
        {-666, "Error: An exception has occured."},
        {-999, "<Unknown status #-999>"},
        {12345, "<Unknown status #12345>"},
        {ftpstatus::NoAnswer, "The host did not answer in time."},
        {ftpstatus::DataNotConnected, "The data connection was not made in time."},
    };
    for (const auto& r : rows)
        EXPECT_EQ(WizSocketUtilsModule::WizStatusString(r.code), QString::fromLatin1(r.text)) << r.code;
}

TEST_F(QueueTest, StartsEmptyAndEndsAsAState)
{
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
    WizSocketUtilsModule::add(FolderItem(tempPath(QStringLiteral("a"))));
    EXPECT_FALSE(WizSocketUtilsModule::queueSpent());
    WizSocketUtils.FTPcurrentfileToUpload = 1;
    EXPECT_TRUE(WizSocketUtilsModule::queueSpent());

    WizSocketUtils.FTPfolderList = {FolderItem(tempPath())};
    WizSocketUtils.FTPfoldertoMake = 1;
    WizSocketUtils.FTPUploadFolderProcess = true;
    WizSocketUtils.FTPfolderToUpload = FolderItem(tempPath());
    WizSocketUtilsModule::EndQueue();
    EXPECT_TRUE(WizSocketUtils.FTPmyList.isEmpty());
    EXPECT_TRUE(WizSocketUtils.FTPfolderList.isEmpty());
    EXPECT_EQ(WizSocketUtils.FTPfoldertoMake, 0);
    EXPECT_EQ(WizSocketUtils.FTPcurrentfileToUpload, WizSocketUtilsModule::kQueueEnded);
    EXPECT_FALSE(WizSocketUtils.FTPUploadFolderProcess);
    EXPECT_TRUE(WizSocketUtils.FTPfolderToUpload.isNull());
    // An ended queue is not "spent" again: nothing is left to end.
    EXPECT_FALSE(WizSocketUtilsModule::queueSpent());
}
