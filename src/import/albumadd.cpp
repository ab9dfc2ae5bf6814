/*
 * Carries out the album side of an import through Main's singleton and the shared albumModel:
 * prepareToAdd runs before an entry is appended, entryFor builds it, and finishAdding afterwards
 * rebuilds the list, selects the new last entry, ticks the main canvas and marks the album
 * changed.
 */
#include "import/albumadd.h"

#include "framework/controls.h"
#include "imagelist/imagelist.h"
#include "import/optionspanel.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/legacyimport.h"
#include "settings/vars.h"

namespace importing {

bool albumHoldsNoImage()
{
    return legacy::holdsNoImage(albumModel);
}

void markModified()
{
    Main::instance().albumChanged();
}

void selectLast()
{
    Main& m = Main::instance();
    m.ReBuildOrderBox();
    // lb becomes the last index of the rebuilt list: 5 entries give 4.
    albumModel.lb = int(albumModel.contents.size()) - 1;
    m.OrderBox->setListIndex(albumModel.lb);
}

bool prepareToAdd(OptionsPanel& panel)
{
    Main::instance().commitEditPanel();
    if (albumHoldsNoImage())
        Vars::ArraysRedim();
    panel.SetOrder();
    return !panel.bad;
}

AlbumEntry entryFor(const FolderItem& file, const QString& outputName)
{
    AlbumEntry entry;
    entry.contents = outputName;
    entry.paths = Vars::GetFullPath(file);
    entry.options = albumModel.FileAddons;
    entry.rotation = imagelist::firstRotation(file);
    return entry;
}

void finishAdding()
{
    Main& m = Main::instance();
    selectLast();
    m.CanvasIn->setBackdrop(res::check());
    m.GetInfo();
    markModified();
}

} // namespace importing
