// The folder upload queue: what the build wrote and which folders the upload
// makes on the server. The build fills it; the FTP upload works through it.
#pragma once
#include <QList>
#include <QString>

#include "platform/folderitem.h"

struct WizSocketUtilsModule {
    QList<FolderItem> FTPmyList;     // files to store, in writing order
    QList<FolderItem> FTPfolderList; // folders to make, in order
    int FTPfoldertoMake = 0;         // next folder of FTPfolderList
    int FTPcurrentfileToUpload = 0;  // next file of FTPmyList; -1 after an upload ended
    FolderItem FTPfolderToUpload;    // local root of a folder upload
    QString FTPCurrentFTPFolder;     // name of the remote root folder
    bool FTPUploadFolderProcess = false;
    bool FTPMakeBaseFolder = false;
    bool FTPUploadMode = false;
    bool FTPBrowseMode = false;

    // Appends a file the build has just written.
    static void add(const FolderItem& file);
};

inline WizSocketUtilsModule WizSocketUtils;
