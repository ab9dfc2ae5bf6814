// The info panel: preview, sizes, path and texts of the selected image, a
// missing source file found again, and the movie preview button.
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <atomic>
#include <cmath>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "prefsdialog/movpreview.h"
#include "framework/numbers.h"
#include "imagelist/imagelist.h"
#include "imagelist/previewaside.h"
#include "mainwindow/main.h"
#include "platform/fileread.h"
#include "platform/picture.h"
#include "platform/pixelbound.h"
#include "settings/vars.h"

using imagelist::at;

namespace {
constexpr int kPreviewHeight = 148; // the preview canvas's designed height

QString kilobytes(qint64 bytes)
{
    return QString::number((bytes + 1023) / 1024) + QStringLiteral(" K");
}

// The edit panel's controls that change the selected image.
QList<QWidget*> editors(Main& m)
{
    return {m.DescField, m.SDescField, m.DescField1, m.NewNameField, m.NewNameField1, m.NewNameButton,
            m.NewNameButton1, m.ExpandSDescButton, m.ExpandDescButton2, m.ExpandSDescButton1, m.ToAllButton,
            m.ShortToLongButton, m.LongToShortButton, m.rotate0Button, m.rotate90Button, m.rotate180Button, m.rotate270Button};
}

// The panel's previews decoded aside, and the messages about them: one made
// for an entry shown earlier than the last is dropped.
previewaside::Lane& panelPreviews()
{
    static previewaside::Lane lane;
    return lane;
}

// A still picture that cannot be shown: no preview (nor another image's
// left in its place) and one message naming the file and why. The message
// waits until the event that selected the image is done: a press on a row
// makes it current before it selects it, and a message box in between takes
// the list's focus while the old row still looks selected. It is dropped
// when another image is shown first.
void cannotShow(Main& m, const FolderItem& file, const QString& why = QString())
{
    m.PCanvas->setBackdrop(QImage());
    vars.holdpic = QImage();
    QString message = why.isEmpty() ? picture::overPixelBound(file.Name(), file.path()) : QString();
    if (message.isEmpty())
        message = QStringLiteral("The image ") + file.Name() + QStringLiteral(" could not be read as a picture")
                  + (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QLatin1Char('.');
    const int turn = panelPreviews().turn();
    const QPointer<Main> window(&m);
    QMetaObject::invokeMethod(
        &m,
        [window, turn, message] {
            if (window && panelPreviews().at(turn))
                fw::Dialogs::get().message(message);
        },
        Qt::QueuedConnection);
}

// The panel takes entry i's own words, turn and place before anything is read
// from its file: whatever happens to the picture, the panel belongs to the
// entry it shows, and a later commit stores nothing of another entry's.
void showRecord(Main& m, int i, const FolderItem& file)
{
    imagelist::setAreaText(m.DescField, at(albumModel.desc, i));
    m.SDescField->setText(at(albumModel.sdesc, i));
    imagelist::setAreaText(m.DescField1, albumModel.desc[i]);
    // A long name is shown from its start: setText leaves the cursor, and
    // with it the view, at its end.
    for (QLineEdit* name : {m.NewNameField, m.NewNameField1}) {
        name->setText(at(albumModel.contents, i));
        name->setCursorPosition(0);
    }
    imagelist::showRotationCode(m, at(vars.rotation, i));
    // The album keeps colon paths; the user is shown the path they know.
    m.PathText->setText(file.isNull() ? QString() : QDir::toNativeSeparators(file.path()));
    m.PathText1->setText(m.PathText->text());
    // The file's facts follow once the file is found.
    for (QLabel* l : {m.HeightText, m.HeightText1, m.WidthText, m.WidthText1, m.LengthText, m.LengthText1})
        l->clear();
    m.TotalAlbumPictureText->setText(QString::number(albumModel.contents.size()) + QStringLiteral(" Pictures or Movies"));
}

// The preview of entry `index` decoded on a worker and shown when it is done,
// if that entry is still the one shown.
void previewAside(Main& main, const QString& path, const imagelist::PreviewPlan& plan, int index)
{
    const QPointer<Main> window(&main);
    const bool anyFormat = appState.quick != 0;
    panelPreviews().start(
        &main,
        [path, plan, anyFormat](const std::atomic<bool>& stop) {
            const QImage pic = previewaside::read(path, plan.drawn, anyFormat, stop);
            return pic.isNull() || stop.load() ? QImage() : imagelist::makePreview(pic, plan, path);
        },
        [window, index, path](const QImage& preview) {
            // Shown only while the entry it was made for is still the one shown.
            if (!window || albumModel.lb != index)
                return;
            if (preview.isNull()) {
                cannotShow(*window, FolderItem(path));
                return;
            }
            fw::guardMessage(QStringLiteral("An error occured GetInfo"), [&] {
                window->PCanvas->resize(preview.size());
                window->PCanvas->setBackdrop(preview);
                vars.holdpic = preview;
                window->setrotation2(index);
            });
        });
}

// Rotation is offered for still pictures only.
void showRotation(Main& m, bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(m.StaticImageRotationText), static_cast<QWidget*>(m.rotate0Button),
                       static_cast<QWidget*>(m.rotate90Button), static_cast<QWidget*>(m.rotate180Button),
                       static_cast<QWidget*>(m.rotate270Button)})
        w->setVisible(shown);
}
} // namespace

void Main::showEmptyAlbum()
{
    PCanvas->setBackdrop(QImage());
    PCanvas->show();
    PreviewMovieButton->hide();
    showRotation(*this, true);
    DescField->clear();
    DescField1->clear();
    SDescField->clear();
    NewNameField->clear();
    NewNameField1->clear();
    for (QLabel* l : {HeightText, HeightText1, WidthText, WidthText1, PathText, PathText1, LengthText, LengthText1})
        l->clear();
    TotalAlbumPictureText->setText(QStringLiteral("0 Pictures or Movies"));
    vars.holdpic = QImage();
    CanvasIn->setBackdrop(QImage());
    for (QWidget* w : editors(*this))
        w->setEnabled(false);
}

void Main::GetInfo()
{
    if (albumModel.contents.isEmpty() || OrderBox->Cell(0, 0).isEmpty())
        return;
    for (QWidget* w : editors(*this))
        w->setEnabled(true);
    fw::guardMessage(QStringLiteral("An error occured GetInfo"), [this] {
        const int t = std::min(fw::intAtStart(vars.ThumbField), kPreviewHeight);
        const int i = albumModel.lb;
        FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(at(albumModel.paths, i));
        // A preview still on its way belongs to the entry shown until now.
        panelPreviews().moveOn();
        showRecord(*this, i, file);
        DescField->setFocus();
        if (!GetInfoCheckPath(file, i)) {
            // Not found: no picture of another entry stays in its place.
            PCanvas->setBackdrop(QImage());
            PCanvas->show();
            PreviewMovieButton->hide();
            showRotation(*this, true);
            vars.holdpic = QImage();
            return;
        }
        PathText->setText(QDir::toNativeSeparators(file.path()));
        PathText1->setText(PathText->text());
        // A pipe or device would keep the window waiting in its open.
        if (const QString why = fileread::refusal(file.path()); !why.isEmpty()) {
            PCanvas->show();
            PreviewMovieButton->hide();
            showRotation(*this, true);
            cannotShow(*this, file, why);
            return;
        }
        LengthText->setText(kilobytes(file.Length()));
        LengthText1->setText(LengthText->text());
        if (IsaMovie(file)) {
            PreviewMovieButton->show();
            PreviewMovieButton->raise();
            showRotation(*this, false);
            PCanvas->hide();
            for (QLabel* l : {HeightText, HeightText1, WidthText, WidthText1})
                l->setText(QStringLiteral(" "));
            return;
        }
        PCanvas->show();
        PreviewMovieButton->hide();
        showRotation(*this, true);
        // The size comes from the file's header; the picture is decoded
        // only as large as the preview needs.
        QSize size = picture::headerSize(file.path());
        QImage pic;
        if (!size.isValid()) {
            pic = imagelist::readPicture(file.path());
            size = pic.size();
        }
        // A file that is no picture has no size to show (a null picture's is 0 x 0).
        if (!size.isEmpty()) {
            HeightText->setText(QString::number(size.height()) + QStringLiteral(" pixels"));
            HeightText1->setText(HeightText->text());
            WidthText->setText(QString::number(size.width()) + QStringLiteral(" pixels"));
            WidthText1->setText(WidthText->text());
        }
        const imagelist::PreviewPlan plan = imagelist::previewPlan(size.width(), size.height(), t, vars.ThumbBox);
        if (pic.isNull() && !plan.canvas.isEmpty() && previewaside::decodedAside(file.path(), size)) {
            // A blank preview until the worker's decode arrives.
            QImage blank(plan.canvas, QImage::Format_ARGB32);
            blank.fill(Qt::white);
            PCanvas->resize(blank.size());
            PCanvas->setBackdrop(blank);
            vars.holdpic = QImage();
            previewAside(*this, file.path(), plan, i);
            return;
        }
        if (pic.isNull() && !plan.canvas.isEmpty())
            pic = imagelist::readPicture(file.path(), plan.drawn);
        if (pic.isNull() || plan.canvas.isEmpty()) {
            cannotShow(*this, file);
            return;
        }
        const QImage preview = imagelist::makePreview(pic, plan, file.path());
        PCanvas->resize(preview.size());
        PCanvas->setBackdrop(preview);
        vars.holdpic = preview;
        setrotation2(i);
    });
}

bool Main::GetInfoCheckPath(FolderItem& file, int index)
{
    if (!file.isNull() && file.Exists())
        return true;
    const QString name = at(albumModel.contents, index);
    // A moved image is looked for under its source file's own name first (an
    // image converted on output has another output name), then under its
    // output name.
    QStringList names;
    const QString sourceName = at(albumModel.paths, index).section(QLatin1Char(':'), -1);
    if (!sourceName.isEmpty())
        names << sourceName;
    if (!names.contains(name))
        names << name;
    auto relocate = [&](const FolderItem& found) {
        PathForLastMissingImage = Vars::GetFullPath(found.Parent());
        albumModel.paths[index] = Vars::GetFullPath(found);
        OrderBox->setCell(index, 2, albumModel.paths[index]);
        file = found;
    };
    auto findIn = [&](const FolderItem& folder) {
        for (const QString& n : names) {
            const FolderItem child = folder.Child(n);
            if (child.Exists() && !child.Directory()) {
                relocate(child);
                return true;
            }
        }
        return false;
    };
    FolderItem remembered;
    if (!PathForLastMissingImage.isEmpty()) {
        remembered = GetFolderItemModule::GetFolderItemFromAbsolutePath(PathForLastMissingImage);
        if (!remembered.isNull() && findIn(remembered))
            return true;
    }
    // The name in the title bar; the request to choose inside the dialog.
    const QString unable = QStringLiteral("Unable to find image ") + name;
    const QString chosen = fw::Dialogs::get().selectFolder(
        unable, remembered.isNull() ? QString() : remembered.path(),
        unable + QStringLiteral(": please select the folder where the image is located"), QStringLiteral("Select"));
    if (chosen.isEmpty())
        return false;
    return findIn(FolderItem(chosen));
}

void Main::PreviewMovieButton_Action()
{
    fw::guardMessage(QStringLiteral("Error opening movie"), [this] {
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths.value(albumModel.lb));
        if (file.isNull() || !file.Exists())
            return;
        if (!MovPreview::openMovie(file.path()))
            fw::Dialogs::get().message(QStringLiteral("Error opening movie"));
    });
}
