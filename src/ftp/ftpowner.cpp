/*
 * Gives each owner event a do-nothing default, so an owner overrides only what it handles: an
 * unhandled request answers with no port (0), no passive start (false), or, from ProvideData, an
 * empty array, which ends the data being sent.
 */
#include "ftp/ftpowner.h"

void FTPControlOwner::StatusChanged(int, const QString&, const QString&) {}
void FTPControlOwner::AddTranscript(const QString&, bool) {}
int FTPControlOwner::ProvidePort(int, int) { return 0; }
bool FTPControlOwner::StartPassiveDownload(const QString&, int, int) { return false; }
bool FTPControlOwner::StartPassiveUpload(const QString&, int) { return false; }
void FTPControlOwner::ReleaseUpload() {}
void FTPControlOwner::TransferEnded(int, int, const QString&) {}
void FTPControlOwner::UploadFolder() {}
void FTPControlOwner::StartUploadFolder(const FolderItem&) {}
void FTPControlOwner::HideUploadWindow() {}

void FTPDataOwner::DataDisconnected() {}
void FTPDataOwner::DataError(int) {}
void FTPDataOwner::DataReceived(qint64) {}
void FTPDataOwner::DataSent(qint64) {}
QByteArray FTPDataOwner::ProvideData() { return {}; }
