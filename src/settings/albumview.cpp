/*
 * Holds the one current album view, null until one is set.
 */
#include "settings/albumview.h"

namespace {
AlbumView* current = nullptr;
}

AlbumView* albumView()
{
    return current;
}

void setAlbumView(AlbumView* view)
{
    current = view;
}
