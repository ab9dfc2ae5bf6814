// Album documents: Save Album / Save Album As, Open Album and the read of one
// document with its element dispatcher. The writer is albumwriter.cpp, the
// relocation of missing images relocation.cpp, the arrow sets arrowsets.cpp.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include "settings/albumdocument.h"
#include "settings/customlogo.h"

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/fileread.h"
#include "platform/picture.h"
#include "platform/pixelbound.h"
#include "settings/albummodel.h"
#include "settings/albumread.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/doccursor.h"
#include "settings/documentshape.h"
#include "settings/legacyimport.h"
#include "settings/plainnames.h"
#include "settings/settingstable.h"
#include "settings/textcodec.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "platform/filetypes.h"

namespace {

const QString kAlbumFilter = FileTypes::dialogFilter(QStringLiteral("PreferenceFile"));

// The folder the last album dialog of this session ended in.
QString lastAlbumFolder;

// Where Open and Save As start: the folder last used, else the open album's
// folder, else the user's Pictures folder.
QString albumDialogFolder()
{
    if (!lastAlbumFolder.isEmpty() && QFileInfo(lastAlbumFolder).isDir())
        return lastAlbumFolder;
    const FolderItem album = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.AlbumFilePath);
    if (!vars.AlbumFilePath.isEmpty() && !album.isNull() && QFileInfo(album.path()).dir().exists())
        return QFileInfo(album.path()).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// The file Save As writes: the chosen name with ".alf" added when it has no
// extension, or empty when that name is taken and the user keeps it.
QString albumSaveTarget(const QString& chosen)
{
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QString target = chosen + QStringLiteral(".alf");
    if (QFileInfo::exists(target)) {
        const QString replace = QStringLiteral("Replace");
        if (fw::Dialogs::get().confirm(QStringLiteral("\"") + QFileInfo(target).fileName()
                                           + QStringLiteral("\" already exists. Do you want to replace it?"),
                                       QString(), {replace, QStringLiteral("Cancel")}, 1)
            != replace)
            return {};
    }
    return target;
}

} // namespace

namespace albumdoc {

SaveAsResult PrefsSaveAllXML()
{
    bool wrote = false;
    const bool ok = fw::guard(QStringLiteral("SavePref Prefs"), [&] {
        const QString picked = fw::Dialogs::get().saveFile(
            QStringLiteral("Save your Web Album"), QDir(albumDialogFolder()).filePath(QStringLiteral("SavedAlbum.alf")),
            kAlbumFilter);
        if (picked.isEmpty())
            return;
        lastAlbumFolder = QFileInfo(picked).absolutePath();
        const QString chosen = albumSaveTarget(picked);
        if (chosen.isEmpty())
            return;
        const FolderItem file(chosen);
        // The document carries its own name and place; a failed write puts
        // back the ones it had.
        const QString oldName = vars.AlbumName, oldPath = vars.AlbumFilePath;
        vars.AlbumName = file.Name();
        vars.AlbumFilePath = Vars::GetFullPath(file);
        try {
            writeAlbumDocument(file);
        } catch (...) {
            vars.AlbumName = oldName;
            vars.AlbumFilePath = oldPath;
            throw;
        }
        if (AlbumView* view = albumView())
            view->showAlbumName(vars.AlbumName);
        markSaved();
        wrote = true;
    });
    return !ok ? SaveAsResult::Failed : wrote ? SaveAsResult::Written : SaveAsResult::Cancelled;
}

bool PrefsSaveAllXML1()
{
    bool wrote = false;
    fw::guard(QStringLiteral("PrefsSaveAllXML"), [&] {
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.AlbumFilePath);
        if (file.isNull() || !file.Exists()) {
            // Save As clears the unsaved-changes mark only when it wrote.
            wrote = PrefsSaveAllXML() == SaveAsResult::Written;
            return;
        }
        writeAlbumDocument(file);
        markSaved();
        wrote = true;
    });
    return wrote;
}

bool SaveAlbum()
{
    if (vars.AlbumName.isEmpty() || vars.AlbumFilePath.isEmpty()
        || vars.AlbumName.compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0)
        return PrefsSaveAllXML() == SaveAsResult::Written;
    return PrefsSaveAllXML1();
}

QString unsavedChangesQuestion(Before before)
{
    return before == Before::Opening
        ? QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before opening another album?")
        : QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before quitting?");
}

std::function<UnsavedChoice(const QString& question)>& unsavedChangesAsker()
{
    static std::function<UnsavedChoice(const QString&)> asker;
    return asker;
}

SaveAnswer askToSaveChanges(Before before)
{
    if (!unsavedChanges())
        return SaveAnswer::NotAsked;
    UnsavedChoice choice = UnsavedChoice::Closed;
    if (unsavedChangesAsker()) {
        choice = unsavedChangesAsker()(unsavedChangesQuestion(before));
    } else {
        const QString answer = fw::Dialogs::get().confirm(unsavedChangesQuestion(before), QString(),
                                                          {QStringLiteral("Save"), QStringLiteral("Don't Save")}, -1);
        choice = answer == QLatin1String("Save")         ? UnsavedChoice::Save
            : answer == QLatin1String("Don't Save") ? UnsavedChoice::DontSave
                                                    : UnsavedChoice::Closed;
    }
    // A question closed unanswered is no leave to throw the album away; nor
    // is a Save that wrote nothing (its dialog cancelled, its write failed,
    // which it has said).
    if (choice == UnsavedChoice::Closed || (choice == UnsavedChoice::Save && !SaveAlbum()))
        return SaveAnswer::Stop;
    return SaveAnswer::GoOn;
}

void PrefsLoadAllXML()
{
    fw::guard(QStringLiteral("PrefsLoadAllXML"), [&] {
        const QString chosen = fw::Dialogs::get().openFile(QString(), kAlbumFilter, albumDialogFolder());
        if (!chosen.isEmpty())
            lastAlbumFolder = QFileInfo(chosen).absolutePath();
        if (!chosen.isEmpty() && FolderItem(chosen).Exists())
            PrefsLoadAllXML1(FolderItem(chosen));
        LoadArrows();
    });
}

bool PrefsLoadAllXML1(const FolderItem& file)
{
    bool opened = false;
    fw::guard(QStringLiteral("PrefsLoadAllXML1"), [&] {
        // What the file is, is decided before anything of the open album
        // changes: a file that is no album leaves album, path and mark alone.
        // Only a plain file is opened: a folder cannot be read, and a pipe or
        // a device could keep the program waiting for ever.
        // A file that cannot be read is named with the reason, once.
        const auto notOpened = [](const QString& why) {
            fw::Dialogs::get().message(QStringLiteral("The album was not opened: ") + why + QLatin1Char('.'));
        };
        const QFileInfo kind(file.path());
        if (kind.isDir()) {
            fw::Dialogs::get().message(QStringLiteral("\"") + file.Name()
                                       + QStringLiteral("\" is a folder, not an album of Pellivo Web Albums, so it was not opened."));
            return;
        }
        if (const QString why = fileread::refusal(file.path()); !why.isEmpty()) {
            notOpened(why);
            return;
        }
        QFile in;
        QString why;
        if (!fileread::open(in, file.path(), &why)) {
            notOpened(why);
            return;
        }
        // A read that fails half-way would pass for an album cut short.
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            notOpened(QStringLiteral("Could not read %1: %2").arg(file.path(), in.errorString()));
            return;
        }
        const QString text = albumdoc::decodeAlbumText(bytes);
        in.close();

        if (!isVersion2Album(text) && !isAlbumDocument(text)) {
            fw::Dialogs::get().message(QStringLiteral("\"") + file.Name()
                                       + QStringLiteral("\" is not an album of Pellivo Web Albums, so it was not opened."));
            return;
        }
        // An album cut short would open as a mix of what it still holds and
        // the album open now, and the next Save would write that mix.
        if (!isVersion2Album(text) && endsInsideElement(text)) {
            fw::Dialogs::get().message(QStringLiteral("\"") + file.Name()
                                       + QStringLiteral("\" is incomplete: the album file ends part-way through, so it was not opened."));
            return;
        }
        if (albumdoc::askToSaveChanges(Before::Opening) == SaveAnswer::Stop)
            return;
        // A read that does not complete (a missing picture given up, a
        // failure) leaves the open album exactly as it was.
        AlbumRead read;
        appState.prefs1.clear();
        Vars::ArraysRedim();

        if (isVersion2Album(text)) {
            fw::Dialogs::get().message(
                QStringLiteral("The selected album file appears to be from a version of Pellivo prior to ")
                + QStringLiteral("version 2.4. Please select the album file again and it will load the album. When ")
                + QStringLiteral(" you save the album again it will be updated to the new album file format (XML based) ")
                + QStringLiteral("and you should not see this message again for that album file"));
            if (legacy::importVersion2()) {
                read.commit();
                opened = true;
            }
            return;
        }

        // The album is what its document holds: a setting it does not hold
        // (a document of an older version, one cut between two elements) is
        // the factory one, never that of the album open before.
        applyFactorySettings();
        AlbumModel& m = albumModel;
        albumdoc::Cursor rest(text);
        struct Record {
            const albumdoc::Cursor& cursor;
            ~Record() { albumdoc::setLastReadWork(cursor.work()); }
        } record{rest};
        for (int i = 0;; ++i) {
            const QString prefix = QStringLiteral("Img") + QString::number(i) + QLatin1Char('_');
            // An image record stands where the last one ended: the same tag
            // inside a header or a description is text, not an image.
            rest.trimFront();
            if (rest.find(QLatin1Char('<') + prefix + QStringLiteral("Name>")) != 1)
                break;
            auto field = [&](const char* name) {
                return rest.field(QLatin1Char('<') + prefix + QLatin1String(name) + QLatin1Char('>'),
                                  QStringLiteral("</") + prefix + QLatin1String(name) + QLatin1Char('>'));
            };
            const QString name = field("Name");
            const QString desc = field("Desc");
            const QString options = field("Options");
            const QString path = field("Path");
            const QString rotation = field("Rotation");
            const QString found = LoadPicListCheck(name, path);
            if (found == QLatin1String("BAD")) {
                fw::Dialogs::get().message(QStringLiteral("Load aborted by user"));
                return;
            }
            const QString sOpen = QLatin1Char('<') + prefix + QStringLiteral("sDesc>");
            const QString sdesc = rest.nextTagIs(sOpen) ? field("sDesc") : QString();
            Vars::ArrayAppend({name, desc, sdesc, found, options, rotation});
        }

        for (;;) {
            rest.trimFront();
            if (rest.find(QStringLiteral("<")) == 0)
                break;
            const qsizetype g = rest.find(QStringLiteral(">"));
            const QString key = rest.take(g - 1).mid(1);
            rest.drop(g);
            const QString value = rest.take(rest.find(QStringLiteral("</") + key + QLatin1Char('>')) - 1);
            rest.drop(key.size() + value.size() + 3);
            CreateLoadSettingXML(key, albumdoc::unescapeValue(value));
        }

        // The album's file is the one just read, whatever the document says:
        // the next Save must not write to a place a received file names.
        vars.AlbumFilePath = Vars::GetFullPath(file);
        m.AlbumToken = newAlbumToken();
        if (AlbumView* view = albumView())
            view->showAlbumName(file.Name());
        CreateLoadSettingXMLDefault();

        m.lb = 0;
        if (AlbumView* view = albumView()) {
            if (!m.contents.isEmpty())
                view->showImagesTick();
            view->showImageList();
        }
        markSaved();
        read.commit();
        opened = true;
    });
    return opened;
}

namespace {

QString pictureNotReadText(const QString& what, const QString& why)
{
    return QStringLiteral("The ") + what + QStringLiteral(" picture was not read: ") + why + QLatin1Char('.');
}

QString noPictureText(const FolderItem& file, bool jpegOnly)
{
    return QLatin1Char('"') + file.path()
        + (jpegOnly ? QStringLiteral("\" is not a JPEG picture") : QStringLiteral("\" is not a picture"));
}

} // namespace

QString pictureRefusal(const FolderItem& file, const QString& what, bool jpegOnly)
{
    if (const QString why = fileread::refusal(file.path()); !why.isEmpty())
        return pictureNotReadText(what, why);
    if (const QString over = picture::overPixelBound(file.Name(), file.path()); !over.isEmpty())
        return over;
    if (!picture::declaresPicture(file.path(), jpegOnly))
        return pictureNotReadText(what, noPictureText(file, jpegOnly));
    return {};
}

QImage namedPicture(const FolderItem& file, const QString& what, bool jpegOnly)
{
    if (const QString why = pictureRefusal(file, what, jpegOnly); !why.isEmpty()) {
        fw::Dialogs::get().message(why);
        return {};
    }
    const QImage picture = jpegOnly ? picture::readJpeg(file.path()) : picture::read(file.path());
    if (picture.isNull())
        fw::Dialogs::get().message(pictureNotReadText(what, noPictureText(file, jpegOnly)));
    return picture;
}

QSize namedPictureSize(const FolderItem& file, const QString& what, bool jpegOnly)
{
    if (const QString why = pictureRefusal(file, what, jpegOnly); !why.isEmpty()) {
        fw::Dialogs::get().message(why);
        return {};
    }
    return picture::pictureSize(file.path(), jpegOnly);
}

QSize customLogoSize()
{
    if (vars.Customlogopath.isEmpty())
        return {};
    const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.Customlogopath);
    if (file.isNull() || !fileread::refusal(file.path()).isEmpty() || !picture::declaresPicture(file.path(), true))
        return {};
    return picture::pictureSize(file.path(), true);
}

void CreateLoadSettingXML(const QString& key, const QString& value)
{
    const bool ok = fw::guard(QStringLiteral("CreateSaveSettingXML"), [&] {
        // The keys the reader applies, by their lower-case form.
        static const QHash<QString, const albumdoc::SettingElement*> byKey = [] {
            QHash<QString, const albumdoc::SettingElement*> h;
            for (const albumdoc::SettingElement& e : albumdoc::settingElements())
                if (!e.watermarkCopy && e.form != albumdoc::Form::Version && !h.contains(QString::fromLatin1(e.key).toLower()))
                    h.insert(QString::fromLatin1(e.key).toLower(), &e);
            return h;
        }();
        const albumdoc::SettingElement* match = byKey.value(key.toLower());
        if (!match)
            return;
        albumdoc::storeValue(*match, value);
        auto is = [&](const char* k) { return qstrcmp(match->key, k) == 0; };
        AlbumModel& m = albumModel;
        AlbumView* view = albumView();
        if (is("outField")) {
            if (!value.isEmpty() && view)
                view->showOutputFolder();
        } else if (is("albumName")) {
            if (vars.AlbumName.isEmpty() || vars.AlbumName == QLatin1String(" "))
                vars.AlbumName = QStringLiteral("untitled");
            if (view)
                view->showAlbumName(vars.AlbumName);
        } else if (is("ImageQuality")) {
            Vars::followImageQuality();
        } else if (is("TbBdrPop")) {
            Vars::followTableBorder();
        } else if (is("Customlogopath")) {
            if (!value.isEmpty()) {
                const FolderItem logo = GetFolderItemModule::GetFolderItemFromAbsolutePath(value);
                if (!logo.isNull() && logo.Exists())
                    namedPictureSize(logo, QStringLiteral("logo"), true); // says why a special file is not read
                else
                    vars.Customlogopath.clear();
            }
        } else if (is("arrowPop")) {
            LoadArrows();
        } else if (is("FileIndexName")
                   && (m.FileIndexName.trimmed().isEmpty() || !plainnames::isPlainName(m.FileIndexName))) {
            // A received album must not name a file outside the album's own
            // pages (".bashrc", "../x"), nor leave the start page without a
            // name (an empty one gives the hidden file ".html"): the factory
            // name is used instead.
            m.FileIndexName = QStringLiteral("index");
            fw::Dialogs::get().message(QStringLiteral("The album's index page name can not be used as a file name.")
                                       + appState.KCr + QStringLiteral("The index pages are named \"index\"."));
        } else if (is("filesuffix") && !plainnames::pageSuffix(vars.filesuffix).isEmpty()) {
            // ".HTM" is the offered ".htm" written by another hand.
            vars.filesuffix = plainnames::pageSuffix(vars.filesuffix);
        } else if (is("filesuffix")) {
            vars.filesuffix = QStringLiteral(".html");
            fw::Dialogs::get().message(QStringLiteral("The album's page suffix is not one of .html, .htm, .asp, .php or .shtml.")
                                       + appState.KCr + QStringLiteral("The pages end in \".html\"."));
        }
    });
    if (ok)
        WaterVarsModule::CreateLoadSettingXML(key, value);
}

} // namespace albumdoc
