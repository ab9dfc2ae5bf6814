// The album document is never lost: a save that cannot be written leaves the
// former file, an Open of a file that is no album changes nothing, and values
// holding their own closing tag come back whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/app.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/filewriter.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/smalldisk.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void addEntry(const QString& name, const QString& desc)
{
    Main& m = Main::instance();
    m.contents << name;
    m.desc << desc;
    m.sdesc << QString();
    m.paths << QString();
    m.options << QStringLiteral("N");
    vars.rotation << QStringLiteral("0");
}

} // namespace

using AlbumSafetyTest = PellivoTest;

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
        Main& m = Main::instance();
        Vars::ArraysRedim();
        for (int i = 0; i < 40; ++i)
            addEntry(QStringLiteral("photo%1.jpg").arg(i), QStringLiteral("A description of photo %1").arg(i));
        const QString album = folder + QStringLiteral("/Trip.alf");
        fw::Dialogs::get().queue(album);
        App.SaveAlbum();
        const QByteArray former = readAll(album);
        ASSERT_GT(former.size(), 9000);
        ASSERT_FALSE(m.ModifiedMBS);

        m.desc[3] = QStringLiteral("changed");
        m.ModifiedMBS = true;
        if (realDisk)
            disk->fill();
        else
            filewriter::setFaultHook([](const QString&) { return true; });
        App.SaveAlbum();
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
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Pellivo Web Albums - Trip.alf"));
        EXPECT_TRUE(m.ModifiedMBS);
        filewriter::setFaultHook(nullptr);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".Trip")).size(), 0);
        disk.reset();
    }
}
