// The application object: start-up values shared by every part of the program.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/folderitem.h"

struct PellivoApp {
    QString KCr = QStringLiteral("\r");   // ends every generated line
    QString kBreak = QStringLiteral(":"); // colon-path separator
    int quick = 1;                        // 1 when movies can be read, 0 in JPEG-only mode
    QString CurrentVersionZRV;
    QStringList prefs1{QString()};        // values of an older album being imported
    QList<FolderItem> Tempfolders;        // folders where missing images were found
    QString PrefVers;
};

// The single application object.
inline PellivoApp App;

// The support folder "Pellivo Web Albums" in the user's data folder.
namespace prefs {
inline FolderItem appStoreFolder;
}
