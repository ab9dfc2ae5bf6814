/*
 * Works on the single shared WizSocketUtils state. It appends built files to the upload queue,
 * tests whether the queue's file index has run past its end, and resets the queue when it ends. It
 * also turns status codes into display text by a linear search of one table. Data-connection
 * failures become sentences by first checking the socket errors it knows, then the status table
 * for negative codes.
 */
#include "ftp/wizsocketutils.h"

#include <QAbstractSocket>

#include "ftp/uploadrecord.h"

void WizSocketUtilsModule::add(const FolderItem& file)
{
    // The method is static, so the file always goes to the global instance, whatever object it is
    // called through.
    WizSocketUtils.FTPmyList.append(file);
}

bool WizSocketUtilsModule::queueSpent()
{
    const WizSocketUtilsModule& q = WizSocketUtils;
    // The ended marker is checked first: after EndQueue the index is -1 and the list is empty, and
    // -1 >= 0 would otherwise read as spent. With three files, index 3 gives true and index 2
    // gives false; an empty list at index 0 gives true.
    return q.FTPcurrentfileToUpload != kQueueEnded && q.FTPcurrentfileToUpload >= q.FTPmyList.size();
}

void WizSocketUtilsModule::EndQueue()
{
    WizSocketUtilsModule& q = WizSocketUtils;
    // However the queue ends (done, stopped, cancelled), the record names
    // what is now on the server of this upload and the earlier ones.
    uploadrecord::settle(q.FTPReplacing);
    // The record is settled before the reset below, while the queue state is still as the upload
    // left it; the reset itself leaves FTPReplacing as it is.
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
    {2116, "Folder changed."},
    {2117, "Transferring data..."},
    {2308, "Opening the data connection..."},
    {2309, "Opening the data connection..."},
    {ftpstatus::Aborting, "Stopping the transfer..."},
    {ftpstatus::DeletingPartial, "Deleting the unfinished file from the server..."},
    {ftpstatus::PartialDeleted, "Upload stopped; the unfinished file was deleted from the server."},
    {ftpstatus::PartialKept, "Upload stopped; the server could not delete the unfinished file."},
    {ftpstatus::TransferStopped, "Transfer stopped."},
    {ftpstatus::AwaitingConfirmation, "Waiting for the server to confirm the transfer..."},
    {ftpstatus::PassiveUnusable, "The server's passive data address was unusable."},
    {ftpstatus::DeletingStale, "Deleting an earlier upload's file from the server..."},
    {ftpstatus::MakingStartFolder, "Making the server folder..."},
    {2188, "Making new directory"},
    {2190, "The host reported an error."},
    {2199, "Current action aborted."},
    {-100, "The connection to the server failed."},
    {-666, "Error: An exception has occured."},
    {-999, "The server sent a reply that was not expected here; the connection was closed."},
    {ftpstatus::ReplyTooLong, "The host sent a reply that is too long."},
    {ftpstatus::NoAnswer, "The host did not answer in time."},
    {ftpstatus::ListingTooLong, "The folder listing is too long."},
    {ftpstatus::DataNotConnected, "The data connection was not made in time."},
    {ftpstatus::LocalFileFailed, "The local file could not be read or written."},
    {ftpstatus::ConnectionLost, "The server closed the connection."},
    {ftpstatus::DataStalled, "The data connection stopped moving."},
};

} // namespace

QString WizSocketUtilsModule::WizStatusString(int code)
{
    // Linear search in which the first entry with a matching code wins. An unknown code such as
    // 5000 gets the fallback that names it: "The connection is in an unexpected state (5000)."
    for (const StatusText& s : kStatusTexts)
        if (s.code == code)
            return QString::fromLatin1(s.text);
    return QStringLiteral("The connection is in an unexpected state (%1).").arg(code);
}

QString ftpstatus::dataErrorText(int code)
{
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("The server refused the data connection.");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("The server closed the data connection before the transfer was complete.");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("The server's data address was not found.");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("The data connection timed out.");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("The network failed during the transfer.");
    default:
        break;
    }
    // A negative code is looked up in the status table, where the client's own codes have their
    // sentences: ftpstatus::DataStalled (-107) gives "The data connection stopped moving." A
    // negative code the table lacks gets the unexpected-state text with its number.
    if (code < 0)
        return WizSocketUtilsModule::WizStatusString(code);
    return QStringLiteral("The data connection failed (socket error %1).").arg(code);
}
