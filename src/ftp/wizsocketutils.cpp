#include "ftp/wizsocketutils.h"

void WizSocketUtilsModule::add(const FolderItem& file)
{
    WizSocketUtils.FTPmyList.append(file);
}

bool WizSocketUtilsModule::queueSpent()
{
    const WizSocketUtilsModule& q = WizSocketUtils;
    return q.FTPcurrentfileToUpload != kQueueEnded && q.FTPcurrentfileToUpload >= q.FTPmyList.size();
}

void WizSocketUtilsModule::EndQueue()
{
    WizSocketUtilsModule& q = WizSocketUtils;
    q.FTPUploadFolderProcess = false;
    q.FTPcurrentfileToUpload = kQueueEnded;
    q.FTPfoldertoMake = 0;
    q.FTPfolderToUpload = FolderItem();
    q.FTPmyList.clear();
    q.FTPfolderList.clear();
}

namespace {

struct StatusText {
    int code;
    const char* text;
};

// Codes missing here (2116, 2117, 2308, 2309, -999) have no text of their own.
constexpr StatusText kStatusTexts[] = {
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
    {2188, "Making new directory"},
    {2190, "The host reported an error."},
    {2199, "Current action aborted."},
    {-100, "TCP/IP or Open Transport error."},
    {-666, "Error: An exception has occured."},
    {ftpstatus::ReplyTooLong, "The host sent a reply line that is too long."},
    {ftpstatus::NoAnswer, "The host did not answer in time."},
    {ftpstatus::ListingTooLong, "The folder listing is too long."},
    {ftpstatus::DataNotConnected, "The data connection was not made in time."},
    {ftpstatus::LocalFileFailed, "The local file could not be read or written."},
};

} // namespace

QString WizSocketUtilsModule::WizStatusString(int code)
{
    for (const StatusText& s : kStatusTexts)
        if (s.code == code)
            return QString::fromLatin1(s.text);
    return QStringLiteral("<Unknown status #%1>").arg(code);
}
