// An album holding a picture that cannot be shown (a text file named like a
// photo, a picture declaring more pixels than are read, an image gone and
// not looked for): the edit panel still shows that image's own words, every
// command that stores the panel stores them where they belong, and the user
// is told once which file cannot be shown and why.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "../platform/bombs.h"
#include "app/menubar.h"
#include "framework/dialogs.h"
#include "imagelist/imagelist.h"
#include "settings/vars.h"
#include "userinput.h"

using namespace userinput;

namespace {

// Texts compared as standard strings, so a failure prints them.
std::string text(const QString& s)
{
    return s.toStdString();
}

struct Record {
    QString file, name, desc, sdesc, rotation;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString colon(const QString& path)
{
    return Vars::GetFullPath(FolderItem(path));
}

// The rotation code the panel's buttons show.
QString pressedCode(const Main& m)
{
    const fw::BevelButton* buttons[] = {m.rotate0Button, m.rotate90Button, m.rotate180Button, m.rotate270Button};
    QString pressed;
    for (int c = 0; c < 4; ++c)
        if (buttons[c]->isChecked())
            pressed += QString::number(c);
    return pressed;
}

} // namespace

class UnreadablePicture : public PellivoTest {
public:
    // The cases of a table reach the album's folder and the test's own.
    using PellivoTest::tempPath;

    // The program showing an album of a photo, a text file named fake.jpg
    // and a second photo, each with its own words and turn; the photo is
    // shown in the panel.
    Main& start()
    {
        Main& m = startProgram();
        dir = tempPath(QStringLiteral("pictures"));
        QDir().mkpath(dir);
        for (const char* photo : {"good.jpg", "last.jpg"}) {
            QImage pic(40, 30, QImage::Format_RGB32);
            pic.fill(Qt::darkCyan);
            EXPECT_TRUE(pic.save(dir + QLatin1Char('/') + QLatin1String(photo), "JPEG"));
        }
        writeFile(dir + QStringLiteral("/fake.jpg"), "this is a text file, not a picture\n");
        records = {
            {"good.jpg", "good.jpg", "Good long", "Good short", "1"},
            {"fake.jpg", "fake.jpg", "Fake long", "Fake short", "2"},
            {"last.jpg", "last.jpg", "Last long", "Last short", "3"},
        };
        Vars::ArraysRedim();
        for (const Record& r : records)
            Vars::ArrayAppend({r.name, r.desc, r.sdesc, colon(dir + QLatin1Char('/') + r.file), QString(), r.rotation});
        albumModel.lb = 0;
        m.showImageList();
        EXPECT_EQ(m.NewNameField1->text(), QStringLiteral("good.jpg"));
        albumModel.ModifiedMBS = false;
        fw::Dialogs::get().reset();
        return m;
    }

    // Every record holds what `records` says, in the arrays and the rows,
    // and the panel shows the record it belongs to.
    void expectRecordsAndPanel(const Main& m)
    {
        ASSERT_EQ(albumModel.contents.size(), records.size());
        for (int i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            SCOPED_TRACE(text(r.file));
            EXPECT_EQ(text(albumModel.paths[i].section(QLatin1Char(':'), -1)), text(r.file));
            const QString have = QStringList{albumModel.contents[i], albumModel.desc[i], albumModel.sdesc[i],
                                             vars.rotation[i]}.join(QLatin1Char('|'));
            EXPECT_EQ(text(have), text(QStringList({r.name, r.desc, r.sdesc, r.rotation}).join(QLatin1Char('|'))));
            const QString cells = QStringList{m.OrderBox->Cell(i, 0), m.OrderBox->Cell(i, 1), m.OrderBox->Cell(i, 5),
                                              m.OrderBox->Cell(i, 4)}.join(QLatin1Char('|'));
            EXPECT_EQ(text(cells), text(have));
        }
        const int p = albumModel.lb;
        ASSERT_GE(p, 0);
        ASSERT_LT(p, albumModel.contents.size());
        EXPECT_EQ(m.OrderBox->ListIndex(), p);
        SCOPED_TRACE("the panel, showing " + text(albumModel.contents[p]));
        const QString panel = QStringList{m.NewNameField->text(), m.NewNameField1->text(),
                                          imagelist::areaText(m.DescField), imagelist::areaText(m.DescField1),
                                          m.SDescField->text(), pressedCode(m)}.join(QLatin1Char('|'));
        EXPECT_EQ(text(panel), text(QStringList{albumModel.contents[p], albumModel.contents[p], albumModel.desc[p],
                                                albumModel.desc[p], albumModel.sdesc[p], vars.rotation[p]}
                                        .join(QLatin1Char('|'))));
        EXPECT_EQ(text(m.TotalAlbumPictureText->text()),
                  text(QString::number(albumModel.contents.size()) + QStringLiteral(" Pictures or Movies")));
    }

    QString dir;
    QList<Record> records;
};

// After a picture that could not be read, every command that stores the
// edit panel stores only what was typed, into the image it was typed for.
TEST_F(UnreadablePicture, EveryRecordKeepsItsOwnWords)
{
    const auto selectFake = [](Main& m, UnreadablePicture&) { clickRow(m, 1); };
    // The version-1 image list adds an image whose file is gone; the user
    // escapes the question where it went.
    const auto importMissing = [](Main& m, UnreadablePicture& t) {
        const QString list = t.tempPath(QStringLiteral("list.txt"));
        writeFile(list, "new.jpg,:;:,New long,:;:," + colon(t.dir + QStringLiteral("/gone/new.jpg")).toUtf8()
                            + ",:;:,,:;:,1,:;:,\r");
        fw::Dialogs::get().queue(list);
        fw::Dialogs::get().queue(QString()); // Escape at "Unable to find image"
        Menu::instance().item(QStringLiteral("ImportVersion1ImageList"))->trigger();
        t.records << Record{"new.jpg", "new.jpg", "New long", "", "1"};
    };
    struct Case {
        const char* name;
        std::function<void(Main&, UnreadablePicture&)> fail;
        std::function<void(Main&, UnreadablePicture&)> command;
        const char* typed = ""; // typed into the simple description after the failure
    };
    const Case cases[] = {
        {"Refresh", selectFake, [](Main& m, UnreadablePicture&) { clickButton(m.RefreshBevelButton); }},
        {"Next", selectFake, [](Main& m, UnreadablePicture&) { clickButton(m.RightBevelButton); }},
        {"Previous", selectFake, [](Main& m, UnreadablePicture&) { clickButton(m.LeftBevelButton); }},
        {"Next, after typing", selectFake, [](Main& m, UnreadablePicture&) { clickButton(m.RightBevelButton); },
         " typed"},
        {"toolbar Save", selectFake,
         [](Main& m, UnreadablePicture& t) {
             fw::Dialogs::get().queue(t.tempPath(QStringLiteral("album.alf")));
             clickTool(m, m.MainToolbar->ToolItemSave);
         }},
        {"Create", selectFake,
         [](Main& m, UnreadablePicture& t) {
             const QString out = t.tempPath(QStringLiteral("out"));
             QDir().mkpath(out);
             albumModel.OutField = colon(out);
             clickButton(m.StartButton);
             QElapsedTimer clock;
             clock.start();
             while (m.BuildThread->isRunning() && clock.elapsed() < 60000)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
         }},
        {"Change", selectFake, [](Main& m, UnreadablePicture&) { clickButton(m.NewNameButton1); }},
        {"row click", selectFake, [](Main& m, UnreadablePicture&) { clickRow(m, 0); }},
        {"row click, after typing", selectFake, [](Main& m, UnreadablePicture&) { clickRow(m, 2); }, " typed"},
        {"keyboard row move", selectFake,
         [](Main& m, UnreadablePicture&) {
             m.OrderBox->setFocus();
             QTest::keyClick(m.OrderBox, Qt::Key_Down);
         }},
        {"version-1 import, then Next", importMissing,
         [](Main& m, UnreadablePicture&) { clickButton(m.RightBevelButton); }},
        {"version-1 import, then Refresh, after typing", importMissing,
         [](Main& m, UnreadablePicture&) { clickButton(m.RefreshBevelButton); }, " typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main& m = start();
        c.fail(m, *this);
        const int failed = albumModel.lb;
        ASSERT_TRUE(failed == 1 || failed == 3) << failed; // fake.jpg, or the imported image
        expectRecordsAndPanel(m); // the panel shows the image that failed
        if (*c.typed) {
            typeInto(m.DescField1, QString::fromLatin1(c.typed));
            Record& r = records[failed];
            r.desc += QString::fromLatin1(c.typed);
            r.sdesc = r.desc; // the simple page's one description is both
        }
        c.command(m, *this);
        expectRecordsAndPanel(m);
    }
}

// A picture that cannot be shown is named with the reason, once for each
// time it is selected; the panel shows no other image's preview.
TEST_F(UnreadablePicture, TheMessageNamesTheFileAndWhyOncePerSelection)
{
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* message;
        const char* width; // the size the panel shows
    };
    const Case cases[] = {
        {"fake.jpg", "this is a text file, not a picture\n", "The image fake.jpg could not be read as a picture.", ""},
        {"huge.jpg", bombs::progressiveJpeg(16000, 16000),
         "The picture huge.jpg has 16000 x 16000 pixels, more than an album takes (50 megapixels).", "16000 pixels"},
        {"huge.png", bombs::png(9000, 9000, false),
         "The picture huge.png has 9000 x 9000 pixels, more than an album takes (50 megapixels).", "9000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Main& m = start();
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.file);
        writeFile(path, c.bytes);
        albumModel.paths[1] = colon(path);
        albumModel.contents[1] = QString::fromLatin1(c.file);
        m.ReBuildOrderBox();
        m.OrderBox->setListIndex(0);
        ASSERT_FALSE(vars.holdpic.isNull());
        clickRow(m, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(text(fw::Dialogs::get().messages().join(QLatin1Char('|'))), c.message);
        EXPECT_TRUE(vars.holdpic.isNull());
        EXPECT_TRUE(m.PCanvas->backdrop().isNull());
        EXPECT_EQ(text(m.PathText1->text()), text(QDir::toNativeSeparators(path)));
        EXPECT_EQ(text(m.WidthText1->text()), c.width);
        EXPECT_EQ(text(m.HeightText->text()), c.width);
        // Pressed again: no second message; moved away and back by keyboard: one more.
        clickRow(m, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(fw::Dialogs::get().messages().size(), 1) << text(fw::Dialogs::get().messages().join('|'));
        m.OrderBox->setFocus();
        QTest::keyClick(m.OrderBox, Qt::Key_Up);
        QTest::keyClick(m.OrderBox, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(text(fw::Dialogs::get().messages().join(QLatin1Char('|'))), std::string(c.message) + "|" + c.message);
    }
}

// With real message boxes: the box that names the unreadable picture takes
// the focus from the list, and still comes once for one click, with the
// clicked row selected and shown.
TEST_F(UnreadablePicture, ARealMessageBoxComesOncePerClick)
{
    Main& m = start();
    m.OrderBox->setFocus();
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(10);
    fw::Dialogs::get().setScripted(false);
    clickRow(m, 1);
    // Events are served until the box came and went, and a while after.
    for (int turns = 0; turns < 200 && (shown.isEmpty() || turns < 50); ++turns)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    fw::Dialogs::get().setScripted(true);
    EXPECT_EQ(text(shown.join(QLatin1Char('|'))), "The image fake.jpg could not be read as a picture.");
    EXPECT_EQ(albumModel.lb, 1);
    EXPECT_EQ(m.OrderBox->ListIndex(), 1);
    EXPECT_EQ(text(m.NewNameField1->text()), "fake.jpg");
    EXPECT_EQ(text(albumModel.desc.join(QLatin1Char('|'))), "Good long|Fake long|Last long");
}
