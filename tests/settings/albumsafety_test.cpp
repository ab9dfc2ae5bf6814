// The album document is never lost: a save that cannot be written leaves the
// former file, an Open of a file that is no album changes nothing, and values
// holding their own closing tag come back whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "app/app.h"
#include "framework/dialogs.h"
#include "platform/filewriter.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/fixture.h"
#include "support/recordingview.h"
#include "support/smalldisk.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void addEntry(const QString& name, const QString& desc)
{
    AlbumModel& m = albumModel;
    m.contents << name;
    m.desc << desc;
    m.sdesc << QString();
    m.paths << QString();
    m.options << QStringLiteral("N");
    vars.rotation << QStringLiteral("0");
}

} // namespace

class AlbumSafetyTest : public PellivoTest {
protected:
    RecordingAlbumView view; // what the album asks of the window
};

// Save and Save As onto a full disk (a real tmpfs, or the writer's fault hook
// where none can be mounted): the former album stays byte for byte, a message
// is shown and the unsaved mark stays.
TEST_F(AlbumSafetyTest, SaveOntoAFullDiskKeepsTheFormerAlbum)
{
    for (const bool realDisk : {true, false}) {
        SCOPED_TRACE(realDisk ? "tmpfs" : "fault hook");
        resetPellivoState();
        std::unique_ptr<SmallDisk> disk;
        QString folder = tempPath(realDisk ? QStringLiteral("disk") : QStringLiteral("plain"));
        QDir().mkpath(folder);
        if (realDisk) {
            disk = std::make_unique<SmallDisk>(folder, 64 * 1024);
            if (!disk->mounted()) {
                std::cout << "[  SKIPPED ] tmpfs pass: " << disk->skipReason().toStdString() << "\n";
                continue;
            }
        }
        AlbumModel& m = albumModel;
        Vars::ArraysRedim();
        for (int i = 0; i < 40; ++i)
            addEntry(QStringLiteral("photo%1.jpg").arg(i), QStringLiteral("A description of photo %1").arg(i));
        const QString album = folder + QStringLiteral("/Trip.alf");
        fw::Dialogs::get().queue(album);
        albumdoc::SaveAlbum();
        const QByteArray former = readAll(album);
        ASSERT_GT(former.size(), 9000);
        ASSERT_FALSE(m.ModifiedMBS);

        m.desc[3] = QStringLiteral("changed");
        m.ModifiedMBS = true;
        if (realDisk)
            disk->fill();
        else
            filewriter::setFaultHook([](const QString&) { return true; });
        albumdoc::SaveAlbum();
        EXPECT_EQ(readAll(album), former);
        EXPECT_TRUE(m.ModifiedMBS);
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in PrefsSaveAllXML")});

        // Save As onto the full disk: neither the new file nor the album's
        // new name and place are kept.
        const QString other = folder + QStringLiteral("/Other.alf");
        fw::Dialogs::get().queue(other);
        App._FileSaveAlbumAs_Action();
        EXPECT_FALSE(QFileInfo::exists(other));
        EXPECT_EQ(vars.AlbumFilePath, Vars::GetFullPath(FolderItem(album)));
        EXPECT_EQ(view.title, QStringLiteral("Trip.alf"));
        EXPECT_TRUE(m.ModifiedMBS);
        filewriter::setFaultHook(nullptr);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".Trip")).size(), 0);
        disk.reset();
    }
}

// Save As into a read-only folder: nothing is written there, the album keeps
// its name and its file, so the next Save goes to its own file without
// asking, and the message names the file that could not be written and why.
TEST_F(AlbumSafetyTest, SaveAsIntoAReadOnlyFolderKeepsTheAlbumsName)
{
    const QString folder = tempPath(QStringLiteral("readonly"));
    SmallDisk disk(folder, 64 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    Vars::ArraysRedim();
    addEntry(QStringLiteral("kept.jpg"), QStringLiteral("kept"));
    const QString album = tempPath(QStringLiteral("Trip.alf"));
    fw::Dialogs::get().queue(album);
    albumdoc::SaveAlbum();
    ASSERT_TRUE(disk.setReadOnly(true));

    fw::Dialogs::get().reset();
    const QString target = folder + QStringLiteral("/Other.alf");
    fw::Dialogs::get().queue(target);
    App._FileSaveAlbumAs_Action();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(vars.AlbumName, QStringLiteral("Trip.alf"));
    EXPECT_EQ(vars.AlbumFilePath, Vars::GetFullPath(FolderItem(album)));
    EXPECT_EQ(view.title, QStringLiteral("Trip.alf"));
    ASSERT_FALSE(fw::Dialogs::get().asked().isEmpty());
    const fw::Asked told = fw::Dialogs::get().asked().last();
    EXPECT_EQ(told.text, QStringLiteral("Error in SavePref Prefs"));
    EXPECT_EQ(told.detail, QStringLiteral("The album was not saved to \"") + target
                               + QStringLiteral("\". Could not create a file in ") + folder
                               + QStringLiteral(": Read-only file system"));

    fw::Dialogs::get().reset();
    albumModel.desc[0] = QStringLiteral("changed");
    albumdoc::SaveAlbum();
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
    EXPECT_TRUE(readAll(album).contains("<Img0_Desc>changed</Img0_Desc>"));
    disk.setReadOnly(false);
}

// Open Album on a photo, then Save: the photo stays byte for byte; the open
// album, its file and its unsaved mark are as they were.
TEST_F(AlbumSafetyTest, OpeningAFileThatIsNoAlbumChangesNothing)
{
    AlbumModel& m = albumModel;
    Vars::ArraysRedim();
    addEntry(QStringLiteral("kept.jpg"), QStringLiteral("kept"));
    const QString album = tempPath(QStringLiteral("Mine.alf"));
    fw::Dialogs::get().queue(album);
    albumdoc::SaveAlbum();
    const QByteArray albumBytes = readAll(album);
    m.ModifiedMBS = true;

    const QString photo = tempPath(QStringLiteral("photo.jpg"));
    QImage pic(64, 48, QImage::Format_RGB32);
    pic.fill(Qt::yellow);
    ASSERT_TRUE(pic.save(photo, "JPEG"));
    const QByteArray photoBytes = readAll(photo);
    for (const QByteArray& notAlbum : {photoBytes, QByteArray("<html><body>a page</body></html>"),
                                       QByteArray("plain text <Img0_Name>x</Img0_Name>"), QByteArray()}) {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(notAlbum);
        f.close();
        fw::Dialogs::get().reset();
        fw::Dialogs::get().queue(photo);
        albumdoc::PrefsLoadAllXML();
        EXPECT_EQ(fw::Dialogs::get().messages(),
                  QStringList{QStringLiteral("\"photo.jpg\" is not an album of Pellivo Web Albums, so it was not opened.")});
        EXPECT_EQ(m.contents, QStringList{QStringLiteral("kept.jpg")});
        EXPECT_EQ(vars.AlbumFilePath, Vars::GetFullPath(FolderItem(album)));
        EXPECT_TRUE(m.ModifiedMBS);
    }
    QFile f(photo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(photoBytes);
    f.close();
    albumdoc::SaveAlbum();
    EXPECT_EQ(readAll(photo), photoBytes);
    EXPECT_EQ(readAll(album), albumBytes); // the save went to the album's own file
    EXPECT_FALSE(m.ModifiedMBS);
}

// A value holding its own closing tag comes back whole; the document of an
// ordinary album is unchanged by the escape (the golden files show that).
TEST_F(AlbumSafetyTest, ValuesHoldingTheirOwnClosingTagSurviveSaveAndReopen)
{
    AlbumModel& m = albumModel;
    Vars::ArraysRedim();
    const QString escape = QString(QChar(0xE000));
    const QStringList descs{QStringLiteral("see </Img0_Desc> here"), QStringLiteral("see </IMG1_DESC> too"),
                            QStringLiteral("odd <") + escape + QStringLiteral("/ and </b> and <") + escape + escape};
    const QString source = tempPath(QStringLiteral("source.jpg"));
    QImage(8, 8, QImage::Format_RGB32).save(source, "JPEG");
    for (int i = 0; i < descs.size(); ++i) {
        addEntry(QStringLiteral("p%1.jpg").arg(i), descs[i]);
        m.paths[i] = Vars::GetFullPath(FolderItem(source));
    }
    m.sdesc[0] = QStringLiteral("short </Img0_sDesc> end");
    vars.HeaderField = QStringLiteral("<b>Title</b></HeaderField> after");
    const QString album = tempPath(QStringLiteral("Tags.alf"));
    fw::Dialogs::get().queue(album);
    albumdoc::SaveAlbum();
    const QByteArray written = readAll(album);
    // Values without their closing tag stay as they were.
    EXPECT_TRUE(written.contains("<Img2_Desc>odd <\xEE\x80\x80\xEE\x80\x80/ and <\xEE\x80\x80/b> and <\xEE\x80\x80\xEE\x80\x80\xEE\x80\x80</Img2_Desc>"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("<Img0_Name>p0.jpg</Img0_Name>"));

    Vars::ArraysRedim();
    vars.HeaderField.clear();
    fw::Dialogs::get().queue(album);
    albumdoc::PrefsLoadAllXML();
    ASSERT_EQ(m.desc.size(), 3);
    EXPECT_EQ(m.desc, descs);
    EXPECT_EQ(m.sdesc[0], QStringLiteral("short </Img0_sDesc> end"));
    EXPECT_EQ(vars.HeaderField, QStringLiteral("<b>Title</b></HeaderField> after"));
    EXPECT_EQ(m.contents, (QStringList{"p0.jpg", "p1.jpg", "p2.jpg"}));
}

namespace {

QString colon(const QString& path)
{
    return Vars::GetFullPath(FolderItem(path));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString picture(const QString& path, Qt::GlobalColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage pic(32, 24, QImage::Format_RGB32);
    pic.fill(colour);
    pic.save(path, "JPEG");
    return path;
}

// The value list of an old album (or a version-1 layout): `count` values,
// empty but for the ones given.
QString oldValues(int count, const QMap<int, QString>& set)
{
    QString t;
    for (int i = 0; i < count; ++i)
        t += set.value(i) + QStringLiteral("%^!");
    return t;
}

// One image record of an album document, as the program writes it.
QString imageRecord(int i, const QString& name, const QString& path)
{
    const QString p = QStringLiteral("Img") + QString::number(i) + QLatin1Char('_');
    return "<" + p + "Name>" + name + "</" + p + "Name> <" + p + "Desc>d</" + p + "Desc> <" + p + "Options></" + p
        + "Options> <" + p + "Path>" + path + "</" + p + "Path> <" + p + "Rotation>0</" + p + "Rotation> <" + p
        + "sDesc></" + p + "sDesc> \r";
}

} // namespace

// Each way a file could become the album's file. Afterwards the album's file
// is the album just read or the one it was, or none (Save asks); Save writes
// only there, and every other file stays byte for byte. A read that stops
// leaves the first album exactly as it was, so Save writes it again unchanged.
TEST_F(AlbumSafetyTest, NoRouteMakesAnotherFileTheAlbumsFile)
{
    enum class After { First, Opened, Untitled };
    struct Case {
        const char* route;
        std::function<void(const QString& dir)> act;
        After after;
    };
    const Case cases[] = {
        {"open, photos found again", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/Moved.alf");
             fw::Dialogs::get().queue(d + "/NewPlace");
             fw::Dialogs::get().queue(d + "/Elsewhere");
             albumdoc::PrefsLoadAllXML();
         }, After::Opened},
        {"relocate: a photo chosen for the folder", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/Moved.alf");
             fw::Dialogs::get().queue(d + "/photo.jpg");
             fw::Dialogs::get().queue(QString()); // asked again: given up
             albumdoc::PrefsLoadAllXML();
         }, After::First},
        {"aborted open: the search cancelled", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/Moved.alf");
             fw::Dialogs::get().queue(QString());
             albumdoc::PrefsLoadAllXML();
         }, After::First},
        {"open: the second folder dialog cancelled", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/Moved.alf");
             fw::Dialogs::get().queue(d + "/NewPlace");
             fw::Dialogs::get().queue(QString());
             albumdoc::PrefsLoadAllXML();
         }, After::First},
        {"open an old album: a photo chosen when asked again, the import fails", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/old.alf");
             fw::Dialogs::get().queue(d + "/photo.jpg");
             albumdoc::PrefsLoadAllXML();
         }, After::First},
        {"import v2 on a photo: no value list, the import fails", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/photo.jpg");
             albumdoc::LoadPrefsAs();
         }, After::First},
        {"import v2", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/old.alf");
             albumdoc::LoadPrefsAs();
         }, After::Untitled},
        {"import v2: a missing image given up", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/oldlost.alf");
             fw::Dialogs::get().queue(QString());
             albumdoc::LoadPrefsAs();
         }, After::First},
        {"import v1 layout", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/layout.txt");
             albumdoc::LoadPrefsasV1();
         }, After::Untitled},
        {"import v1 image list", [](const QString& d) {
             fw::Dialogs::get().queue(d + "/list.txt");
             albumdoc::LoadPicListv1();
         }, After::First},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        resetPellivoState();
        view.clear();
        const QString d = tempPath(QString::fromLatin1(c.route).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(':')));
        QDir().mkpath(d);
        // The first album, saved: one photo, its own header.
        AlbumModel& m = albumModel;
        Vars::ArraysRedim();
        addEntry(QStringLiteral("kept.jpg"), QStringLiteral("first album"));
        m.paths[0] = colon(picture(d + "/Pictures/kept.jpg", Qt::green));
        vars.HeaderField = QStringLiteral("First header");
        const QString mine = d + "/Mine.alf";
        fw::Dialogs::get().queue(mine);
        albumdoc::SaveAlbum();
        ASSERT_EQ(vars.AlbumFilePath, colon(mine));

        // The other files: a photo, an album whose photos moved, an old
        // album, an old album whose photo is gone, a layout, an image list.
        const QString photo = picture(d + "/photo.jpg", Qt::red);
        picture(d + "/NewPlace/beach.jpg", Qt::blue);
        picture(d + "/Elsewhere/shell.jpg", Qt::yellow);
        writeFile(d + "/Moved.alf",
                  (imageRecord(0, "beach.jpg", colon(d + "/gone/beach.jpg"))
                   + imageRecord(1, "shell.jpg", colon(d + "/gone/shell.jpg"))
                   + "\r<albumName>Moved.alf</albumName>\r<AlbumFilePath>" + colon(photo)
                   + "</AlbumFilePath>\r<HeaderField>Second</HeaderField>\r")
                      .toUtf8());
        const QMap<int, QString> oldSet{{23, "4"}, {95, "Old album"}, {100, colon(photo)}, {105, "Image List Start"}};
        writeFile(d + "/old.alf", oldValues(106, oldSet).toUtf8());
        writeFile(d + "/oldlost.alf", (oldValues(106, oldSet) + "lost.jpg,:;:,x,:;:," + colon(d + "/gone/lost.jpg")
                                       + ",:;:,N,:;:,0,:;:,###")
                                          .toUtf8());
        writeFile(d + "/layout.txt", oldValues(101, {{23, "5"}, {95, "Layout"}, {100, colon(photo)}}).toUtf8());
        writeFile(d + "/list.txt", ("listed.jpg,:;:,from the list,:;:," + m.paths[0] + ",:;:,N,:;:,0,:;:,\r").toUtf8());
        QMap<QString, QByteArray> before;
        for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files))
            before.insert(f.filePath(), readAll(f.filePath()));
        fw::Dialogs::get().reset();

        c.act(d);

        const QString saved = d + "/Saved.alf";
        QString writtenTo;
        switch (c.after) {
        case After::First:
            EXPECT_EQ(vars.AlbumFilePath, colon(mine));
            writtenTo = mine;
            break;
        case After::Opened:
            EXPECT_EQ(vars.AlbumFilePath, colon(d + "/Moved.alf"));
            writtenTo = d + "/Moved.alf";
            break;
        case After::Untitled:
            EXPECT_EQ(vars.AlbumFilePath, QString());
            EXPECT_EQ(vars.AlbumName, QStringLiteral("untitled"));
            EXPECT_EQ(view.title, QStringLiteral("untitled"));
            writtenTo = saved;
            break;
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(readAll(it.key()), it.value()) << it.key().toStdString() << " changed before Save";

        fw::Dialogs::get().reset();
        fw::Dialogs::get().queue(saved); // taken only when Save asks for a file
        albumdoc::SaveAlbum();
        EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), c.after == After::Untitled ? 0 : 1);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != writtenTo)
                EXPECT_EQ(readAll(it.key()), it.value()) << it.key().toStdString() << " written by Save";
        const QByteArray written = readAll(writtenTo);
        EXPECT_TRUE(written.contains("<VersionNum>5</VersionNum>"));
        if (c.after == After::First && QString::fromLatin1(c.route) != QLatin1String("import v1 image list"))
            EXPECT_EQ(written, before.value(mine)); // the first album, exactly as it was
        if (c.after == After::Opened)
            EXPECT_TRUE(written.contains(colon(d + "/NewPlace/beach.jpg").toUtf8()));
        if (QString::fromLatin1(c.route) == QLatin1String("import v1 image list"))
            EXPECT_EQ(m.contents, (QStringList{"kept.jpg", "listed.jpg"}));
    }
}

// Image tags inside a header, a footer or a description are text: the album
// reads back as it was saved, without looking for an image that is not one,
// and older files holding such text unescaped read the same way.
TEST_F(AlbumSafetyTest, ImageTagsInsideValuesAreNotImages)
{
    AlbumModel& m = albumModel;
    const QString kept = colon(picture(tempPath("Pictures/kept.jpg"), Qt::green));
    struct Case {
        const char* name;
        int images;
        QString header, footer, desc;
    };
    const Case cases[] = {
        {"one image, image 1 in the header", 1,
         "<Img1_Name>fake.jpg</Img1_Name> <Img1_Path>Disk:nowhere:fake.jpg</Img1_Path>", "</Img1_Name> and <IMG1_NAME>",
         "a <Img1_Name> inside"},
        {"no image, image 0 in the header", 0, "<Img0_Name>x.jpg</Img0_Name>", "<Img0_Desc>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        Vars::ArraysRedim();
        for (int i = 0; i < c.images; ++i) {
            addEntry(QStringLiteral("kept.jpg"), c.desc);
            m.paths[i] = kept;
        }
        vars.HeaderField = c.header;
        vars.FooterField = c.footer;
        const QString album = tempPath(QStringLiteral("Tags%1.alf").arg(c.images));
        fw::Dialogs::get().queue(album);
        albumdoc::SaveAlbum();
        const QByteArray first = readAll(album);

        resetPellivoState();
        fw::Dialogs::get().queue(album);
        albumdoc::PrefsLoadAllXML();
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
        EXPECT_EQ(m.contents.size(), c.images);
        EXPECT_EQ(vars.rotation.size(), c.images);
        EXPECT_EQ(vars.HeaderField, c.header);
        EXPECT_EQ(vars.FooterField, c.footer);
        if (c.images)
            EXPECT_EQ(m.desc, QStringList{c.desc});
        albumdoc::SaveAlbum();
        EXPECT_EQ(readAll(album), first); // save and reopen give the same album
    }

    // An older file holding the tags unescaped.
    resetPellivoState();
    const QString old = tempPath(QStringLiteral("Older.alf"));
    writeFile(old, (imageRecord(0, "kept.jpg", kept)
                    + "\r<HeaderField><Img1_Name>x.jpg</Img1_Name></HeaderField>\r<RowPop>4</RowPop>\r")
                       .toUtf8());
    fw::Dialogs::get().queue(old);
    albumdoc::PrefsLoadAllXML();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    EXPECT_EQ(m.contents, QStringList{"kept.jpg"});
    EXPECT_EQ(vars.HeaderField, QStringLiteral("<Img1_Name>x.jpg</Img1_Name>"));
    EXPECT_EQ(vars.RowPop, 4);
}

// An album document cut short (a failed copy or download) is never opened
// over the album that is open: a text that ends inside an element is
// refused, with a message saying so, and the open album, its file and its
// window stay as they were, so Save writes it again unchanged. A document cut
// exactly between two settings opens with nothing of the album open before:
// what it does not hold is the factory setting (gate and password included).
TEST_F(AlbumSafetyTest, AnAlbumCutShortIsNotOpenedOverTheOpenOne)
{
    AlbumModel& m = albumModel;
    const QString dir = tempPath(QStringLiteral("cut"));
    QDir().mkpath(dir);
    albumdoc::CreateLoadSettingXMLonOpen();

    // The saved album: three photos and settings of its own.
    Vars::ArraysRedim();
    for (int i = 0; i < 3; ++i) {
        addEntry(QStringLiteral("p%1.jpg").arg(i), QStringLiteral("photo %1").arg(i));
        m.paths[i] = colon(picture(dir + QStringLiteral("/Pictures/p%1.jpg").arg(i), Qt::green));
    }
    vars.HeaderField = QStringLiteral("Saved header");
    vars.RowPop = 5;
    vars.PHPLogin = true;
    vars.PHPLoginPass = QStringLiteral("savedpw");
    WaterVars.W1Text = QStringLiteral("saved mark");
    const QString savedPath = dir + QStringLiteral("/Saved.alf");
    fw::Dialogs::get().queue(savedPath);
    albumdoc::SaveAlbum();
    const QByteArray whole = readAll(savedPath);
    ASSERT_GT(whole.size(), 4000);

    // The album open before: other settings, its own gate and password.
    resetPellivoState();
    albumdoc::CreateLoadSettingXMLonOpen();
    Vars::ArraysRedim();
    addEntry(QStringLiteral("open.jpg"), QStringLiteral("open album"));
    m.paths[0] = colon(picture(dir + QStringLiteral("/Pictures/open.jpg"), Qt::red));
    vars.HeaderField = QStringLiteral("Open header");
    vars.RowPop = 7;
    vars.PHPLogin = true;
    vars.PHPLoginPass = QStringLiteral("openpw");
    vars.ftpHost = QStringLiteral("open.example.org");
    WaterVars.W1Text = QStringLiteral("open mark");
    const QString openPath = dir + QStringLiteral("/Open.alf");
    fw::Dialogs::get().queue(openPath);
    albumdoc::SaveAlbum();
    const QByteArray openBytes = readAll(openPath);

    enum class Expect { Refused, Opened, Either };
    struct Cut {
        QString name;
        qsizetype bytes;
        Expect expect;
    };
    QList<Cut> cuts;
    for (int percent = 10; percent <= 90; percent += 10)
        cuts.append({QStringLiteral("%1 %").arg(percent), whole.size() * percent / 100, Expect::Either});
    auto after = [&](const char* text) { return whole.indexOf(text) + qsizetype(qstrlen(text)); };
    cuts.append({"inside an opening tag", after("<HeaderF"), Expect::Refused});
    cuts.append({"inside a value", after("<HeaderField>Saved"), Expect::Refused});
    cuts.append({"inside a closing tag", after("</HeaderF"), Expect::Refused});
    cuts.append({"inside an image record", after("</Img1_Path> "), Expect::Refused});
    cuts.append({"between two image records", after("</Img1_sDesc> \r"), Expect::Opened});
    cuts.append({"between two settings", after("</RowPop>\r"), Expect::Opened});
    cuts.append({"before the watermark section", whole.indexOf("<IKL."), Expect::Opened});

    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name.toStdString());
        resetPellivoState();
        albumdoc::CreateLoadSettingXMLonOpen();
        view.clear();
        albumdoc::PrefsLoadAllXML1(FolderItem(openPath));
        ASSERT_EQ(m.contents, QStringList{"open.jpg"});
        const QString openPass = vars.PHPLoginPass;
        const QByteArray openDigest = albumdoc::albumDigest();
        view.clear();
        fw::Dialogs::get().reset();

        const QString cutPath = dir + QStringLiteral("/Cut.alf");
        writeFile(cutPath, whole.left(cut.bytes));
        albumdoc::PrefsLoadAllXML1(FolderItem(cutPath));

        const QStringList said = fw::Dialogs::get().messages();
        const bool refused = said.size() == 1 && said[0].contains(QStringLiteral("incomplete"));
        if (cut.expect != Expect::Either)
            EXPECT_EQ(refused, cut.expect == Expect::Refused) << said.join("|").toStdString();
        if (refused) {
            EXPECT_EQ(said[0], QStringLiteral("\"Cut.alf\" is incomplete: the album file ends part-way through, so it was not opened."));
            EXPECT_EQ(albumdoc::albumDigest(), openDigest);
            EXPECT_EQ(vars.AlbumFilePath, colon(openPath));
            EXPECT_FALSE(albumdoc::unsavedChanges());
            EXPECT_TRUE(view.title.isEmpty()) << view.title.toStdString();
            EXPECT_EQ(view.listsShown, 0);
            albumdoc::SaveAlbum();
            EXPECT_EQ(readAll(openPath), openBytes);
            continue;
        }
        EXPECT_TRUE(said.isEmpty()) << said.join("|").toStdString();
        EXPECT_EQ(vars.AlbumFilePath, colon(cutPath));
        EXPECT_FALSE(m.contents.contains(QStringLiteral("open.jpg")));
        EXPECT_NE(vars.HeaderField, QStringLiteral("Open header"));
        EXPECT_NE(vars.RowPop, 7);
        EXPECT_NE(vars.PHPLoginPass, openPass);
        EXPECT_NE(vars.ftpHost, QStringLiteral("open.example.org"));
        EXPECT_NE(WaterVars.W1Text, QStringLiteral("open mark"));
        // What the document holds comes back.
        EXPECT_EQ(m.contents.value(0), QStringLiteral("p0.jpg"));
        if (cut.bytes > whole.indexOf("</HeaderField>"))
            EXPECT_EQ(vars.HeaderField, QStringLiteral("Saved header"));
    }

    // A closing tag missing in the middle of a whole document is read as
    // ever: that element is empty and the album opens.
    resetPellivoState();
    fw::Dialogs::get().reset();
    const QString torn = dir + QStringLiteral("/Torn.alf");
    writeFile(torn, "<HeaderField>abc\r<RowPop>4</RowPop>\r<FooterField>f</FooterField>\r");
    albumdoc::PrefsLoadAllXML1(FolderItem(torn));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    EXPECT_EQ(vars.AlbumFilePath, colon(torn));
    EXPECT_EQ(vars.HeaderField, QString());
}
