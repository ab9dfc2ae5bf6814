// A read into the album that may stop half-way: a missing picture given up,
// a cancelled dialog, a failure. The read fills the album in place, but the
// album as it was (images, settings, watermark and frame) is kept aside and
// what the window is asked to show waits. commit() hands the new album to the
// window; without it the album and the window are exactly as before the read.
#pragma once
#include <functional>
#include <QList>

#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace albumdoc {

class AlbumRead {
public:
    AlbumRead();
    ~AlbumRead();
    AlbumRead(const AlbumRead&) = delete;
    AlbumRead& operator=(const AlbumRead&) = delete;

    // The read is complete: the window shows what the read asked it to.
    void commit();

private:
    // Stands in for the window during the read and keeps what it is asked
    // to show; a missing picture's search and files saved go to the window
    // at once.
    class Waiting : public AlbumView {
    public:
        explicit Waiting(AlbumView* window) : window_(window) {}
        QList<std::function<void(AlbumView&)>> shows;
        void showAlbumName(const QString& name) override;
        void showOutputFolder() override;
        void showImageList() override;
        void showImagesTick() override;
        void showCustomArrow(int which, const QImage& picture) override;
        void chooseCustomArrows() override;
        void albumFileSaved(const FolderItem& file) override;
        bool GetInfoCheckPath(FolderItem& file, int index) override;
        QString firstRotation(const FolderItem& file) override;

    private:
        AlbumView* window_;
    };

    Vars vars_;
    AlbumModel model_;
    WaterVarsModule water_;
    FrameVarsModule frame_;
    AlbumView* window_;
    Waiting waiting_;
    bool committed_ = false;
};

} // namespace albumdoc
