// What the album document and the build ask of the main window: the window's
// title, the ticks, the list, the custom arrow pictures, and the progress
// window that the build reports to.
#include <QProgressBar>

#include "builder/ownalbum.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "platform/pictures.h"
#include "prefsdialog/customarrows.h"

void Main::showAlbumName(const QString& name)
{
    // The one place that puts the program's name before the album's.
    static const QString prefix = QStringLiteral("Pellivo Web Albums - ");
    setWindowTitle(prefix + name);
}

void Main::showOutputFolder()
{
    OutField->setText(albumModel.OutField);
    CanvasOut->setBackdrop(res::check());
    CanvasOut->show();
}

void Main::showImageList()
{
    CanvasIn->setBackdrop(res::check());
    ReBuildOrderBox();
    OrderBox->setListIndex(albumModel.lb);
    if (!albumModel.contents.isEmpty())
        GetInfo();
}

void Main::showImagesTick()
{
    CanvasIn->show();
}

void Main::showCustomArrow(int which, const QImage& picture)
{
    fw::Canvas* canvases[] = {Leftcustomcanvas, Upcustomcanvas, Rightcustomcanvas};
    if (which >= 0 && which < 3)
        canvases[which]->setBackdrop(picture);
}

void Main::chooseCustomArrows()
{
    CustomArrows::openWindow();
}

std::function<void(const FolderItem&)>& Main::albumSavedHandoff()
{
    static std::function<void(const FolderItem&)> handoff;
    return handoff;
}

void Main::albumFileSaved(const FolderItem& file)
{
    if (albumSavedHandoff())
        albumSavedHandoff()(file);
}

void Main::progressShow()
{
    ProgressWin::instance().Show();
}

void Main::progressHide()
{
    if (ProgressWin::exists())
        ProgressWin::instance().Hide();
}

void Main::progressText(const QString& text)
{
    ProgressWin::instance().setStep(text);
}

void Main::progressDetail(const QString& text)
{
    ProgressWin::instance().setDetail(text);
}

void Main::progressRange(int minimum, int maximum)
{
    ProgressWin::instance().BuildProgressBar->setRange(minimum, maximum);
}

void Main::progressValue(int value)
{
    ProgressWin::instance().BuildProgressBar->setValue(value);
}

void Main::progressPicture(const QImage& picture, const QSize& size)
{
    ProgressWin::instance().showPicture(picture, size);
    // Painted with the window's next paint, at most a few times a second.
    ProgressWin::instance().Refresh();
}

void Main::progressRefresh()
{
    ProgressWin::instance().Refresh();
}

void Main::showSelection(int index)
{
    ReBuildOrderBox();
    if (OrderBox && index < OrderBox->ListCount())
        OrderBox->setListIndex(index);
    GetInfo();
}

bool Main::yieldToInterface()
{
    if (!BuildThread)
        return false;
    // The user's turn works on the user's album, not on the build's copy.
    if (BuildThread->turnDue())
        builder::OwnAlbum::interfaceTurn([this] { BuildThread->YieldNow(); });
    return true;
}
