// The Add Images window's work: choosing one file, importing a folder,
// inserting the chosen file, and items dropped on the window.
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "import/addimages.h"
#include "import/albumadd.h"
#include "mainwindow/main.h"
#include "platform/filetypes.h"
#include "platform/pictures.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// Types a dropped file is taken as without opening it.
bool droppedStillType(const QString& type)
{
    // The sixteen type names a dropped file is taken by at once, compared without regard to case;
    // they are the types folderscan accepts less "special/folder", which Event_DropObject handles
    // before this test.
    static const QStringList names{
        "image/jpeg", "image/gif", "image/pict", "image/png", "image/svg", "image/tiff",
        "image/x-bmp", "image/x-macpaint", "image/x-photoshop", "image/x-pict", "image/x-png",
        "image/x-tiff", "image/x-targa", "image/x-sgi", "image/x-rgb", "image/x-quicktime"};
    return names.contains(type, Qt::CaseInsensitive);
}

// True when the item's Mac type code is HTML or fold, in any case; Event_DropObject ignores such
// drops, but only after a folder typed "special/folder" has already gone to the loader.
bool macCodeSkipped(const FolderItem& item)
{
    const QString code = item.MacType();
    return code.compare(QLatin1String("HTML"), Qt::CaseInsensitive) == 0 ||
           code.compare(QLatin1String("fold"), Qt::CaseInsensitive) == 0;
}

} // namespace

// An empty string, leaving the dialog at its own start, while the album holds fewer than three
// entries; otherwise the folder of the last entry's path. The throw ends the caller's guarded
// action before any dialog opens.
QString AddImages::startFolder() const
{
    if (albumModel.contents.size() < 3)
        return {};
    const FolderItem last = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths.value(albumModel.paths.size() - 1));
    if (last.isNull())
        throw fw::Failure("the last image's folder cannot be found");
    return last.Parent().path();
}

// Getinfo is called only once name, paths and the name field all hold the new file.
void AddImages::choose(const FolderItem& file)
{
    name = file.Name();
    paths = Vars::GetFullPath(file);
    Namefield->setText(name);
    Getinfo();
}

void AddImages::ImageButton_Action()
{
    fw::guardMessage(QStringLiteral("Error in InButton2"), [this] {
        const QString start = startFolder();
        // With appState.quick at 0 the dialog offers JPEG files only; any other value offers
        // images and movies.
        const QString filter = FileTypes::dialogFilter(appState.quick == 0 ? QStringLiteral("image/jpeg")
                                                                      : FileTypes::imageAndMovieFilter());
        const QString chosen =
            fw::Dialogs::get().openFile(QStringLiteral("Select the image to import"), filter, start);
        if (chosen.isEmpty())
            return;
        choose(FolderItem(chosen));
    });
}

void AddImages::FolderButton_Action()
{
    fw::guardMessage(QStringLiteral("Error in InButton2"), [this] {
        // The order and both check boxes are read into vars before the panel's bad flag is tested,
        // so they are stored even when the import stops there.
        Panel->SetOrder();
        vars.FileCopy = Panel->CopyBox->isChecked();
        vars.FileSave = Panel->SaveBox->isChecked();
        if (Panel->bad)
            return;
        const QString chosen = fw::Dialogs::get().selectFolder(QStringLiteral("Import folder"), startFolder());
        if (chosen.isEmpty())
            return;
        Main& m = Main::instance();
        m.Incoming = FolderItem(chosen);
        Namefield->setText(name);
        // The pending preview of a file chosen earlier is dropped and the canvas blanked before
        // the folder load starts.
        previews.moveOn();
        PCanvas->setBackdrop(QImage());
        m.CanvasIn->setBackdrop(res::check());
        // The loader closes this window: nothing below may touch it.
        m.LoadFolder();
        importing::markModified();
    });
}

void AddImages::ICButton_Action()
{
    insert(true);
}

void AddImages::INButton_Action()
{
    insert(false);
}

// A missing name or a refused panel stops before anything changes, and a path that no longer
// resolves throws; otherwise the entry is appended and the main list updated. With closeAfter the
// window closes; without it the fields and preview are cleared for the next file.
void AddImages::insert(bool closeAfter)
{
    fw::guardMessage(QStringLiteral("Error in ICButton"), [this, closeAfter] {
        if (Namefield->text().isEmpty()) {
            fw::Dialogs::get().message(QStringLiteral("Missing Name Field") + appState.KCr +
                                       QStringLiteral("Please add a name"));
            return;
        }
        if (!importing::prepareToAdd(*Panel))
            return;
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(paths);
        if (file.isNull())
            throw fw::Failure("the chosen file cannot be found");
        // A movie keeps its name, as in a folder load: its page and still are
        // made from the movie itself.
        const QString n = Namefield->text();
        AlbumEntry entry = importing::entryFor(
            file, IsaMovie(file) ? n
                                 : imagelist::outputName(n, imagelist::fileType(file), false, vars.FileCopy,
                                                         imagelist::Adder::Drop));
        entry.desc = imagelist::areaText(DescField);
        Vars::ArrayAppend(entry);
        importing::finishAdding();
        if (closeAfter) {
            Close();
            return;
        }
        Namefield->clear();
        DescField->clear();
        previews.moveOn();
        PCanvas->setBackdrop(QImage());
        Namefield->setFocus();
    });
}

// Only the first dropped item counts, resolved again from its full path and ignored when null. A
// folder goes to the main window's loader, text types and skipped Mac codes are ignored, and a
// file is chosen when its type is listed or it opens as a picture.
void AddImages::Event_DropObject(const QList<FolderItem>& items)
{
    if (items.isEmpty() || items.first().isNull())
        return;
    const FolderItem file =
        GetFolderItemModule::GetFolderItemFromAbsolutePath(Vars::GetFullPath(items.first()));
    if (file.isNull())
        return;
    const QString type = imagelist::fileType(file);
    if (type == QLatin1String("special/folder")) {
        Main& m = Main::instance();
        m.Incoming = file;
        // The loader closes this window when it has one to close.
        m.LoadFolder();
        Close();
        return;
    }
    if (macCodeSkipped(file) || imagelist::isTextType(type))
        return;
    if (droppedStillType(type) || imagelist::opensAsPicture(file))
        choose(file);
}

// The drag is accepted as soon as one URL is a local file; a drag of only remote URLs is never
// accepted, so no drop follows.
void AddImages::dragEnterEvent(QDragEnterEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void AddImages::dropEvent(QDropEvent* event)
{
    QList<FolderItem> items;
    // Remote URLs are left out; the items keep the drag's order.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            items << FolderItem(url.toLocalFile());
    event->acceptProposedAction();
    // A dropped folder closes this window: handle it after the drop event.
    QTimer::singleShot(0, this, [this, items] { Event_DropObject(items); });
}

void AddImages::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return in the description field stays there as a new line; elsewhere it presses the default
    // button, but only while that button is enabled.
    if (enter && !DescField->hasFocus() && defaultButton()->isEnabled()) {
        defaultButton()->click();
        return;
    }
    fw::Window::keyPressEvent(event);
}
