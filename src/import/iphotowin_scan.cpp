// The batch import window's scan of a folder tree and its adding of the
// ticked files to the album.
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QThread>
#include <QTreeWidgetItem>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "import/albumadd.h"
#include "import/folderscan.h"
#include "import/iphotowin.h"
#include "import/winimport.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/vars.h"

// Qt gives an empty Pictures location when it cannot find one, which leaves just "/iPhoto
// Library".
QString iphotowin::defaultLibrary()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/iPhoto Library");
}

// Nothing happens during a scan or when the library is not a folder.
void iphotowin::iphotobutton_Action()
{
    if (scanning_)
        return;
    const QString library = defaultLibrary();
    if (QFileInfo(library).isDir())
        GetListofFiles(FolderItem(library));
}

// Ignored during a scan; an empty choice or one that is not a folder changes nothing.
void iphotowin::browsebutton_Action()
{
    if (scanning_)
        return;
    try {
        const QString chosen = fw::Dialogs::get().selectFolder(QStringLiteral("Select the folder to import"));
        if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
            GetListofFiles(FolderItem(chosen));
    } catch (...) {
        // Browsing fails quietly: nothing changes.
    }
}

// Marks the window busy so its buttons and close box refuse, waits for the worker in a nested
// event loop, then writes the rows on this thread; it always returns an empty string.
QString iphotowin::GetListofFiles(const FolderItem& folder)
{
    winImport& progress = winImport::Show();
    winImport::write(progress.HeadingText, QStringLiteral("Importing..."));
    scanning_ = true;
    try {
        // The walk runs on a worker thread while this thread keeps the
        // windows painting; the rows are written here once it is done.
        QStringList files;
        bool failed = false;
        // The by-reference captures stay valid because wait() below returns only after the lambda
        // has ended.
        QThread* worker = QThread::create([&files, &failed, path = folder.path()] {
            try {
                files = folderscan::scan(path);
            } catch (...) {
                failed = true;
            }
        });
        QEventLoop loop;
        connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        // finished crosses threads and is queued, so a finish that comes after this check still
        // quits the loop once exec runs.
        if (!worker->isFinished())
            loop.exec();
        // The thread is joined before the delete, because destroying a running QThread is not
        // allowed.
        worker->wait();
        delete worker;
        if (!failed)
            fillRows(files);
    } catch (...) {
        // A failed scan ends quietly; rows already written stay.
    }
    // Reached on every path, so the buttons and the close box work again.
    scanning_ = false;
    winImport::Close();
    return {};
}

// Replaces all rows: column 0 holds the check box, column 1 the name, and column 2 the full path
// that AddButton_Action reads back. With no files the count shows 0 and the preview is left alone.
void iphotowin::fillRows(const QStringList& files)
{
    FileList->DeleteAllRows();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(files.size());
    for (const QString& path : files) {
        auto* item = new QTreeWidgetItem(
            QStringList{QString(), QFileInfo(path).fileName(), Vars::GetFullPath(FolderItem(path))});
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsDropEnabled);
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(0, Qt::AlignCenter);
        item->setTextAlignment(1, Qt::AlignCenter);
        rows << item;
    }
    FileList->addTopLevelItems(rows);
    TotalImagesText->setText(QString::number(FileList->ListCount()));
    if (FileList->ListCount() > 0) {
        FileList->setListIndex(0);
        getinfo();
    }
}

// Nothing is added unless prepareToAdd accepts the panel and at least one row is ticked.
void iphotowin::AddButton_Action()
{
    if (scanning_)
        return;
    fw::guardMessage(QStringLiteral("Error in ICButton"), [this] {
        if (!importing::prepareToAdd(*Panel))
            return;
        Main& m = Main::instance();
        bool anyTicked = false;
        for (int row = 0; row < FileList->ListCount() && !anyTicked; ++row)
            anyTicked = isTicked(row);
        if (!anyTicked) {
            fw::Dialogs::get().message(QStringLiteral("No images checked. Please check the items that you wish to add"));
            return;
        }
        // Read once; with None ticked, each new entry keeps the description it was appended with.
        const bool none = Panel->NoneBox->isChecked();
        for (int row = 0; row < FileList->ListCount(); ++row) {
            if (!isTicked(row))
                continue;
            // A throw here reaches guardMessage after earlier ticked rows were already appended,
            // and finishAdding and Close are then skipped.
            const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(FileList->Cell(row, 2));
            if (file.isNull())
                throw fw::Failure("the file of a ticked row cannot be found");
            const AlbumEntry entry = importing::entryFor(
                file, imagelist::outputName(file.Name(), imagelist::fileType(file), false, vars.FileCopy,
                                            imagelist::Adder::Drop));
            Vars::ArrayAppend(entry);
            m.OrderBox->AddRow({entry.contents});
            // The automatic description reads the entry's order string and name.
            if (!none) {
                // n is the last index of desc, read after ArrayAppend so that it points at the
                // newest slot.
                const int n = int(albumModel.desc.size()) - 1;
                albumModel.desc[n] = m.InOption(file, n);
            }
        }
        importing::finishAdding();
        Close();
    });
}

// Close stores the panel through beginClosing.
void iphotowin::CancelButton_Action()
{
    if (scanning_)
        return;
    Close();
}
