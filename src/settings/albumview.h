// What the album model asks of the window that shows it: a narrow interface
// the main window implements, so the album document and the older-format
// importers run without a window (in tests, nothing is shown).
#pragma once
#include <QImage>
#include <QString>
#include "settings/albummodel.h"

class FolderItem;

class AlbumView {
public:
    virtual ~AlbumView() = default;
    // The window's title follows the album's name.
    virtual void showAlbumName(const QString& name) = 0;
    // An output folder was read into the model: show its path and the tick.
    virtual void showOutputFolder() = 0;
    // A new image list was read into the model: show it and select `albumModel.lb`.
    virtual void showImageList() = 0;
    // The tick beside step 1, once images are in the list.
    virtual void showImagesTick() = 0;
    // A custom arrow picture read from an older album (0 left, 1 up, 2 right).
    virtual void showCustomArrow(int which, const QImage& picture) = 0;
    // The custom arrow set was chosen but no pictures are named yet.
    virtual void chooseCustomArrows() = 0;
    // An album document was written to `file` (recent albums).
    virtual void albumFileSaved(const FolderItem& file) = 0;
    // True when the source file of album position `index` exists; a missing
    // one is looked for (the user may be asked) and `file` names it once found.
    virtual bool GetInfoCheckPath(FolderItem& file, int index) = 0;
    // The rotation code an image added from `file` starts with (the one rule
    // every way of adding follows); "0" where no window judges it.
    virtual QString firstRotation(const FolderItem& file)
    {
        (void)file;
        return QStringLiteral("0");
    }
};

// The view of the album, or null when no window shows it.
AlbumView* albumView();
void setAlbumView(AlbumView* view);
