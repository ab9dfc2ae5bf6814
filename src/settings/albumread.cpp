#include "settings/albumread.h"

#include "platform/folderitem.h"

namespace albumdoc {

AlbumRead::AlbumRead()
    : vars_(vars), model_(albumModel), water_(WaterVars), frame_(FrameVars), window_(albumView()),
      waiting_(window_)
{
    // Until commit or destruction, show calls made through albumView() are queued.
    setAlbumView(&waiting_);
}

AlbumRead::~AlbumRead()
{
    setAlbumView(window_);
    if (committed_)
        return;
    // Uncommitted: the snapshots overwrite whatever the read left.
    vars = vars_;
    albumModel = model_;
    WaterVars = water_;
    FrameVars = frame_;
}

void AlbumRead::commit()
{
    committed_ = true;
    // The view is restored before the replay, which runs in queued order; with no window, the
    // queued shows are dropped.
    setAlbumView(window_);
    if (window_)
        for (const auto& show : waiting_.shows)
            show(*window_);
}

void AlbumRead::Waiting::showAlbumName(const QString& name)
{
    shows << [name](AlbumView& v) { v.showAlbumName(name); };
}

void AlbumRead::Waiting::showOutputFolder()
{
    shows << [](AlbumView& v) { v.showOutputFolder(); };
}

void AlbumRead::Waiting::showImageList()
{
    shows << [](AlbumView& v) { v.showImageList(); };
}

void AlbumRead::Waiting::showImagesTick()
{
    shows << [](AlbumView& v) { v.showImagesTick(); };
}

void AlbumRead::Waiting::showCustomArrow(int which, const QImage& picture)
{
    shows << [which, picture](AlbumView& v) { v.showCustomArrow(which, picture); };
}

void AlbumRead::Waiting::chooseCustomArrows()
{
    shows << [](AlbumView& v) { v.chooseCustomArrows(); };
}

void AlbumRead::Waiting::albumFileSaved(const FolderItem& file)
{
    // Passes straight through, unqueued, even if the read is never committed.
    if (window_)
        window_->albumFileSaved(file);
}

bool AlbumRead::Waiting::GetInfoCheckPath(FolderItem& file, int index)
{
    if (window_)
        return window_->GetInfoCheckPath(file, index);
    // With no window a missing file is not looked for; it counts only if it exists.
    return !file.isNull() && file.Exists();
}

// A question, not something to show: the window answers it at once, so an
// imported image starts turned as an added one does.
QString AlbumRead::Waiting::firstRotation(const FolderItem& file)
{
    return window_ ? window_->firstRotation(file) : AlbumView::firstRotation(file);
}

} // namespace albumdoc
