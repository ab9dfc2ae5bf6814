// Stands in for the main window where the album model asks a window for
// something: records what it was asked, so album-document and importer
// tests run with no window at all.
#pragma once
#include <QList>
#include <QStringList>

#include "builder/buildview.h"
#include "platform/folderitem.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"

class RecordingAlbumView : public AlbumView {
public:
    RecordingAlbumView() { setAlbumView(this); }
    ~RecordingAlbumView() override
    {
        if (albumView() == this)
            setAlbumView(nullptr);
    }

    QString title;              // the album name the window's title shows
    bool outputTick = false;    // the tick beside step 2
    bool imagesTick = false;    // the tick beside step 1
    int listsShown = 0;         // image lists shown
    int selected = -1;          // position selected with the last list shown
    QList<int> arrowsShown;     // custom arrow pictures shown (0 left, 1 up, 2 right)
    int customArrowsAsked = 0;  // the custom arrows window asked for
    QStringList filesSaved;     // album documents written

    // Forgets what was asked.
    void clear()
    {
        title.clear();
        outputTick = imagesTick = false;
        listsShown = customArrowsAsked = 0;
        selected = -1;
        arrowsShown.clear();
        filesSaved.clear();
    }

    void showAlbumName(const QString& name) override { title = name; }
    void showOutputFolder() override { outputTick = true; }
    void showImageList() override
    {
        ++listsShown;
        selected = albumModel.lb;
    }
    void showImagesTick() override { imagesTick = true; }
    void showCustomArrow(int which, const QImage&) override { arrowsShown << which; }
    void chooseCustomArrows() override { ++customArrowsAsked; }
    void albumFileSaved(const FolderItem& file) override { filesSaved << file.path(); }
    bool GetInfoCheckPath(FolderItem& file, int) override { return !file.isNull() && file.Exists(); }
};

// Stands in for the progress window and the main window where a build step
// reports: keeps the texts it was given, so page and picture steps are tested
// with no window.
class RecordingBuildView : public builder::BuildView {
public:
    RecordingBuildView() { builder::setView(this); }
    ~RecordingBuildView() override
    {
        if (builder::view() == this)
            builder::setView(nullptr);
    }

    QString text;         // what is being made ("File #2 of 5")
    QStringList details;  // the steps, each change once
    int value = 0;        // the bar
    bool shown = false;

    void progressShow() override { shown = true; }
    void progressHide() override { shown = false; }
    void progressText(const QString& t) override { text = t; }
    void progressDetail(const QString& t) override
    {
        if (details.isEmpty() || details.last() != t)
            details << t;
    }
    void progressRange(int, int) override {}
    void progressValue(int v) override { value = v; }
    void progressPicture(const QImage&, const QSize&) override {}
    void progressRefresh() override {}
    void OutButton_Action() override {}
    void update() override {}
    bool updateOrderBox() override { return true; }
    void showSelection(int) override {}
    bool yieldToInterface() override { return false; }
};
