// An Open that stops, wherever it stops, leaves the album as the user left
// it: its images and settings, the list's rows, the edit panel, and the file
// the next Save writes. The messages on the way say what happened.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <ostream>
#include <sys/stat.h>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "settings/settingstable.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/fixture.h"

class OpenStopTest : public PellivoTest {
protected:
    // The helpers are the fixture's own, so a unity batch that joins this
    // file with the other tests of the program sees no second definition.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QString colon(const QString& path) { return Vars::GetFullPath(FolderItem(path)); }

    static QString picture(const QString& path, Qt::GlobalColor colour)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage pic(40, 30, QImage::Format_RGB32);
        pic.fill(colour);
        pic.save(path, "JPEG");
        return path;
    }

    static void startProgram()
    {
        Menu::instance();
        _ApplicationAddMenuHandlers();
        App.Event_Open();
        App.endProgram = [] {};
    }

    static void chooseMenuItem(const char* name)
    {
        QAction* item = Menu::instance().item(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }

    // What the user meets of the album: its images and every setting, the
    // list's cells and selection, the edit panel, the title and the output
    // folder.
    struct Seen {
        QStringList album, rows, panel;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& s, std::ostream* out)
        {
            *out << "album: " << s.album.join(" | ").toStdString() << "\nrows: " << s.rows.join(" | ").toStdString()
                 << "\npanel: " << s.panel.join(" | ").toStdString();
        }
    };

    static Seen seen()
    {
        Seen s;
        const AlbumModel& a = albumModel;
        for (const QStringList* list :
             std::initializer_list<const QStringList*>{&a.contents, &a.desc, &a.sdesc, &a.paths, &a.options, &vars.rotation})
            s.album << list->join(QLatin1Char(';'));
        s.album << QString::number(a.lb);
        for (const albumdoc::SettingElement& e : albumdoc::settingElements())
            s.album << QString::fromLatin1(e.key) + QLatin1Char('=') + albumdoc::valueText(e);
        s.album << WaterVarsModule::CreateSaveSettingXML();
        Main& m = Main::instance();
        for (int r = 0; r < m.OrderBox->ListCount(); ++r)
            for (int c = 0; c < 6; ++c)
                s.rows << m.OrderBox->Cell(r, c);
        s.rows << QString::number(m.OrderBox->ListIndex());
        s.panel << m.NewNameField->text() << m.DescField->toPlainText() << m.SDescField->text() << m.PathText->text()
                << m.WidthText->text() << m.windowTitle() << m.OutField->text();
        return s;
    }

    // One image record of an album document.
    static QString imageRecord(int i, const QString& name, const QString& path)
    {
        const QString p = QStringLiteral("Img") + QString::number(i) + QLatin1Char('_');
        return "<" + p + "Name>" + name + "</" + p + "Name> <" + p + "Desc>d</" + p + "Desc> <" + p + "Options></" + p
            + "Options> <" + p + "Path>" + path + "</" + p + "Path> <" + p + "Rotation>0</" + p + "Rotation> <" + p
            + "sDesc></" + p + "sDesc> \r";
    }

    // The value list of an album of a version before 2.4, then its image list.
    static QByteArray oldAlbum(const QString& images)
    {
        QString t;
        for (int i = 0; i < 106; ++i)
            t += (i == 95 ? QStringLiteral("Old album") : i == 105 ? QStringLiteral("Image List Start") : QString())
                + QStringLiteral("%^!");
        return (t + images).toUtf8();
    }

    static QString olderVersionMessage()
    {
        return QStringLiteral(
            "The selected album file appears to be from a version of Pellivo prior to version 2.4. Please select the "
            "album file again and it will load the album. When  you save the album again it will be updated to the new "
            "album file format (XML based) and you should not see this message again for that album file");
    }

    // Album A, as the user meets a saved album: two photos with their words,
    // its own settings and output folder, opened from its file, the second
    // photo selected; Save has just written it.
    void openAlbumA()
    {
        startProgram();
        dir = tempPath(QStringLiteral("files%1").arg(++runs));
        Vars::ArraysRedim();
        Vars::ArrayAppend({"harbour.jpg", "The harbour at dawn", "harbour", colon(picture(dir + "/Pictures/a.jpg", Qt::blue)),
                           "N", "0"});
        Vars::ArrayAppend({"shells.jpg", "Shells on the beach", "shells", colon(picture(dir + "/Pictures/b.jpg", Qt::yellow)),
                           "N", "1"});
        vars.HeaderField = QStringLiteral("A week by the sea");
        vars.RowPop = 4;
        WaterVars.W1Text = QStringLiteral("Copyright Ann");
        QDir().mkpath(dir + "/Web");
        albumModel.OutField = colon(dir + "/Web");
        album = dir + "/A.alf";
        fw::Dialogs::get().queue(album);
        albumdoc::SaveAlbum();
        resetPellivoState();
        startProgram();
        App.Event_OpenDocument(FolderItem(album));
        Main& m = Main::instance();
        m.show();
        m.OrderBox->setListIndex(1);
        ASSERT_EQ(m.NewNameField->text(), QStringLiteral("shells.jpg"));
        App._FileSaveConfig_Action();
        saved = readAll(album);
        fw::Dialogs::get().reset();
    }
    QString dir, album;
    QByteArray saved;
    int runs = 0;
};

TEST_F(OpenStopTest, AnOpenThatStopsLeavesTheAlbumAsItWas)
{
    struct Stop {
        const char* how;
        std::function<void(const QString& dir)> act;
        QString lastMessage; // what the user is told last; empty: nothing
    };
    const auto openAlbum = [](const QString& file, const QString& then = QStringLiteral("none")) {
        fw::Dialogs::get().queue(file);
        if (then != QLatin1String("none"))
            fw::Dialogs::get().queue(then);
        chooseMenuItem("FileLoadConfig");
    };
    const QString gaveUp = QStringLiteral("Load aborted by user");
    const Stop stops[] = {
        {"Open Album, its dialog cancelled", [&](const QString&) { openAlbum(QString()); }, {}},
        {"Open Album, an older album, its second dialog cancelled",
         [&](const QString& d) { openAlbum(d + "/old.txt", QString()); }, olderVersionMessage()},
        {"Open Recent, an older album, its second dialog cancelled", [](const QString& d) {
             App.RecentItems.Add(FolderItem(d + "/old.txt"));
             fw::Dialogs::get().queue(QString());
             App.RecentItems.action(0)->trigger();
         }, olderVersionMessage()},
        {"command line, an older album, its second dialog cancelled", [](const QString& d) {
             fw::Dialogs::get().queue(QString());
             App.Event_OpenDocument(FolderItem(d + "/old.txt"));
         }, olderVersionMessage()},
        {"Open Album, an older album whose photo is given up", [&](const QString& d) {
             fw::Dialogs::get().queue(d + "/oldlost.txt");
             openAlbum(d + "/oldlost.txt", QString());
         }, gaveUp},
        {"Open Album, a photo given up", [&](const QString& d) { openAlbum(d + "/Lost.alf", QString()); }, gaveUp},
        {"Open Recent, a photo given up", [](const QString& d) {
             App.RecentItems.Add(FolderItem(d + "/Lost.alf"));
             fw::Dialogs::get().queue(QString());
             App.RecentItems.action(0)->trigger();
         }, gaveUp},
        // Cut short, it is refused before anything of it is read.
        {"Open Album, a cut-off album", [&](const QString& d) { openAlbum(d + "/Cut.alf"); },
         "\"Cut.alf\" is incomplete: the album file ends part-way through, so it was not opened."},
        {"Open Album, a folder", [&](const QString& d) { openAlbum(d + "/Albums"); },
         "\"Albums\" is a folder, not an album of Pellivo Web Albums, so it was not opened."},
        {"command line, a folder", [](const QString& d) { App.Event_OpenDocument(FolderItem(d + "/Albums")); },
         "\"Albums\" is a folder, not an album of Pellivo Web Albums, so it was not opened."},
        // The file and why, said once, in the file reader's words.
        {"Open Album, a file that fails to read", [&](const QString&) { openAlbum(QStringLiteral("/proc/self/mem")); },
         "The album was not opened: Could not read /proc/self/mem: Input/output error."},
        {"Open Album, a pipe", [&](const QString& d) { openAlbum(d + "/pipe.alf"); },
         "The album was not opened: \"DIR/pipe.alf\" is a named pipe (FIFO), not a file."},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.how);
        resetPellivoState();
        openAlbumA();
        // The albums the Open meets: each would replace album A if read whole.
        const QString other = colon(picture(dir + "/Other/c.jpg", Qt::red));
        writeFile(dir + "/old.txt", oldAlbum("c.jpg,:;:,from the old album,:;:," + other + ",:;:,N,:;:,0,:;:,###"));
        writeFile(dir + "/oldlost.txt",
                  oldAlbum("c.jpg,:;:,x,:;:," + other + ",:;:,N,:;:,0,:;:,###lost.jpg,:;:,x,:;:,"
                           + colon(dir + "/gone/lost.jpg") + ",:;:,N,:;:,0,:;:,###"));
        writeFile(dir + "/Lost.alf", (imageRecord(0, "c.jpg", other) + imageRecord(1, "lost.jpg", colon(dir + "/gone/lost.jpg"))
                                      + "\r<HeaderField>Second</HeaderField>\r")
                                         .toUtf8());
        const QByteArray whole = (imageRecord(0, "c.jpg", other) + imageRecord(1, "d.jpg", other)
                                  + "\r<HeaderField>Second</HeaderField>\r")
                                     .toUtf8();
        writeFile(dir + "/Cut.alf", whole.left(whole.indexOf("<Img1_Path>") + 20));
        QDir().mkpath(dir + "/Albums");
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/pipe.alf").constData(), 0600), 0);
        const Seen before = seen();

        stop.act(dir);

        EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
        const QStringList told = fw::Dialogs::get().messages();
        // DIR: the case's own folder.
        EXPECT_EQ((told.isEmpty() ? QString() : told.last()).toStdString(),
                  QString(stop.lastMessage).replace(QStringLiteral("DIR"), dir).toStdString());
        EXPECT_EQ(seen(), before);
        // The list still works: the first photo is shown when clicked.
        Main& m = Main::instance();
        m.OrderBox->setListIndex(0);
        EXPECT_EQ(m.NewNameField->text().toStdString(), "harbour.jpg");
        EXPECT_EQ(m.DescField->toPlainText().toStdString(), "The harbour at dawn");
        m.OrderBox->setListIndex(1);

        fw::Dialogs::get().reset();
        App._FileSaveConfig_Action();
        EXPECT_EQ(fw::Dialogs::get().asked().size(), 0); // Save went to A's own file
        EXPECT_EQ(readAll(album).toStdString(), saved.toStdString());
    }
}
