// The navigation bar of an image page (previous, index and next arrows with
// the optional slide-show and home buttons) and the created-with bar.
#pragma once
#include <QString>
#include "settings/albummodel.h"

// The page file name of the image with output name `outputName`: the name
// plus the page suffix, every dot but the last removed.
QString ImagePageName(const QString& outputName);

// Rebuilds albumModel.navHeader and navFooter for the image at album
// `position`, whose thumbnail is on index page `page` (from 0), and ends
// with CreatedBar.
void navBar(int position, int page);

// Rebuilds albumModel.create and appends it to navFooter when a logo
// is shown.
void CreatedBar();
