// Older album formats and Restore Defaults.
#include <QDir>
#include <QFile>

#include "framework/dialogs.h"
#include "printers.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/builtintexts.h"
#include "settings/legacyimport.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/recordingview.h"

namespace {

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, so a missing file compares equal to an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A value list of `count` values (0 .. count-1), each "v<index>" unless set.
QString valueList(int count, const QMap<int, QString>& set = {})
{
    // Each value is followed by "%^!", trailing one included: valueList(2) gives "v0%^!v1%^!". The
    // value list's position is the index, so valueList(93) fills 0 to 92 and the next piece
    // written lands at 93.
    QString t;
    for (int i = 0; i < count; ++i) {
        // positions 63 to 65 name custom arrow pictures: none here
        QString v = (i >= 63 && i <= 65) ? QString() : QStringLiteral("v") + QString::number(i);
        if (i == 29)
            v = QStringLiteral("125"); // thumbnail size, which the info panel uses
        // An entry in set replaces the default at its index, even at 29 and 63 to 65. For example,
        // {{23, "7"}} makes position 23 hold "7", which the imports read as RowPop.
        t += set.value(i, v) + QStringLiteral("%^!");
    }
    return t;
}

// An image record: five fields, each ended by ",:;:,", then "###". record("a.jpg", "A", p) gives
// "a.jpg,:;:,A,:;:,p,:;:,1234,:;:,1,:;:,###".
QString record(const QString& name, const QString& desc, const QString& path, const QString& options = "1234",
               const QString& rotation = "1")
{
    return name + ",:;:," + desc + ",:;:," + path + ",:;:," + options + ",:;:," + rotation + ",:;:,###";
}

// After ArraysRedim, appends one entry to each list that expectInStep checks, so all are one long.
// The imports must keep this "kept.jpg" entry ahead of anything they add.
void oneImageAlbum()
{
    Vars::ArraysRedim();
    AlbumModel& m = albumModel;
    m.contents << "kept.jpg";
    m.desc << "kept";
    m.sdesc << "";
    m.paths << "Disk:kept.jpg";
    m.options << "";
    vars.rotation << "0";
}

// The image lists are parallel: each must have exactly as many entries as contents, or indexing
// one by another's position goes out of range.
void expectInStep()
{
    AlbumModel& m = albumModel;
    for (const QStringList* a : {&m.desc, &m.sdesc, &m.paths, &m.options, &vars.rotation})
        EXPECT_EQ(a->size(), m.contents.size());
}

} // namespace

class LegacyTest : public PellivoTest {
protected:
    // Records the title, list refreshes, selection and output tick that the importers set, so
    // tests can check what the window was told.
    RecordingAlbumView view; // what the importers ask of the window
};

TEST_F(LegacyTest, DefaultConfigurationIsTheGoldenText)
{
    const QString text = builtin::DefaultConfig();
    // The built-in text must match the fixture byte for byte as Latin-1. Splitting on "%^!" gives
    // 107 pieces.
    EXPECT_EQ(text.size(), 740);
    EXPECT_EQ(text.toLatin1(), readAll(fixturePath(QStringLiteral("settings/default_config.txt"))));
    EXPECT_EQ(text.split(QStringLiteral("%^!")).size(), 107);
}

TEST_F(LegacyTest, RestoreDefaultsWritesAndImportsTheDefaultConfiguration)
{
    albumdoc::CreateLoadSettingXMLonOpen();
    QDir().mkpath(tempPath(QStringLiteral("support")));
    // Points the support folder into the temp tree, so createPrefs writes PellivoPrefs there and
    // not into a real profile.
    prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("support")));
    oneImageAlbum();
    vars.CellPad = QStringLiteral("9");
    vars.ftpHost = QStringLiteral("ftp.example.org");
    AlbumModel& m = albumModel;

    albumdoc::createPrefs();
    const QString prefsFile = tempPath(QStringLiteral("support/PellivoPrefs"));
    // The written file is the default text plus one "\r", in Latin-1, and carries no Mac file
    // type.
    EXPECT_EQ(readAll(prefsFile), (builtin::DefaultConfig() + "\r").toLatin1());
    EXPECT_TRUE(FolderItem(prefsFile).MacType().isEmpty());
    // The queued answer stands in for the file chosen in the dialog LoadPrefsAs opens. Without it
    // the import is cancelled, as CancelledImportChangesNothing shows.
    fw::Dialogs::get().queue(prefsFile);
    albumdoc::LoadPrefsAs();

    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    EXPECT_EQ(vars.RowPop, 2);
    EXPECT_EQ(vars.ThumbField, "125");
    EXPECT_EQ(vars.ImgHeightField, "400");
    EXPECT_EQ(vars.BGColor, "FFFFFF");
    EXPECT_EQ(vars.LinkColor, "0000FF");
    EXPECT_EQ(vars.indexcreator, "MSIE");
    EXPECT_EQ(vars.Ra, "None");
    EXPECT_EQ(vars.titleField, "");
    EXPECT_EQ(vars.JSRightClickMsg, "");
    EXPECT_EQ(vars.FLeftField, "20%");
    EXPECT_EQ(vars.FScrollPop, 2);
    EXPECT_FALSE(vars.metaOnly);
    EXPECT_EQ(vars.AlbumName, "untitled");
    EXPECT_EQ(view.title, "untitled");
    EXPECT_EQ(vars.AlbumFilePath, ""); // an imported album has no file until Save As
    EXPECT_EQ(appState.PrefVers, "2");
    EXPECT_EQ(m.FileIndexName, "index");
    EXPECT_EQ(m.FileMaxIndex, "");
    EXPECT_EQ(albumModel.OutField, "");
    // A quality of 0 and a movie type of "false" would break the next build.
    EXPECT_EQ(vars.imageQuality, 60);
    EXPECT_EQ(vars.QTMovieType, 0);
    // Outside the old value list nothing changes.
    EXPECT_EQ(vars.CellPad, "9");
    EXPECT_EQ(vars.ftpHost, "ftp.example.org");
    // The one image of the album is kept; the empty record adds nothing.
    EXPECT_EQ(m.contents, QStringList{"kept.jpg"});
    expectInStep();
}

// One import case: name feeds SCOPED_TRACE, text is written as the old album file, and check runs
// after LoadPrefsAs.
struct V2Case {
    const char* name;
    QString text;
    std::function<void()> check;
};

TEST_F(LegacyTest, Version2Imports)
{
    const QString photos = tempPath(QStringLiteral("Photos"));
    QDir().mkpath(photos);
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        QImage(4, 3, QImage::Format_RGB32).save(photos + "/" + n);
    const QString pa = Vars::GetFullPath(FolderItem(photos + "/a.jpg"));
    const QString pb = Vars::GetFullPath(FolderItem(photos + "/b.jpg"));
    const QString pc = Vars::GetFullPath(FolderItem(photos + "/c.jpg"));
    // The lambda returns the global model by reference, so each check sees the state left by that
    // case's import.
    auto M = []() -> AlbumModel& { return albumModel; };

    const std::vector<V2Case> cases = {
        {"highest index 93 gets the level-1 texts on 94 to 105",
         valueList(93) + "Image List Start%^!" + record("a.jpg", "A", pa) + record("b.jpg", "B", pb),
         [&] {
             // valueList(93) ends at index 92, and "Image List Start" sits at 93. Level-1 padding
             // adds 12 entries: 94 + 12 = 106.
             EXPECT_EQ(appState.prefs1.size(), 106);
             EXPECT_EQ(appState.PrefVers, "2");
             EXPECT_EQ(vars.AlbumName, "untitled");
             EXPECT_EQ(vars.JSPopHeight, "600");
             EXPECT_EQ(vars.JSPopWidth, "800");
             EXPECT_EQ(vars.JSRightClickMsg, "This function is disabled");
             EXPECT_EQ(vars.imageQuality, 60); // 0 mended
             EXPECT_EQ(vars.QTMovieType, 0);   // 1023 mended
             // Position 5 of the value list carries RFr, so its default "v5" shows here.
             EXPECT_EQ(vars.RFr, "v5");
             // the album's one image is kept, the imported ones follow it
             EXPECT_EQ(M().contents, (QStringList{"kept.jpg", "a.jpg", "b.jpg"}));
             EXPECT_EQ(M().desc, (QStringList{"kept", "A", "B"}));
             EXPECT_EQ(M().paths, (QStringList{"Disk:kept.jpg", pa, pb}));
             EXPECT_EQ(M().sdesc, (QStringList{"", "", ""}));
             EXPECT_EQ(M().lb, 2);
             EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
         }},
        {"a line end after ### starts the next name; an empty record is skipped",
         valueList(105) + "Image List Start%^!" + record("", "", "") + record("a.jpg", "A", pa) + "\r" + record("c.jpg", "", pc) + "\r\n",
         [&] {
             // The "\r" after "###" is not dropped: it becomes the first character of the next
             // name. The record of empty fields adds no image.
             EXPECT_EQ(M().contents, (QStringList{"kept.jpg", "a.jpg", "\rc.jpg"}));
             EXPECT_EQ(M().paths[1], pa); // found under its own file name
             EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
         }},
        {"a missing separator takes the later fields from what follows",
         valueList(105) + "Image List Start%^!" + "a.jpg,:;:,A,:;:," + pa + ",:;:,o,:;:,###" + record("b.jpg", "B", pb),
         [&] {
             // Only one image is added after "kept.jpg": with the rotation separator missing, the
             // fields after options are taken from the b.jpg text, which yields no second image.
             EXPECT_EQ(M().contents.size(), 2);
             EXPECT_EQ(M().options[1], "o");
             // what stands where the rotation code should is no code: the
            // image starts as any newly added one (no window here: "0")
            EXPECT_EQ(vars.rotation[1], "0");
         }},
    };
    // Each case resets all state, rebuilds the one-image album and rewrites the same file, so no
    // case sees another's result.
    for (const V2Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        albumdoc::CreateLoadSettingXMLonOpen();
        oneImageAlbum();
        const QString file = tempPath(QStringLiteral("old album"));
        writeAll(file, c.text.toUtf8());
        fw::Dialogs::get().queue(file);
        albumdoc::LoadPrefsAs();
        EXPECT_EQ(vars.AlbumFilePath, ""); // an imported album has no file until Save As
        c.check();
        expectInStep();
    }
}

// An import that fails part-way (the value list ends before its last
// setting, an arrow path names no file, the file cannot be read) shows its
// message and leaves the open album exactly as it was: its images, settings,
// name, file and unsaved mark; Save then writes the same document again.
TEST_F(LegacyTest, FailingVersion2ImportsLeaveTheAlbumAsItWas)
{
    const QString prefsError = "Pellivo encountered an error in the application class Load prefs1 Create module";
    QString noList; // values only, no image list: only value 0 is taken
    // Positions 0 to 93 are written, then "3" lands at index 94. There is no "Image List Start",
    // which case 1 below expects to fail with prefsError.
    for (int i = 0; i <= 93; ++i)
        noList += (i == 29 ? QStringLiteral("125") : (i >= 63 && i <= 65) ? QString() : "v" + QString::number(i)) + "%^!";
    noList += "3%^!";
    struct Case {
        const char* name;
        QString text; // empty: the file is a folder
        QString message;
    };
    const Case cases[] = {
        {"values without an image list", noList, prefsError},
        {"highest index 95: padded to 102, read to 105", valueList(95, {{94, "3"}}) + "Image List Start%^!", prefsError},
        {"a custom arrow path that names no file", valueList(105, {{63, "nowhere"}}) + "Image List Start%^!", prefsError},
        {"a folder in place of the file", QString(),
         "Pellivo encountered an error in the application class LoadPrefs As module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        view.clear();
        albumdoc::CreateLoadSettingXMLonOpen();
        oneImageAlbum();
        // Gives the album an output folder, header, row count and file of its own through a first
        // Save. The saved bytes are the yardstick for the final Save.
        albumModel.OutField = Vars::GetFullPath(FolderItem(tempPath()));
        vars.HeaderField = QStringLiteral("Mine");
        vars.RowPop = 4;
        const QString mine = tempPath(QStringLiteral("Mine.alf"));
        fw::Dialogs::get().queue(mine);
        albumdoc::SaveAlbum();
        const QByteArray saved = readAll(mine);
        ASSERT_FALSE(saved.isEmpty());
        view.clear();
        fw::Dialogs::get().reset();

        const QString file = tempPath(QStringLiteral("old album"));
        // Removes whatever the last case left under this name, an empty folder or a file, before
        // making the one this case needs.
        QDir().rmpath(file);
        QFile::remove(file);
        // An empty text makes a folder under the file's name, so reading it fails in LoadPrefsAs
        // itself and gives that module's message rather than prefsError.
        if (c.text.isEmpty())
            QDir().mkpath(file);
        else
            writeAll(file, c.text.toUtf8());
        fw::Dialogs::get().queue(file);
        albumdoc::LoadPrefsAs();

        ASSERT_FALSE(fw::Dialogs::get().messages().isEmpty());
        EXPECT_EQ(fw::Dialogs::get().messages().first(), c.message);
        EXPECT_EQ(albumModel.contents, QStringList{"kept.jpg"});
        EXPECT_EQ(albumModel.OutField, Vars::GetFullPath(FolderItem(tempPath())));
        EXPECT_EQ(vars.HeaderField, "Mine");
        EXPECT_EQ(vars.RowPop, 4);
        // The album keeps its name and its own file path, not "untitled" with no file as a
        // successful import would leave it.
        EXPECT_EQ(vars.AlbumName, "Mine.alf");
        EXPECT_EQ(vars.AlbumFilePath, Vars::GetFullPath(FolderItem(mine)));
        EXPECT_FALSE(albumdoc::unsavedChanges());
        EXPECT_TRUE(view.title.isEmpty()) << view.title.toStdString(); // the window kept its title
        EXPECT_EQ(view.listsShown, 0);
        EXPECT_FALSE(view.outputTick);
        expectInStep();
        fw::Dialogs::get().reset();
        albumdoc::SaveAlbum(); // to its own file, without asking
        EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
        // The second Save must write the very bytes of the first, so the failed import left no
        // setting or image behind.
        EXPECT_EQ(readAll(mine), saved);
    }
}

TEST_F(LegacyTest, AlbumReaderHandsOldFilesToTheImport)
{
    const QString file = tempPath(QStringLiteral("old.alf"));
    // An old value list handed to the album reader: position 23 holds "7", and RowPop becomes 7
    // only if the reader passed the file on to the import.
    writeAll(file, (valueList(105, {{23, "7"}}) + "Image List Start%^!").toUtf8());
    fw::Dialogs::get().queue(file); // the import asks for the file again
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    ASSERT_FALSE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_TRUE(fw::Dialogs::get().messages().first().startsWith("The selected album file appears to be from a version"));
    EXPECT_EQ(vars.RowPop, 7);
}

// Nothing is queued, so the file dialog is cancelled. prefs1 ends up empty, yet RowPop and the
// message list stay as they were.
TEST_F(LegacyTest, CancelledImportChangesNothing)
{
    appState.prefs1 = {"x", "y"};
    vars.RowPop = 9;
    albumdoc::LoadPrefsAs();
    EXPECT_TRUE(appState.prefs1.isEmpty());
    EXPECT_EQ(vars.RowPop, 9);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(LegacyTest, MacRomanFileImportsWithTheRightLetters)
{
    const QString photos = tempPath(QStringLiteral("Photos"));
    QDir().mkpath(photos);
    writeAll(photos + "/a.jpg", "x");
    QByteArray bytes = valueList(105).toLatin1() + "Image List Start%^!";
    bytes += "a.jpg,:;:,Caf\x8E Z\x9Frich \xA5 \xAE\xBF,:;:," + Vars::GetFullPath(FolderItem(photos + "/a.jpg")).toUtf8()
        + ",:;:,o,:;:,0,:;:,###";
    const QString file = tempPath(QStringLiteral("roman"));
    writeAll(file, bytes);
    fw::Dialogs::get().queue(file);
    albumdoc::LoadPrefsAs();
    EXPECT_EQ(albumModel.desc, QStringList{QString::fromUtf8("Café Zürich • Æø")});
}

TEST_F(LegacyTest, PaddingLevels)
{
    // Maps the highest value index to a padding level: -1 through 94 give 1, 95 to 99 give 2, 100
    // gives 3, 101 and 102 give 4, 103 to 105 give 5, and 106 gives 0.
    const std::pair<int, int> cases[] = {{-1, 1}, {92, 1}, {94, 1}, {95, 2}, {99, 2}, {100, 3},
                                         {101, 4}, {102, 4}, {103, 5}, {105, 5}, {106, 0}};
    for (auto [h, level] : cases)
        EXPECT_EQ(legacy::paddingLevel(h), level) << h;
    // The number of entries each level appends. For example, highest index 100 is level 3, which
    // appends 6.
    const std::pair<int, int> sizes[] = {{1, 12}, {2, 7}, {3, 6}, {4, 5}, {5, 3}};
    for (auto [level, added] : sizes) {
        appState.prefs1.clear();
        legacy::SetDefaultNewprefs(level);
        EXPECT_EQ(appState.prefs1.size(), added) << level;
    }
}

TEST_F(LegacyTest, Version1Layout)
{
    const QString file = tempPath(QStringLiteral("layout.txt"));
    // Indices 0 to 92 only, with a tail that has no separator. Position 37, the header, holds a
    // "\r" that must be kept inside its value.
    writeAll(file, valueList(93, {{37, "two\rlines"}, {23, "4"}}).toUtf8() + "ignored tail");
    fw::Dialogs::get().queue(file);
    albumdoc::LoadPrefsasV1();
    // 94 entries read, plus 12 for level 1. The test expects the added index 93 to equal index 92.
    EXPECT_EQ(appState.prefs1.size(), 94 + 12);
    EXPECT_EQ(appState.prefs1[93], appState.prefs1[92]);
    EXPECT_EQ(vars.HeaderField, "two\rlines");
    EXPECT_EQ(vars.RowPop, 4);
    EXPECT_EQ(appState.PrefVers, "2");
    EXPECT_EQ(vars.AlbumFilePath, ""); // an imported layout makes an untitled album
    EXPECT_EQ(vars.AlbumName, "untitled");

    vars.AlbumFilePath = QStringLiteral("Disk:Mine.alf");
    // With no answer queued, the dialog is cancelled, and the file path and RowPop set above stay.
    albumdoc::LoadPrefsasV1(); // cancelled: nothing changes
    EXPECT_EQ(vars.AlbumFilePath, "Disk:Mine.alf");
    EXPECT_EQ(vars.RowPop, 4);
}

TEST_F(LegacyTest, Version1ImageList)
{
    const QString file = tempPath(QStringLiteral("list.txt"));
    // Four lines: a.jpg with an extra "rest" after its rotation, an all-empty record, b.jpg, and
    // c.jpg with no closing "\r".
    writeAll(file, "a.jpg,:;:,A\rmore,:;:,Disk:gone:a.jpg,:;:,o,:;:,2,:;:,rest\r"
                   ",:;:,,:;:,,:;:,,:;:,,:;:,\r"
                   "b.jpg,:;:,B,:;:,Disk:gone:b.jpg,:;:,,:;:,0,:;:,\r"
                   "c.jpg,:;:,C,:;:,Disk:gone:c.jpg,:;:,,:;:,0,:;:,");
    oneImageAlbum();
    fw::Dialogs::get().queue(file);
    albumdoc::LoadPicListv1();
    AlbumModel& m = albumModel;
    // The empty record adds nothing, and c.jpg, on the unclosed last line, is not added either.
    EXPECT_EQ(m.contents, (QStringList{"kept.jpg", "a.jpg", "b.jpg"}));
    EXPECT_EQ(m.desc[1], "A\rmore");
    EXPECT_EQ(m.paths[1], "Disk:gone:a.jpg"); // taken as it stands
    EXPECT_EQ(vars.rotation[1], "2");
    EXPECT_EQ(m.lb, 2);
    // After the import the list is shown once, with entry 2 selected, the last of the three.
    EXPECT_EQ(view.listsShown, 1);
    EXPECT_EQ(view.selected, 2);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    expectInStep();

    // Cancelling the file choice is no error; a file gone meanwhile is.
    albumdoc::LoadPicListv1();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(m.contents.size(), 3);
    // The queued name was never created, so the read fails and gives the one error message.
    fw::Dialogs::get().queue(tempPath(QStringLiteral("gone.txt")));
    albumdoc::LoadPicListv1();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in Loading Picture List"});
}

// The page names an old value list carries pass the checks an album document's
// do, in both imports: a name that would leave the album's own pages, or a
// suffix no page has, gives way to the factory one.
TEST_F(LegacyTest, OldValueListsNameOnlyPlainPages)
{
    struct Case {
        const char* index;
        const char* suffix;
        const char* wantIndex;
        const char* wantSuffix;
    };
    // The index name is taken from position 57 and the suffix from 91. A name leading out with
    // "..", a dot-led name, or a suffix without its dot gives way to "index" and ".html". A blank
    // index gives way alone.
    const Case cases[] = {
        {"../.bashrc", ".sh", "index", ".html"},
        {".hidden", "html", "index", ".html"},
        {"  ", ".php", "index", ".php"},
        {"gallery", ".htm", "gallery", ".htm"},
    };
    const QString file = tempPath(QStringLiteral("old.txt"));
    for (const Case& c : cases) {
        // Each case runs through both importers, which must apply the same checks.
        for (const bool version1 : {false, true}) {
            SCOPED_TRACE(std::string(c.index) + " " + c.suffix + (version1 ? " version 1" : " version 2"));
            resetPellivoState();
            writeAll(file, (valueList(105, {{57, c.index}, {91, c.suffix}}) + "Image List Start%^!").toUtf8());
            fw::Dialogs::get().queue(file);
            if (version1)
                albumdoc::LoadPrefsasV1();
            else
                albumdoc::LoadPrefsAs();
            EXPECT_EQ(albumModel.FileIndexName, c.wantIndex);
            EXPECT_EQ(vars.filesuffix, c.wantSuffix);
        }
    }
}
