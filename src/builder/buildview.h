// What the build asks of the windows: the progress window's texts, bar and
// thumbnail, and the main window's edit panel, list and output folder. The
// main window implements it; a build with no view shows nothing.
#pragma once
#include <QImage>
#include <QString>

namespace builder {

class BuildView {
public:
    virtual ~BuildView() = default;

    // ---- the progress window ----
    virtual void progressShow() = 0;
    virtual void progressHide() = 0;
    virtual void progressText(const QString& text) = 0;    // what is being made
    virtual void progressDetail(const QString& text) = 0;  // the step being taken
    virtual void progressRange(int minimum, int maximum) = 0; // 0, 0: busy
    virtual void progressValue(int value) = 0;
    // The picture just made, shown at `size` (a null picture empties it).
    virtual void progressPicture(const QImage& picture, const QSize& size) = 0;
    virtual void progressRefresh() = 0;  // repaints at once

    // ---- the main window ----
    virtual void OutButton_Action() = 0;  // asks for the output folder
    virtual void update() = 0;            // commits the edit panel into the album
    virtual bool updateOrderBox() = 0;    // the list shows the album's names
    virtual void showSelection(int index) = 0; // selects and shows album position `index`
    // Gives the interface its turn from the build thread; false when the
    // build does not run on the window's build thread.
    virtual bool yieldToInterface() = 0;
};

// The windows' side of the build, or null when no window shows it.
BuildView* view();
void setView(BuildView* view);

} // namespace builder
