// Small form helpers shared by the import windows: fonts given in pixels (as
// the designed points were), plain-text labels, and the grey of help lines.
#pragma once
#include <QFont>
#include <QImage>
#include <functional>
#include <QSize>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class FolderItem;
class QObject;
namespace previewaside {
class Lane;
}

namespace importform {

// The application font at `pixels` (0 keeps its size).
QFont font(int pixels);
// The application font one size smaller.
QFont smallFont();
// A label that never reads its text as markup.
QLabel* label(const QString& text, int pixels);
QPushButton* button(const QString& caption, int pixels);
QCheckBox* checkBox(const QString& caption, int pixels);
// An "Order:" pop-up with the items "1" to "6", disabled, showing `shown`.
QComboBox* orderPopup(int shown);
// Draws a widget's text in the help-line grey 72728C.
void makeGrey(QWidget* w);

// The Add Images preview: a picture of w x h shown at this size.
QSize addImagesPreviewSize(int w, int h);
// The batch window's preview canvas as laid out: the room a preview has
// inside its "Preview" frame.
constexpr int kBatchPreviewWidth = 376, kBatchPreviewHeight = 250;
// The batch window's preview size: the picture fitted into that room.
QSize batchPreviewSize(int w, int h);

struct Preview {
    QImage image;  // null when the file gave no picture
    QSize fileSize; // the picture's own size, as the file stores it
    bool pending = false; // a white stand-in while the picture is decoded aside
};
// An import window's preview of `file`, standing as the photo will stand in
// the album: `read` decodes it no larger than needed (the target size comes
// from the file's header; an invalid target asks for the whole picture), and
// the turned picture is drawn on white at the size `fit` gives.
Preview uprightPreview(const FolderItem& file, QSize (*fit)(int w, int h),
                       const std::function<QImage(const QString& path, QSize target)>& read);
// The same preview for a window: `show` gets it at once when it is quick to
// make; a picture too slow to decode on the interface thread
// (previewaside::decodedAside) is shown as a pending white stand-in of its
// size and decoded on the preview workers, and `show` gets it there when done
// (null when it gave no picture), unless `lane` moved on to another file or
// `window` closed first.
void showUprightPreview(previewaside::Lane& lane, QObject* window, const FolderItem& file, QSize (*fit)(int w, int h),
                        const std::function<QImage(const QString& path, QSize target)>& read,
                        const std::function<void(const Preview&)>& show);

} // namespace importform
