// The unsaved mark: every kind of change to the album sets it, and quitting
// then asks; Open, New and a save clear it. New from the menu empties the
// album whether or not a row is selected.
#include <QDir>
#include <iostream>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>

#include "app/app.h"
#include "app/menubar.h"
#include "programtools.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "ftp/windows/startuploadwin.h"
#include "import/addimages.h"
#include "import/iphotowin.h"
#include "mainwindow/main.h"
#include "mainwindow/savebefore.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/metapage.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/settingstable.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "platform/filewriter.h"
#include "support/fixture.h"
#include "support/smalldisk.h"
#include "watermark/editor/pages.h"
#include "watermark/editor/watermark.h"
#include "wizards/assistant.h"
#include "wizards/customwiz.h"

namespace {

const QString kQuestion =
    QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before quitting?");
const QString kOpenQuestion =
    QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before opening another album?");

int questionsAsked(const QString& question = kQuestion)
{
    int n = 0;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        if (a.kind == QLatin1String("confirm") && a.text == question)
            ++n;
    return n;
}

} // namespace

class UnsavedTest : public PellivoTest {
protected:
    // An album of two real pictures, saved state: no unsaved mark.
    Main& twoPictures()
    {
        resetPellivoState();
        Main& m = Main::instance();
        m.show();
        Vars::ArraysRedim();
        dir = tempPath(QStringLiteral("pictures"));
        QDir().mkpath(dir);
        QImage pic(40, 30, QImage::Format_RGB32);
        pic.fill(Qt::darkCyan);
        QList<FolderItem> files;
        for (const char* name : {"a.jpg", "b.jpg"}) {
            pic.save(dir + QLatin1Char('/') + QLatin1String(name), "JPEG");
            files << FolderItem(dir + QLatin1Char('/') + QLatin1String(name));
        }
        m.Event_DropObject(files);
        albumModel.lb = 0;
        m.OrderBox->setListIndex(0);
        m.GetInfo();
        albumModel.ModifiedMBS = false;
        fw::Dialogs::get().reset();
        return m;
    }
    QString dir;
};

TEST_F(UnsavedTest, EveryKindOfChangeSetsTheMarkAndQuitAsks)
{
    struct Case {
        const char* change;
        std::function<void(Main&, const QString& dir)> act;
    };
    const Case cases[] = {
        {"files dropped", [](Main& m, const QString& d) {
             QImage(10, 10, QImage::Format_RGB32).save(d + "/c.png");
             m.Event_DropObject({FolderItem(d + "/c.png")});
         }},
        {"folder added", [](Main& m, const QString& d) {
             m.Incoming = FolderItem(d);
             m.LoadFolder();
         }},
        {"image removed", [](Main& m, const QString&) { m.BevelDelete(); }},
        {"all images removed", [](Main& m, const QString&) { m.BevelODelete(); }},
        {"image moved", [](Main& m, const QString&) { m.BevelDown(); }},
        {"image renamed", [](Main& m, const QString&) {
             m.NewNameField->setText("renamed.jpg");
             m.NewNameButton_Action(m.NewNameField);
         }},
        {"described", [](Main& m, const QString&) {
             m.DescField->setPlainText("A long description");
             m.DescField_LostFocus();
         }},
        {"short description", [](Main& m, const QString&) {
             m.SDescField->setText("short");
             m.SDescField_LostFocus();
         }},
        {"rotated", [](Main& m, const QString&) {
             m.pressRotation(1);
             m.setrotation(0); // kept as the selection moves on
             EXPECT_EQ(vars.rotation[0], QStringLiteral("1"));
         }},
        {"output folder chosen", [](Main& m, const QString& d) {
             fw::Dialogs::get().queue(d);
             m.OutButton_Action();
         }},
        {"Restore Defaults", [](Main&, const QString&) {
             fw::Dialogs::get().queue(QString()); // the file choice cancelled
             App._FileRestoreDefaults_Action();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Main& m = twoPictures();
        c.act(m, dir);
        EXPECT_TRUE(albumModel.ModifiedMBS);
        fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
        App.Event_Close();
        EXPECT_EQ(questionsAsked(), 1);
    }

    // Looking is no change: selecting, and leaving a field unchanged.
    Main& m = twoPictures();
    m.OrderBox_CellClick(1, 0);
    m.DescField_LostFocus();
    m.SDescField_LostFocus();
    EXPECT_FALSE(albumModel.ModifiedMBS);
    App.Event_Close();
    EXPECT_EQ(questionsAsked(), 0);
}

TEST_F(UnsavedTest, SaveOpenAndNewClearTheMark)
{
    Main& m = twoPictures();
    m.albumChanged();
    const QString album = tempPath(QStringLiteral("Two.alf"));
    fw::Dialogs::get().queue(album);
    albumdoc::SaveAlbum();
    EXPECT_FALSE(albumModel.ModifiedMBS);

    // Open asks about unsaved changes first, in the words of opening
    // another album, then clears the mark.
    m.albumChanged();
    fw::Dialogs::get().queue(album);
    fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
    albumdoc::PrefsLoadAllXML();
    EXPECT_EQ(questionsAsked(kOpenQuestion), 1);
    EXPECT_EQ(questionsAsked(kQuestion), 0);
    EXPECT_FALSE(albumModel.ModifiedMBS);
    EXPECT_EQ(albumModel.contents.size(), 2);

    m.albumChanged();
    fw::Dialogs::get().queue(QStringLiteral("Discard"));
    App._FileNew_Action();
    EXPECT_FALSE(albumModel.ModifiedMBS);
}

// File > New Album with no row selected empties the album, as the toolbar's does.
TEST_F(UnsavedTest, NewFromTheMenuWithNoSelectionEmptiesTheAlbum)
{
    Main& m = twoPictures();
    m.OrderBox->setListIndex(-1);
    albumModel.lb = -1;
    ASSERT_LT(m.OrderBox->ListIndex(), 0);
    fw::Dialogs::get().queue(QStringLiteral("Discard"));
    App._FileNew_Action();
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_EQ(vars.rotation.size(), 0);
    EXPECT_EQ(m.OrderBox->ListCount(), 0);
    EXPECT_EQ(vars.AlbumName, QStringLiteral("untitled"));
}

namespace {

// Every setting of the album as its document writes it, but its own name and
// place and the passwords.
QStringList settingsText()
{
    QStringList out;
    for (const albumdoc::SettingElement& e : albumdoc::settingElements()) {
        const QByteArray key(e.key);
        if (key != "albumName" && key != "AlbumFilePath" && key != "ftpPass" && key != "PHPloginPass")
            out << QString::fromLatin1(e.key) + QLatin1Char('=') + albumdoc::valueText(e);
    }
    out << WaterVarsModule::CreateSaveSettingXML();
    return out;
}

QStringList questions()
{
    QStringList out;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        if (a.kind == QLatin1String("confirm"))
            out << a.text;
    return out;
}

} // namespace

class AlbumChangesTest : public PellivoTest {
protected:
    // The program started, then an album of one photo opened from its file,
    // as the user meets a saved album: nothing to save.
    void openAlbum(const QString& title = QStringLiteral("Trip"), const QString& file = {})
    {
        programtools::startProgram();
        Vars::ArraysRedim();
        Vars::ArrayAppend({"kept.jpg", "kept", "", programtools::colonOf(programtools::photo(tempPath("Pictures/kept.jpg"))), "N", "0"});
        vars.titleField = title;
        vars.HeaderField = QStringLiteral("A week by the sea");
        album = file.isEmpty() ? tempPath(QStringLiteral("Trip.alf")) : file;
        fw::Dialogs::get().queue(album);
        albumdoc::SaveAlbum();
        resetPellivoState();
        programtools::startProgram();
        App.Event_OpenDocument(FolderItem(album));
        ASSERT_EQ(albumModel.contents, QStringList{"kept.jpg"});
        bytes = programtools::fileBytes(album);
        fw::Dialogs::get().reset();
    }
    QString album;
    QByteArray bytes;
};

// Each window that changes the album leaves it unsaved, whether or not it
// says so itself: New asks first, the file is untouched until then, and Save
// writes the change into the album's file.
TEST_F(AlbumChangesTest, EveryWindowThatChangesTheAlbumLeavesItUnsaved)
{
    struct Case {
        const char* window;
        std::function<void(const QString& dir)> act;
        QByteArray written; // what the saved file then holds
        bool saveAs = false; // the change leaves the album untitled
    };
    const Case cases[] = {
        {"watermark editor Save", [](const QString&) {
             watermark::watermark& e = watermark::watermark::instance();
             e.waitForPreview();
             e.line1.WaterField->setText(QStringLiteral("Copyright Ann"));
             e.SaveButton1_Action();
         }, "Copyright Ann"},
        {"settings dialog Save", [](const QString&) {
             MainPrefsWin& w = MainPrefsWin::showDialog();
             w.page<prefs::MetaPage>(4).ftitleField->setText(QStringLiteral("Harbour days"));
             w.SaveButton_Action();
             w.SaveTimer->stop();
             w.SaveTimer_Action();
         }, "<titlefield>Harbour days</titlefield>"},
        {"FTP settings Save", [](const QString&) {
             StartUploadWin& w = StartUploadWin::instance();
             w.pfldHost->setText(QStringLiteral("ftp.example.test"));
             w.saveButton->click();
         }, "ftp.example.test"},
        {"custom template wizard", [](const QString& dir) {
             const QString page = dir + "/site.html";
             QFile f(page);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("<html><head><title><!--PellivoTitle --></title><!--PellivoHead--></head><body>"
                     "<!--PellivoBody --><!--PellivoHeader--><!--PellivoTable --><!--PellivoFooter--></body></html>");
             f.close();
             CustomWiz& w = CustomWiz::instance();
             fw::Dialogs::get().queue(page);
             w.OpenButton_Action();
             fw::Dialogs::get().queue(dir + "/site_template.html");
             w.LoadCustom2();
         }, "site_template.html</CustomPathField>"},
        {"album assistant, output folder", [](const QString& dir) {
             Assistant1& a = Assistant1::instance();
             a.forwardButton_Action(); // to step 3, the output folder
             a.forwardButton_Action();
             const QString out = dir + "/Web";
             QDir().mkpath(out);
             fw::Dialogs::get().queue(out);
             a.ActionButton->click();
         }, ":Web</outField>"},
        {"add images window", [](const QString& dir) {
             AddImages& w = AddImages::instance();
             fw::Dialogs::get().queue(programtools::photo(dir + "/More/added.jpg"));
             w.ImageButton_Action();
             w.INButton_Action();
         }, "<Img1_Name>added.jpg</Img1_Name>"},
        {"batch import window", [](const QString& dir) {
             programtools::photo(dir + "/Batch/batch.jpg");
             iphotowin& w = iphotowin::instance();
             fw::Dialogs::get().queue(dir + "/Batch");
             w.browsebutton_Action();
             w.FileList->topLevelItem(0)->setCheckState(0, Qt::Checked);
             w.AddButton_Action();
         }, "<Img1_Name>batch.jpg</Img1_Name>"},
        {"Restore Defaults", [](const QString&) {
             fw::Dialogs::get().queue(prefs::appStoreFolder.Child(QStringLiteral("PellivoPrefs")).path());
             App._FileRestoreDefaults_Action();
         }, "<ThumbField>125</ThumbField>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        resetPellivoState();
        openAlbum();
        c.act(tempPath());
        QCoreApplication::processEvents();
        EXPECT_EQ(programtools::fileBytes(album), bytes); // nothing written yet

        // New asks before the change is thrown away; Save keeps it.
        fw::Dialogs::get().reset();
        fw::Dialogs::get().queue(QStringLiteral("Save"));
        if (c.saveAs)
            fw::Dialogs::get().queue(album);
        App._FileNew_Action();
        EXPECT_EQ(questions(), QStringList{QStringLiteral("Save before New?")});
        const QByteArray saved = programtools::fileBytes(album);
        EXPECT_NE(saved, bytes);
        EXPECT_TRUE(saved.contains(c.written)) << saved.toStdString();
    }
}

// Quitting asks one question, and only when something is unsaved: none for
// an album just opened, the save-before-close form for a named album with
// changes, the unsaved-changes form for an untitled one.
TEST_F(AlbumChangesTest, QuitAsksOnceAndOnlyWhenSomethingIsUnsaved)
{
    struct Case {
        const char* album;
        std::function<void()> change;
        QStringList asked;
    };
    const Case cases[] = {
        {"opened, untouched", [] {}, {}},
        {"opened, changed", [] { Main::instance().BevelDelete(); }, {QStringLiteral("Save before Close?")}},
        {"untitled, changed", [] {
             vars.AlbumName = QStringLiteral("untitled");
             Main::instance().BevelDelete();
         }, {kQuestion}},
    };
    for (const Case& c : cases) {
        for (const char* how : {"quit", "close box"}) {
            SCOPED_TRACE(std::string(c.album) + ", " + how);
            resetPellivoState();
            openAlbum();
            Main::instance().OrderBox->setListIndex(0);
            c.change();
            // The second button of whichever question comes.
            fw::Dialogs::get().queue(c.asked.value(0) == kQuestion ? QStringLiteral("Don't Save") : QStringLiteral("Close"));
            if (QLatin1String(how) == QLatin1String("quit")) {
                App.quitProgram();
            } else {
                Main::instance().close();
                App.quitProgram(); // the last window closed
            }
            EXPECT_EQ(questions(), c.asked);
            EXPECT_EQ(programtools::fileBytes(album), bytes);
        }
    }
}

TEST_F(AlbumChangesTest, UnsavedChangesQuestionHasItsForm)
{
    DirtyWindow& w = DirtyWindow::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Unsaved changes to Album"));
    EXPECT_EQ(w.size(), QSize(464, 105));
    EXPECT_EQ(w.QuestionText->text(), kQuestion);
    EXPECT_EQ(w.QuestionText->geometry(), QRect(20, 14, 424, 39));
    EXPECT_EQ(w.DontSaveButton->text(), QStringLiteral("Don't Save"));
    EXPECT_EQ(w.DontSaveButton->geometry(), QRect(20, 65, 100, 20));
    EXPECT_EQ(w.SaveButton->text(), QStringLiteral("Save"));
    EXPECT_EQ(w.SaveButton->geometry(), QRect(344, 65, 100, 20));
    EXPECT_TRUE(w.SaveButton->isDefault());
    for (const QString& question : {kQuestion, kOpenQuestion}) {
        const QRect need = QFontMetrics(w.QuestionText->font())
                               .boundingRect(QRect(0, 0, 424, 1000), Qt::AlignHCenter | Qt::TextWordWrap, question);
        EXPECT_LE(need.height(), w.QuestionText->height());
    }

    // As the user meets it, asked before another album opens: Return presses
    // Save, "Don't Save" answers no, and Escape presses neither and backs out.
    using albumdoc::UnsavedChoice;
    fw::Dialogs::get().setScripted(false);
    QTimer::singleShot(0, [&w] {
        EXPECT_EQ(w.QuestionText->text(), kOpenQuestion);
        fw::saveScreenshot(&w, screenshotPath(QStringLiteral("unsaved_changes.png")));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &enter);
    });
    EXPECT_EQ(w.ask(kOpenQuestion), UnsavedChoice::Save);
    QTimer::singleShot(0, [&w] {
        EXPECT_EQ(w.QuestionText->text(), kQuestion);
        w.DontSaveButton->click();
    });
    EXPECT_EQ(w.ask(kQuestion), UnsavedChoice::DontSave);
    QTimer::singleShot(0, [&w] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &escape);
    });
    EXPECT_EQ(w.ask(kQuestion), UnsavedChoice::Closed);
    fw::Dialogs::get().setScripted(true);
}

// New, from the menu or the toolbar, whatever the answer to its question:
// the album keeps its settings and output folder, loses its images and its
// file, and the next Save asks for a new file; the album before stays as the
// answer left it.
TEST_F(AlbumChangesTest, NewKeepsTheSettingsAndTheNextSaveAsksForAFile)
{
    struct Case {
        const char* how;
        const char* answer;
        std::function<void()> newAlbum;
    };
    const Case cases[] = {
        {"menu, Discard", "Discard", [] { App._FileNew_Action(); }},
        {"menu, Save", "Save", [] { App._FileNew_Action(); }},
        {"toolbar, Discard", "Discard", [] { Main::instance().MainToolbar_Action(QStringLiteral("ToolItemNew")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        resetPellivoState();
        openAlbum(QStringLiteral("Sample album - a week by the sea"));
        Main& m = Main::instance();
        const QString out = tempPath(QStringLiteral("Web"));
        QDir().mkpath(out);
        fw::Dialogs::get().queue(out);
        m.OutButton_Action();
        WaterVars.W1Text = QStringLiteral("Copyright Ann");
        vars.RowPop = 5;
        m.albumChanged();
        const QStringList settings = settingsText();
        fw::Dialogs::get().reset();
        fw::Dialogs::get().queue(QString::fromLatin1(c.answer));
        c.newAlbum();
        EXPECT_EQ(questions(), QStringList{QStringLiteral("Save before New?")});
        const QByteArray before = programtools::fileBytes(album);
        EXPECT_EQ(before == bytes, QLatin1String(c.answer) == QLatin1String("Discard"));
        EXPECT_EQ(settingsText().join(QLatin1Char('\n')), settings.join(QLatin1Char('\n')));
        EXPECT_EQ(m.OutField->text(), programtools::colonOf(out));
        EXPECT_TRUE(albumModel.contents.isEmpty());
        EXPECT_EQ(m.OrderBox->ListCount(), 0);
        EXPECT_EQ(m.NewNameField->text(), QString());
        EXPECT_EQ(vars.AlbumFilePath, QString());
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Pellivo Web Albums - untitled"));

        // Nothing to save yet; Save asks where, and the album before is untouched.
        fw::Dialogs::get().reset();
        App.Event_Close();
        EXPECT_TRUE(questions().isEmpty());
        const QString next = tempPath(QStringLiteral("Next.alf"));
        fw::Dialogs::get().queue(next);
        App._FileSaveConfig_Action();
        EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
        EXPECT_EQ(programtools::fileBytes(album), before);
        const QByteArray written = programtools::fileBytes(next);
        EXPECT_TRUE(written.contains("<HeaderField>A week by the sea</HeaderField>")) << written.toStdString();
        EXPECT_TRUE(written.contains("<RowPop>5</RowPop>"));
        EXPECT_TRUE(written.contains("Copyright Ann"));
        EXPECT_TRUE(written.contains(("<outField>" + programtools::colonOf(out) + "</outField>").toUtf8()));
        EXPECT_FALSE(written.contains("<Img0_Name>"));
        EXPECT_EQ(vars.AlbumName, QStringLiteral("Next.alf"));
    }
}

// A Save chosen in a question before the album gives way is never skipped.
// New, Open, Open Recent, Quit and the close box, each answered Save: when
// the album was saved the command goes on; when nothing was saved (the save
// dialog cancelled, the write failed on a full disk) the command stops and
// the album, its unsaved mark and the window stay as they were.
TEST_F(AlbumChangesTest, ASaveThatSavedNothingStopsTheCommand)
{
    // The full disk: a real tmpfs, or the writer's fault hook where none can
    // be mounted.
    const QString diskFolder = tempPath(QStringLiteral("disk"));
    QDir().mkpath(diskFolder);
    SmallDisk disk(diskFolder, 256 * 1024);
    if (!disk.mounted())
        std::cout << "[  NOTE    ] fault hook for the full disk: " << disk.skipReason().toStdString() << "\n";
    const auto fillDisk = [&] {
        if (disk.mounted())
            disk.fill();
        else
            filewriter::setFaultHook([&](const QString& path) { return path.startsWith(diskFolder); });
    };
    const auto emptyDisk = [&] {
        if (disk.mounted())
            disk.unfill();
        filewriter::setFaultHook(nullptr);
    };

    const QString kNewQuestion = QStringLiteral("Save before New?");
    const QString kCloseQuestion = QStringLiteral("Save before Close?");
    struct Command {
        const char* name;
        QStringList before;  // answers the command needs before the question
        std::function<void()> run;
        QString untitledQuestion, namedQuestion;
    };
    const Command commands[] = {
        {"New", {}, [] { App._FileNew_Action(); }, kNewQuestion, kNewQuestion},
        {"Open", {QStringLiteral("other")}, [] { App._FileLoadConfig_Action(); }, kOpenQuestion, kOpenQuestion},
        {"Open Recent", {}, [] {
             Menu::instance().menuUpdate();
             App.RecentItems.action(1)->trigger(); // the other album, below a third
         }, kOpenQuestion, kOpenQuestion},
        {"Quit", {}, [] { App.quitProgram(); }, kQuestion, kCloseQuestion},
        {"close box", {}, [] {
             if (Main::instance().close())
                 App.quitProgram(); // the last window closed
         }, kQuestion, kCloseQuestion},
    };
    enum class Answer { Saved, Cancelled, Failed };
    struct Case {
        bool named;     // the album has its own file (on the disk) rather than none
        Answer answer;
        const char* label;
    };
    const Case cases[] = {
        {false, Answer::Saved, "untitled, saved"},
        {false, Answer::Cancelled, "untitled, save dialog cancelled"},
        {false, Answer::Failed, "untitled, save failed"},
        {true, Answer::Failed, "named, save failed"},
    };
    for (const Case& c : cases) {
        for (const Command& cmd : commands) {
            SCOPED_TRACE(std::string(cmd.name) + ", " + c.label);
            resetPellivoState();
            emptyDisk();
            for (const QString& f : QDir(diskFolder).entryList(QDir::Files))
                QFile::remove(diskFolder + QLatin1Char('/') + f);
            QFile::remove(tempPath(QStringLiteral("Saved.alf")));
            // The other album, which Open and Open Recent bring.
            openAlbum(QStringLiteral("Other"), tempPath(QStringLiteral("Other.alf")));
            const QString other = album;
            if (c.named) {
                resetPellivoState();
                openAlbum(QStringLiteral("Trip"), diskFolder + QStringLiteral("/Trip.alf"));
            } else {
                fw::Dialogs::get().queue(QStringLiteral("Discard"));
                App._FileNew_Action();
                ASSERT_EQ(vars.AlbumName, QStringLiteral("untitled"));
            }
            App.RecentItems.Add(FolderItem(other));
            QFile::remove(tempPath(QStringLiteral("Third.alf")));
            ASSERT_TRUE(QFile::copy(other, tempPath(QStringLiteral("Third.alf"))));
            App.RecentItems.Add(FolderItem(tempPath(QStringLiteral("Third.alf"))));
            const auto recentNames = [] {
                QStringList names;
                for (int i = 0; i < App.RecentItems.Count(); ++i)
                    names << App.RecentItems.File(i).Name();
                return names;
            };
            const QStringList recent = recentNames();
            Main& m = Main::instance();
            m.Event_DropObject({FolderItem(programtools::photo(tempPath(QStringLiteral("Pictures/added.jpg"))))});
            ASSERT_TRUE(albumdoc::unsavedChanges());
            const QString contents = albumModel.contents.join(QLatin1Char('|'));
            const QString title = m.windowTitle();
            const QByteArray file = programtools::fileBytes(album); // the album's own file, or the other album's
            bool ended = false;
            App.endProgram = [&ended] { ended = true; };
            if (c.answer == Answer::Failed)
                fillDisk();

            fw::Dialogs::get().reset();
            for (const QString& a : cmd.before)
                fw::Dialogs::get().queue(a == QLatin1String("other") ? other : a);
            fw::Dialogs::get().queue(QStringLiteral("Save"));
            const QString saveAs = c.answer == Answer::Saved ? tempPath(QStringLiteral("Saved.alf"))
                : c.answer == Answer::Failed                 ? diskFolder + QStringLiteral("/Saved.alf")
                                                             : QString();
            if (!c.named)
                fw::Dialogs::get().queue(saveAs);
            cmd.run();
            QCoreApplication::processEvents();
            emptyDisk();

            EXPECT_EQ(questions(), QStringList{c.named ? cmd.namedQuestion : cmd.untitledQuestion});
            EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
            if (c.answer == Answer::Saved) {
                // Saved: the command went on.
                EXPECT_TRUE(programtools::fileBytes(saveAs).contains(">added.jpg</Img"));
                const QString name(QString::fromLatin1(cmd.name));
                if (name == QLatin1String("New"))
                    EXPECT_TRUE(albumModel.contents.isEmpty());
                else if (name.startsWith(QLatin1String("Open")))
                    EXPECT_EQ(vars.AlbumFilePath, programtools::colonOf(other));
                else
                    EXPECT_TRUE(ended);
                continue;
            }
            // Nothing saved: the command stopped, the album and the window as they were.
            EXPECT_EQ(fw::Dialogs::get().messages().size(), c.answer == Answer::Failed ? 1 : 0)
                << fw::Dialogs::get().messages().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(ended);
            EXPECT_TRUE(m.isVisible());
            EXPECT_EQ(albumModel.contents.join(QLatin1Char('|')).toStdString(), contents.toStdString());
            EXPECT_EQ(m.OrderBox->ListCount(), c.named ? 2 : 1);
            EXPECT_TRUE(albumdoc::unsavedChanges());
            EXPECT_EQ(m.windowTitle().toStdString(), title.toStdString());
            EXPECT_EQ(vars.AlbumName.toStdString(), c.named ? "Trip.alf" : "untitled");
            EXPECT_TRUE(programtools::fileBytes(album) == file);
            EXPECT_FALSE(QFileInfo::exists(saveAs) && !saveAs.isEmpty());
            EXPECT_EQ(recentNames(), recent);

            // The command asks again next time, and a Don't Save lets it go on.
            if (QLatin1String(cmd.name) == QLatin1String("close box")) {
                fw::Dialogs::get().reset();
                fw::Dialogs::get().queue(c.named ? QStringLiteral("Close") : QStringLiteral("Don't Save"));
                cmd.run();
                EXPECT_EQ(questions().size(), 1);
                EXPECT_TRUE(ended);
            }
        }
    }
    App.endProgram = [] {};
}

// The save-before-new question stands over the main window, wherever that is.
TEST_F(AlbumChangesTest, SaveBeforeNewStandsOverTheMainWindow)
{
    openAlbum();
    Main& m = Main::instance();
    m.move(60, 30);
    QCoreApplication::processEvents();
    fw::Dialogs::get().setScripted(false);
    QRect asked;
    QTimer::singleShot(0, [&asked] {
        SaveBeforeNewWin& w = SaveBeforeNewWin::instance();
        asked = w.frameGeometry();
        w.CancelButton->click();
    });
    App._FileNew_Action();
    fw::Dialogs::get().setScripted(true);
    ASSERT_TRUE(asked.isValid());
    EXPECT_TRUE(m.frameGeometry().contains(asked)) << asked.x() << "," << asked.y();
    EXPECT_LE((asked.center() - m.frameGeometry().center()).manhattanLength(), 4);
    EXPECT_TRUE(albumModel.contents.isEmpty()); // Discard: the new album started
}
