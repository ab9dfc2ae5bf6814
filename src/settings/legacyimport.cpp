// Older album formats (the version-2 value list and the version-1 layout and
// image list) and Restore Defaults.
#include <QFile>

#include "settings/legacyimport.h"

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/fileread.h"
#include "framework/numbers.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/albumread.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/builtintexts.h"
#include "settings/plainnames.h"
#include "settings/settingstable.h"
#include "settings/textcodec.h"
#include "settings/vars.h"
#include "platform/filetypes.h"

namespace {

const QString kTerminator = QStringLiteral("%^!");
const QString kFieldEnd = QStringLiteral(",:;:,");
const QString kRecordEnd = QStringLiteral("###");

QString readText(const FolderItem& file)
{
    QFile in;
    QString why;
    if (!fileread::open(in, file.path(), &why))
        throw fw::Failure(why.toStdString());
    return albumdoc::decodeAlbumText(in.readAll());
}

// The text before the next field separator; the text after it remains.
QString takeField(QString& rest)
{
    const qsizetype at = rest.indexOf(kFieldEnd);
    if (at < 0)
        return {};
    const QString field = rest.left(at);
    rest.remove(0, at + kFieldEnd.size());
    return field;
}

enum class Conv { Skip, Text, Bool, Int };

struct V2Position {
    Conv conv;
    void* (*target)();
};

#define VT(member, conv) {Conv::conv, []() -> void* { return &vars.member; }}
#define MT(member, conv) {Conv::conv, []() -> void* { return &albumModel.member; }}
#define SKIP {Conv::Skip, nullptr}

// Positions 1 to 105 of the version-2 value list. Positions with an effect
// beyond storing (1, 63-65, 94, 95) are handled in LoadprefsCreate.
const V2Position kV2Table[106] = {
    SKIP,                                                                           // 0 heading
    SKIP,                                                                           // 1 output folder
    VT(RB, Bool), VT(RI, Bool), VT(RU, Bool), VT(RFr, Text), VT(Ra, Text), VT(Rft, Text), VT(Rs, Text),
    VT(HB, Bool), VT(HI, Bool), VT(HU, Bool), VT(Hfr, Text), VT(Ha, Text), VT(HFT, Text), VT(Hs, Text),
    VT(FB, Bool), VT(FI, Bool), VT(FU, Bool), VT(FFr, Text), VT(Fa, Text), VT(FFt, Text), VT(FS, Text),
    VT(RowPop, Int), VT(ImgBdrPop, Int), VT(TmbBdrPop, Int), VT(TbBdrPop, Int), // 23-26
    SKIP,                                                                       // 27
    VT(TmbAlnPop, Int), VT(ThumbField, Text), VT(titleField, Text), VT(BGColor, Text), // 28-31
    VT(TextPrefColor, Text), VT(CustomPathField, Text), VT(CustomBox, Bool), VT(NavPop, Int), // 32-35
    VT(LogoPop, Int), VT(HeaderField, Text), VT(FooterField, Text), VT(ThumbBox, Bool), // 36-39
    VT(BasicBox, Bool), VT(BGIMagePath, Text), VT(LinkColor, Text), VT(VlinkColor, Text), // 40-43
    VT(ALinkColor, Text), VT(KeywordsField, Text), VT(DescriptionField, Text), VT(FileName, Bool), // 44-47
    VT(FileSize, Bool), VT(FileCRDate, Bool), VT(FileType1, Bool), VT(FileCustom, Text), // 48-51
    VT(FileWH, Bool), VT(FileNone, Bool), MT(FileAddons, Text), VT(FileSave, Bool), // 52-55
    VT(FileCopy, Bool), MT(FileIndexName, Text), MT(FileMaxIndex, Text), VT(DescShowPop, Int), // 56-59
    VT(NavBorderPop, Int), MT(spanningArea, Int), MT(PNLinks, Int),                // 60-62
    MT(CustomLeftArrow, Text), VT(CustomUpArrow, Text), MT(CustomRightArrow, Text), // 63-65
    MT(CustomRightWidth, Int), MT(CustomUpWidth, Int), MT(CustomLeftWidth, Int),   // 66-68
    MT(CustomRightHeight, Int), MT(CustomUpHeight, Int), MT(CustomLeftHeight, Int), // 69-71
    VT(RadioBasic, Bool), VT(RadioHorz, Bool), VT(RadioVert, Bool), VT(FBorderBox, Bool), // 72-75
    VT(FMaxBox, Bool), SKIP, VT(FLeftField, Text), VT(FBottomField, Text),          // 76-79
    VT(FScrollPop, Int), MT(FMaxWidth, Int), MT(FMaxHeight, Int), VT(arrowPop, Int), // 80-83
    VT(ImgHeightBox, Bool), VT(ImgHeightField, Text), SKIP, VT(TitleImgBox, Bool),   // 84-87
    VT(indextype1, Text), VT(indexcreator, Text), VT(SaveAsBox, Bool), VT(filesuffix, Text), // 88-91
    VT(stdHeight, Int), VT(stdwidth, Int),                                          // 92-93
    SKIP,                                                                           // 94 list version
    VT(AlbumName, Text), VT(JSPop, Int), VT(JSPopHeight, Text), VT(JSPopWidth, Text), // 95-98
    VT(JSRightClickMsg, Text), VT(AlbumFilePath, Text), VT(imageQuality, Int),       // 99-101
    VT(QTMovieType, Int), VT(metacreator, Bool), VT(metaISO, Bool), VT(metaOnly, Bool), // 102-105
};
#undef VT
#undef MT
#undef SKIP

void store(const V2Position& p, const QString& value)
{
    switch (p.conv) {
    case Conv::Skip: break;
    case Conv::Text: *static_cast<QString*>(p.target()) = albumdoc::boundedText(p.target(), value); break;
    case Conv::Bool: *static_cast<bool*>(p.target()) = Vars::StringtoBool(value); break;
    case Conv::Int: *static_cast<int*>(p.target()) = albumdoc::boundedInt(p.target(), value); break;
    }
}

// The old value list keeps other things where quality and movie type now
// stand; a value no build could use falls back to the factory value.
void mendOutOfRangeValues()
{
    const Vars factory{};
    if (vars.imageQuality < 1 || vars.imageQuality > 100)
        vars.imageQuality = factory.imageQuality;
    if (vars.QTMovieType < 0 || vars.QTMovieType > 2)
        vars.QTMovieType = factory.QTMovieType;
    Vars::followImageQuality();
    Vars::followTableBorder();
}

// The names of the album's pages name files: an old value list gets the same
// checks as an album document (a plain file name, a page suffix), and a name
// that fails them gives way to the factory name, so the album reads the same
// once saved and opened again.
void mendPageNames()
{
    AlbumModel& m = albumModel;
    if (m.FileIndexName.trimmed().isEmpty() || !plainnames::isPlainName(m.FileIndexName))
        m.FileIndexName = QStringLiteral("index");
    vars.filesuffix = plainnames::pageSuffix(vars.filesuffix);
    if (vars.filesuffix.isEmpty())
        vars.filesuffix = Vars{}.filesuffix;
}

// An older list's rotation code; a record without one (empty, or text that
// is no code) starts as any newly added image does.
QString rotationOf(const QString& stored, const QString& colonPath)
{
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    if (codes.contains(stored.trimmed()))
        return stored.trimmed();
    AlbumView* view = albumView();
    const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    return view && !file.isNull() ? view->firstRotation(file) : QStringLiteral("0");
}

void showImageList(int selected)
{
    albumModel.lb = selected;
    if (AlbumView* view = albumView())
        view->showImageList();
}

// Imported settings make a new album: it has no file of its own until Save As
// gives it one, whatever name and place the old files carry, so the next Save
// cannot write over the imported file or a file the old values name.
void untitledAfterImport()
{
    vars.AlbumName = QStringLiteral("untitled");
    vars.AlbumFilePath.clear();
    // Another album: the folders the one before was built into are not its own.
    albumModel.AlbumToken = newAlbumToken();
    if (AlbumView* view = albumView())
        view->showAlbumName(vars.AlbumName);
}

} // namespace

namespace legacy {

// The placeholder entry the image arrays are created with is no image.
bool holdsNoImage(const AlbumModel& m)
{
    return m.contents.isEmpty()
        || (m.contents.size() == 1 && m.contents[0].isEmpty() && m.paths.value(0).isEmpty());
}


int paddingLevel(int highestIndex)
{
    if (highestIndex <= 94)
        return 1;
    if (highestIndex <= 99)
        return 2;
    if (highestIndex == 100)
        return 3;
    if (highestIndex <= 102)
        return 4;
    if (highestIndex <= 105)
        return 5;
    return 0;
}

void SetDefaultNewprefs(int level)
{
    fw::guardMessage(QStringLiteral("Pellivo encountered an error in the application class SetDefaultNewprefs1"), [&] {
        QStringList& p = appState.prefs1;
        if (level < 2)
            p << "2" << "untitled" << "0" << "600" << "800";
        if (level < 3)
            p << "This function is disabled";
        if (level < 4)
            p << QString();
        if (level < 5)
            p << "0" << "1023";
        if (level < 6)
            p << "false" << "false" << "false";
    });
}

bool LoadprefsCreate()
{
    const bool applied = fw::guardMessage(QStringLiteral("Pellivo encountered an error in the application class Load prefs1 Create module"), [&] {
        AlbumView* view = albumView();
        for (int i = 1; i <= 105; ++i) {
            if (i >= appState.prefs1.size())
                throw fw::Failure("The value list ends early.");
            const QString& value = appState.prefs1[i];
            if (i == 1) {
                albumModel.OutField = value;
                if (!value.isEmpty() && value != QLatin1String(" ") && view)
                    view->showOutputFolder();
                continue;
            }
            if (i == 94) {
                appState.PrefVers = value;
                continue;
            }
            store(kV2Table[i], value);
            if (i >= 63 && i <= 65 && !value.isEmpty()) {
                const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(value);
                if (file.isNull())
                    throw fw::Failure("A custom arrow path names no file.");
                if (view)
                    view->showCustomArrow(i - 63, file.Exists() ? picture::read(file.path()) : QImage());
            }
            if (i == 95) {
                if (vars.AlbumName.isEmpty() || vars.AlbumName == QLatin1String(" "))
                    vars.AlbumName = QStringLiteral("untitled");
                if (view)
                    view->showAlbumName(vars.AlbumName);
            }
        }
    });
    mendOutOfRangeValues();
    mendPageNames();
    return applied;
}

bool LoadPicList(const QString& text)
{
    bool complete = false;
    const bool ok = fw::guardMessage(QStringLiteral("Pellivo encountered an error in the application class Load Pic List module"), [&] {
        QString rest = text.trimmed();
        AlbumModel& m = albumModel;
        if (legacy::holdsNoImage(m))
            Vars::ArraysRedim();
        appState.Tempfolders.clear();
        while (rest.contains(kRecordEnd)) {
            const QString name = takeField(rest);
            const QString desc = takeField(rest);
            const QString path = takeField(rest);
            const QString options = takeField(rest);
            const QString rotation = takeField(rest);
            // A record without name and path (the default configuration
            // holds one) names no image and is not looked for.
            if (!(name.isEmpty() && path.isEmpty())) {
                const QString found = albumdoc::LoadPicListCheck(name, path);
                if (found == QLatin1String("BAD")) {
                    fw::Dialogs::get().message(QStringLiteral("Load aborted by user"));
                    return;
                }
                Vars::ArrayAppend({name, desc, QString(), found, options, rotationOf(rotation, found)});
            }
            const qsizetype end = rest.indexOf(kRecordEnd);
            rest = end < 0 ? QString() : rest.mid(end + kRecordEnd.size());
            if (rest.isEmpty()) {
                if (!m.contents.isEmpty() && albumView())
                    albumView()->showImagesTick();
                break;
            }
        }
        // The list is shown below; the album has changed.
        m.ModifiedMBS = true;
        showImageList(int(m.contents.size()) - 1);
        complete = true;
    });
    return ok && complete;
}

bool importVersion2(const QString& startAt)
{
    bool complete = false;
    const bool ok = fw::guardMessage(QStringLiteral("Pellivo encountered an error in the application class LoadPrefs As module"), [&] {
        appState.prefs1.clear();
        const QString chosen = fw::Dialogs::get().openFile(QString(), FileTypes::anyFileFilter(), startAt);
        if (chosen.isEmpty() || !FolderItem(chosen).Exists())
            return;
        complete = true;
        const FolderItem file(chosen);
        QString rest = readText(file);
        const bool hasList = rest.contains(QStringLiteral("Image List Start"), Qt::CaseInsensitive);
        for (;;) {
            const qsizetype at = rest.indexOf(kTerminator);
            if (at < 0)
                break;
            appState.prefs1.append(rest.left(at));
            rest.remove(0, at + kTerminator.size());
            if (!hasList)
                break;
        }
        if (const int level = legacy::paddingLevel(int(appState.prefs1.size()) - 1))
            legacy::SetDefaultNewprefs(level);
        // Settings applied half-way are no album: the caller puts back the
        // album as it was.
        if (!legacy::LoadprefsCreate()) {
            complete = false;
            return;
        }
        albumModel.ModifiedMBS = true;
        rest = rest.trimmed();
        if (!rest.isEmpty() && !legacy::LoadPicList(rest))
            complete = false;
        untitledAfterImport();
    });
    return ok && complete;
}

} // namespace legacy

namespace albumdoc {

void LoadPrefsAs(const QString& startAt)
{
    // An import that does not complete leaves the album as it was.
    AlbumRead read;
    if (legacy::importVersion2(startAt))
        read.commit();
}

void createPrefs()
{
    fw::guardMessage(QStringLiteral("Pellivo encountered an error in the application class Create Prefs module"), [&] {
        if (prefs::appStoreFolder.isNull() || !prefs::appStoreFolder.Directory())
            throw fw::Failure("No support folder.");
        const filewriter::Result written = filewriter::write(
            prefs::appStoreFolder.Child(QStringLiteral("PellivoPrefs")).path(),
            (builtin::DefaultConfig() + appState.KCr).toUtf8());
        if (!written)
            throw fw::Failure(written.error.toStdString());
    });
}

void LoadPrefsasV1()
{
    try {
        appState.prefs1.clear();
        const QString chosen = fw::Dialogs::get().openFile(QString(), FileTypes::dialogFilter(QStringLiteral("text/plain")));
        if (!chosen.isEmpty() && FolderItem(chosen).Exists()) {
            QString rest = readText(FolderItem(chosen));
            for (;;) {
                const qsizetype at = rest.indexOf(kTerminator);
                if (at < 0)
                    break;
                appState.prefs1.append(rest.left(at));
                rest.remove(0, at + kTerminator.size());
            }
            QStringList& prefs1 = appState.prefs1;
            prefs1.append(prefs1.isEmpty() ? QString() : prefs1.last());
            if (prefs1.size() <= 95)
                legacy::SetDefaultNewprefs(1);
            legacy::LoadprefsCreate();
            albumModel.ModifiedMBS = true;
            untitledAfterImport();
        }
    } catch (...) {
        // The layout import ends quietly; what was applied stays.
    }
}

void LoadPicListv1()
{
    const QString chosen = fw::Dialogs::get().openFile(QString(), FileTypes::dialogFilter(QStringLiteral("text/plain")));
    if (chosen.isEmpty())
        return; // the user changed their mind
    if (!FolderItem(chosen).Exists()) {
        fw::Dialogs::get().message(QStringLiteral("Error in Loading Picture List"));
        return;
    }
    fw::guardMessage(QStringLiteral("Error in LoadPicsList"), [&] {
        QString rest = readText(FolderItem(chosen));
        AlbumModel& m = albumModel;
        if (legacy::holdsNoImage(m))
            Vars::ArraysRedim();
        while (rest.contains(appState.KCr)) {
            QString f[5];
            for (QString& field : f)
                field = takeField(rest);
            if (!(f[0].isEmpty() && f[2].isEmpty())) {
                Vars::ArrayAppend({f[0], f[1], QString(), f[2], f[3], rotationOf(f[4], f[2])});
            }
            rest.remove(0, rest.indexOf(appState.KCr) + 1);
        }
        albumModel.ModifiedMBS = true;
        showImageList(int(m.contents.size()) - 1);
    });
}

} // namespace albumdoc
