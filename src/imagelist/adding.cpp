// Adding images: files and folders dropped on the main window, and the folder
// loader. Both append whole entries to the six arrays and rebuild the list
// once, after the last entry.
#include <QDir>
#include <QFileInfo>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "import/addimages.h"
#include "import/albumadd.h"
#include "import/winimport.h"
#include "mainwindow/main.h"
#include "platform/movie.h"
#include "platform/pictures.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

QString extension(const QString& name)
{
    // The extension test goes through Main::CheckAVI, which forwards to the free CheckAVI.
    return Main::CheckAVI(name);
}

// The comparison ignores case, so "photo.JPG" matches "jpg"; an empty list matches nothing.
bool extensionIs(const QString& name, std::initializer_list<const char*> exts)
{
    const QString ext = extension(name);
    for (const char* e : exts)
        if (ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Entries whose MacType code is HTML or fold, in any case, are skipped by both the drop and the
// folder load.
bool macCodeSkipped(const FolderItem& item)
{
    const QString code = item.MacType();
    return code.compare(QLatin1String("HTML"), Qt::CaseInsensitive) == 0 ||
           code.compare(QLatin1String("fold"), Qt::CaseInsensitive) == 0;
}

// Selects `row`, shows it, after the list was rebuilt once.
void showAdded(Main& m, int row)
{
    // The list is rebuilt before the row is chosen, so the new row exists in OrderBox when
    // setListIndex picks it.
    m.ReBuildOrderBox();
    albumModel.lb = row;
    m.OrderBox->setListIndex(row);
    m.GetInfo();
    // Step 1 is done: the album has images.
    m.CanvasIn->setBackdrop(res::check());
    m.CanvasIn->show();
}

} // namespace

QString Main::CheckAVI(const QString& name)
{
    return ::CheckAVI(name);
}

bool Main::IsaMovie(const FolderItem& file)
{
    return ::IsaMovie(file);
}

QString Main::firstRotation(const FolderItem& file)
{
    return imagelist::firstRotation(file);
}

void Main::Event_DropObject(const QList<FolderItem>& items)
{
    // Index of the last entry appended. It stays -1 when the drop added nothing itself, and then
    // no rebuild or selection happens here.
    int taken = -1;
    // The panel moves to the last dropped image: what was typed stays with its own.
    commitEditPanel();
    fw::guardMessage(QStringLiteral("Error in main.dropobject"), [&] {
        for (const FolderItem& item : items) {
            if (item.isNull())
                continue;
            const QString path = Vars::GetFullPath(item);
            // Incoming is set for every item, because LoadFolder reads the folder to load from it.
            Incoming = GetFolderItemModule::GetFolderItemFromAbsolutePath(path);
            const QString type = imagelist::fileType(item);
            // A dropped folder is loaded whole through LoadFolder, which does its own rebuild and
            // selection.
            if (type == QLatin1String("special/folder")) {
                LoadFolder();
                continue;
            }
            if (macCodeSkipped(item))
                continue;
            const bool movie = IsaMovie(item);
            // Movies skip the type tests. Any other file must not be text, and must be a still
            // type or open as a picture.
            if (!movie) {
                if (imagelist::isTextType(type))
                    continue;
                if (!imagelist::isStillType(type) && !imagelist::opensAsPicture(item))
                    continue;
            }
            // Vars::ArraysRedim runs only while contents is empty, before the first append.
            if (albumModel.contents.isEmpty())
                Vars::ArraysRedim();
            // The entry holds the output name, two empty strings, the full path, the current
            // FileAddons and the first rotation.
            Vars::ArrayAppend({imagelist::outputName(item.Name(), type, movie, vars.FileCopy, imagelist::Adder::Drop),
                               QString(), QString(), path, albumModel.FileAddons, imagelist::firstRotation(item)});
            taken = int(albumModel.contents.size()) - 1;
        }
    });
    // One rebuild for the whole drop; the last taken item ends selected.
    if (taken >= 0) {
        albumChanged();
        showAdded(*this, int(albumModel.contents.size()) - 1);
    }
}

void Main::LoadFolder()
{
    // Typed edits are stored before the album changes under the panel.
    commitEditPanel();
    // The progress window is up for the whole load and gone at every end of it.
    winImport::Show();
    fw::guardMessage(QStringLiteral("Error in LoadFolder"), [this] {
        // The folder comes from Incoming, which the caller sets beforehand.
        const FolderItem folder = Incoming;
        if (folder.isNull() || !folder.Directory())
            throw fw::Failure("no folder to load");
        // The placeholder entry a new album starts with is no image.
        const bool wasEmpty = importing::albumHoldsNoImage();
        if (wasEmpty)
            Vars::ArraysRedim();
        // The size before the load; the album is marked changed only if it grew.
        const qsizetype before = albumModel.contents.size();
        // Entries come sorted by name, with hidden and system ones included, so each shows in the
        // progress window before the filter below drops it.
        const QFileInfoList entries =
            QDir(folder.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
        showHint(QStringLiteral("Adding Imported Images and adding the selected options"));
        for (const QFileInfo& info : entries) {
            // A symbolic link is read through its target for the type and MacType tests.
            const FolderItem entry(info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath());
            const QString fileName = info.fileName();
            if (winImport::exists()) {
                winImport& progress = winImport::instance();
                progress.FileTypeText->setText(imagelist::fileType(entry));
                winImport::write(progress.fileText, fileName);
            }
            // Dot files, hidden files and subfolders are skipped, so subfolders are not loaded.
            if (fileName.startsWith(QLatin1Char('.')) || info.isHidden() || entry.Directory())
                continue;
            if (macCodeSkipped(entry))
                continue;
            const QString type = imagelist::fileType(entry);
            bool movie = false;
            // A file typed text/html is still taken when its extension is jpg, AVI or MP4.
            if (type == QLatin1String("text/html") && extensionIs(fileName, {"jpg", "AVI", "MP4"})) {
                // acceptable as it is
            } else if (imagelist::isStillType(type)) {
                // acceptable
            } else if (imagelist::isMovieType(type)) {
                // Movies are left out while appState.quick is 0.
                if (appState.quick == 0)
                    continue;
                movie = true;
            } else if (type == QLatin1String("special/folder") || imagelist::isTextType(type)) {
                continue;
            } else {
                if (winImport::exists()) {
                    winImport& progress = winImport::instance();
                    progress.FileTypeText->setText(QStringLiteral("Checking to see if an image"));
                    winImport::write(progress.fileText, progress.fileText->text());
                }
                // A file of any other type is kept only if it opens as a picture.
                if (!imagelist::opensAsPicture(entry))
                    continue;
            }
            // Archives and text files are dropped by their extension even after passing the type
            // tests.
            if (extensionIs(fileName, {"sit", "zip", "txt", "text"}))
                continue;
            // An AVI or MP4 extension marks the entry as a movie, whatever its type said.
            movie = movie || extensionIs(fileName, {"AVI", "MP4"});
            // The entry keeps the name it was listed under; links are followed
            // for reading only.
            const FolderItem listed(info.absoluteFilePath());
            if (winImport::exists()) {
                winImport& progress = winImport::instance();
                progress.FileTypeText->setText(QStringLiteral("finding Path"));
                winImport::write(progress.fileText, progress.fileText->text());
            }
            Vars::ArrayAppend({imagelist::outputName(fileName, type, movie, vars.FileCopy, imagelist::Adder::Folder),
                               QString(), QString(), Vars::GetFullPath(listed), albumModel.FileAddons,
                               imagelist::firstRotation(listed)});
            const int position = int(albumModel.contents.size()) - 1;
            // Both descriptions start as the same automatic text.
            const QString automatic = InOption(listed, position);
            albumModel.desc[position] = automatic;
            albumModel.sdesc[position] = automatic;
        }
        clearHint();
        AddImages::Close();
        if (winImport::exists()) {
            winImport& progress = winImport::instance();
            progress.FileTypeText->clear();
            winImport::write(progress.fileText, QString());
        }
        // An album that is still empty here gets the message and no selection.
        if (albumModel.contents.isEmpty()) {
            fw::Dialogs::get().message(QStringLiteral("No images were found in this folder.") + appState.KCr +
                                       QStringLiteral("Please make sure the images have extensions and Choose Again"));
            return;
        }
        if (albumModel.contents.size() > before)
            albumChanged();
        // A load into an empty album selects the first image; otherwise the last one appended is
        // selected.
        showAdded(*this, wasEmpty ? 0 : int(albumModel.contents.size()) - 1);
    });
    // This runs outside guardMessage, so it is also reached after the lambda's early return for an
    // empty album.
    winImport::Close();
}
