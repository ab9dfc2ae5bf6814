// Start-up values that every layer reads (the line end of generated text,
// the colon-path separator, whether movies can be read) and the working
// state of an older album being imported. The application sets them at
// start-up; lower layers read them here, not through the application object.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/folderitem.h"
#include "settings/appstate.h"

struct AppState {
    QString KCr = QStringLiteral("\r");   // ends every generated line
    QString kBreak = QStringLiteral(":"); // colon-path separator
    int quick = 1;                        // 1 when movies can be read, 0 in JPEG-only mode
    QStringList prefs1{QString()};        // values of an older album being imported
    QList<FolderItem> Tempfolders;        // folders where missing images were found
    QString PrefVers;
    // The running version: major.minor.third, a blank and the stage text
    // (empty for a release); set at start-up.
    QString CurrentVersionZRV;
};

inline AppState appState;

// The support folder "Pellivo Web Albums" in the user's data folder.
namespace prefs {
inline FolderItem appStoreFolder;
}
