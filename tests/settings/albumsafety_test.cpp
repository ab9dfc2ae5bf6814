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
