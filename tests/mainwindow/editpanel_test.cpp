// The edit panel as a user works it with keyboard and mouse: what is typed is
// what the album holds when it is saved, built, replaced or left, and the
// panel always belongs to the highlighted row of the list.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <functional>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/toolbarep.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "userinput.h"

using namespace userinput;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class EditPanel : public PellivoTest {
protected:
    // The program as started, with three pictures dropped and the first one
    // clicked in the list; nothing unsaved.
    Main& start()
    {
        Main& m = startProgram();
        App.endProgram = [this] { ++ended; };
        Vars::ArraysRedim();
        m.ReBuildOrderBox();
        dir = tempPath(QStringLiteral("pictures"));
        QDir().mkpath(dir);
        QList<FolderItem> files;
        const QColor colours[] = {Qt::darkCyan, Qt::darkRed, Qt::darkYellow};
        for (int i = 0; i < 3; ++i) {
            QImage pic(40 + 10 * i, 30, QImage::Format_RGB32);
            pic.fill(colours[i]);
            const QString path = dir + QStringLiteral("/p%1.jpg").arg(i);
            pic.save(path, "JPEG");
            files << FolderItem(path);
        }
        m.Event_DropObject(files);
        clickRow(m, 0);
        EXPECT_EQ(albumModel.lb, 0);
        albumModel.ModifiedMBS = false;
        fw::Dialogs::get().reset();
        return m;
    }
    // The path the panel shows, as the file's own name.
    static QString shownFile(const Main& m) { return QFileInfo(m.PathText->text()).fileName(); }

    QString dir;
    int ended = 0;
};

// Typed into any field of either page and not left: every command that saves
// the album writes it, and the album is marked as changed from the first key.
TEST_F(EditPanel, WhatIsTypedIsWhatIsSaved)
{
    struct Field {
        const char* name;
        bool advanced;
        std::function<QWidget*(Main&)> field;
        const char* savedAs; // the element the typed text is saved in
    };
    const Field fields[] = {
        {"simple description", false, [](Main& m) -> QWidget* { return m.DescField1; }, "Desc"},
        {"simple description, as the short one", false, [](Main& m) -> QWidget* { return m.DescField1; }, "sDesc"},
        {"long description", true, [](Main& m) -> QWidget* { return m.DescField; }, "Desc"},
        {"short description", true, [](Main& m) -> QWidget* { return m.SDescField; }, "sDesc"},
        {"file name", false, [](Main& m) -> QWidget* { return m.NewNameField1; }, "Name"},
    };
    struct Command {
        const char* name;
        std::function<void(Main&, QWidget* field, const QString& file)> run;
    };
    const Command commands[] = {
        {"Ctrl+S", [](Main&, QWidget* field, const QString& file) {
             fw::Dialogs::get().queue(file);
             QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
         }},
        {"toolbar Save", [](Main& m, QWidget*, const QString& file) {
             fw::Dialogs::get().queue(file);
             clickTool(m, m.MainToolbar->ToolItemSave);
         }},
        {"Quit, then Save", [](Main&, QWidget* field, const QString& file) {
             fw::Dialogs::get().queue(QStringLiteral("Save"));
             fw::Dialogs::get().queue(file);
             QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
         }},
    };
    int n = 0;
    for (const Command& c : commands) {
        for (const Field& f : fields) {
            SCOPED_TRACE(std::string(c.name) + ", " + f.name);
            Main& m = start();
            if (f.advanced)
                clickButton(m.AdvancedEditButton);
            ASSERT_EQ(m.EditPagePanel->currentIndex(), f.advanced ? 1 : 0);
            QWidget* field = f.field(m);
            typeInto(field, QStringLiteral("Sunset"));
            EXPECT_TRUE(albumModel.ModifiedMBS); // before the field is left
            ASSERT_TRUE(field->hasFocus());
            const QString file = tempPath(QStringLiteral("album%1.alf").arg(n++));
            c.run(m, field, file);
            const QString saved = readAll(file);
            ASSERT_FALSE(saved.isEmpty());
            const QString element = QStringLiteral("<Img0_%1>").arg(QLatin1String(f.savedAs));
            const qsizetype at = saved.indexOf(element);
            ASSERT_GE(at, 0);
            EXPECT_TRUE(saved.mid(at + element.size()).startsWith(QStringLiteral("p0.jpgSunset"))
                        || saved.mid(at + element.size(), 6) == QStringLiteral("Sunset"))
                << saved.mid(at, 60).toStdString();
            // The other images keep what they had.
            EXPECT_FALSE(saved.contains(QStringLiteral("<Img1_%1>Sunset").arg(QLatin1String(f.savedAs))));
        }
    }
    EXPECT_EQ(ended, 5);
}

// New after a typed edit asks first, as it does after any other change; Create
// builds what was typed.
TEST_F(EditPanel, NewAsksAndCreateBuildsWhatWasTyped)
{
    Main& m = start();
    typeInto(m.DescField1, QStringLiteral("Harbour at dawn"));
    fw::Dialogs::get().queue(QStringLiteral("Discard"));
    clickTool(m, m.MainToolbar->ToolItemNew);
    ASSERT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_EQ(fw::Dialogs::get().asked().first().kind, QStringLiteral("confirm"));
    EXPECT_TRUE(albumModel.contents.isEmpty());

    Main& again = start();
    const QString out = tempPath(QStringLiteral("out"));
    QDir().mkpath(out);
    albumModel.OutField = Vars::GetFullPath(FolderItem(out));
    typeInto(again.DescField1, QStringLiteral("Harbour at dawn"));
    clickButton(again.StartButton);
    QElapsedTimer t;
    t.start();
    while (again.BuildThread->isRunning() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(albumModel.desc[0], QStringLiteral("Harbour at dawn"));
    EXPECT_EQ(albumModel.sdesc[0], QStringLiteral("Harbour at dawn"));
    QString pages;
    for (const QString& name : QDir(out).entryList({QStringLiteral("*.htm*")}, QDir::Files))
        pages += readAll(out + QLatin1Char('/') + name);
    EXPECT_TRUE(pages.contains(QStringLiteral("Harbour at dawn")));
}

// Moving through the list by keyboard or by the control pad moves the panel;
// the rotation buttons and the typed text act on the highlighted image.
TEST_F(EditPanel, ThePanelFollowsTheHighlightedRow)
{
    Main& m = start();
    m.OrderBox->setFocus();
    QTest::keyClick(m.OrderBox, Qt::Key_Down);
    ASSERT_EQ(m.OrderBox->ListIndex(), 1);
    EXPECT_EQ(albumModel.lb, 1);
    EXPECT_EQ(shownFile(m), QStringLiteral("p1.jpg"));
    EXPECT_EQ(m.NewNameField1->text(), QStringLiteral("p1.jpg"));
    EXPECT_EQ(m.WidthText->text(), QStringLiteral("50 pixels"));

    clickButton(m.rotate180Button);
    EXPECT_EQ(vars.rotation, (QStringList{"0", "2", "0"}));
    EXPECT_TRUE(albumModel.ModifiedMBS);
    typeInto(m.DescField1, QStringLiteral("Second"));

    // Back up with the keyboard: the first image is shown again, unturned,
    // and the second keeps its text and turn.
    m.OrderBox->setFocus();
    QTest::keyClick(m.OrderBox, Qt::Key_Up);
    EXPECT_EQ(shownFile(m), QStringLiteral("p0.jpg"));
    EXPECT_TRUE(m.rotate0Button->isChecked());
    EXPECT_EQ(albumModel.desc, (QStringList{"", "Second", ""}));
    EXPECT_EQ(albumModel.sdesc, (QStringList{"", "Second", ""}));
    QTest::keyClick(m.OrderBox, Qt::Key_End);
    EXPECT_EQ(shownFile(m), QStringLiteral("p2.jpg"));
    EXPECT_EQ(albumModel.lb, 2);

    // Move Up on the pad: the same image stays in the panel at its new place.
    clickButton(m.UpBevelButton);
    EXPECT_EQ(albumModel.contents, (QStringList{"p0.jpg", "p2.jpg", "p1.jpg"}));
    EXPECT_EQ(m.OrderBox->ListIndex(), 1);
    EXPECT_EQ(shownFile(m), QStringLiteral("p2.jpg"));
    clickButton(m.rotate90Button);
    EXPECT_EQ(vars.rotation, (QStringList{"0", "1", "2"}));

    // A drag moves the dragged image; the panel stays with it.
    m.OrderBox->dropRowAt(1, 0);
    EXPECT_EQ(albumModel.contents, (QStringList{"p2.jpg", "p0.jpg", "p1.jpg"}));
    EXPECT_EQ(m.OrderBox->ListIndex(), 0);
    EXPECT_EQ(albumModel.lb, 0);
    EXPECT_EQ(shownFile(m), QStringLiteral("p2.jpg"));

    // Delete: the panel shows the image now selected.
    QTest::keyClick(m.OrderBox, Qt::Key_End);
    EXPECT_EQ(shownFile(m), QStringLiteral("p1.jpg"));
    EXPECT_EQ(m.DescField1->toPlainText(), QStringLiteral("Second"));
    EXPECT_TRUE(m.rotate180Button->isChecked());
    clickButton(m.DeleteBevelButton);
    EXPECT_EQ(albumModel.contents, (QStringList{"p2.jpg", "p0.jpg"}));
    EXPECT_EQ(m.OrderBox->ListIndex(), albumModel.lb);
    EXPECT_EQ(m.NewNameField1->text(), albumModel.contents[albumModel.lb]);

    // A click on a row shows it, and a second click changes nothing.
    clickRow(m, 0);
    EXPECT_EQ(shownFile(m), QStringLiteral("p2.jpg"));
    EXPECT_TRUE(m.rotate90Button->isChecked());
    const bool before = albumModel.ModifiedMBS;
    albumModel.ModifiedMBS = false;
    clickRow(m, 0);
    EXPECT_FALSE(albumModel.ModifiedMBS);
    albumModel.ModifiedMBS = before;

    // The saved album holds the turns where the user gave them.
    const QString file = tempPath(QStringLiteral("turns.alf"));
    fw::Dialogs::get().queue(file);
    QTest::keyClick(m.OrderBox, Qt::Key_S, Qt::ControlModifier);
    const QString saved = readAll(file);
    EXPECT_TRUE(saved.contains(QStringLiteral("<Img0_Name>p2.jpg</Img0_Name>")));
    EXPECT_TRUE(saved.contains(QStringLiteral("<Img0_Rotation>1</Img0_Rotation>")));
    EXPECT_TRUE(saved.contains(QStringLiteral("<Img1_Rotation>0</Img1_Rotation>")));
}

// A build reads and rewrites the list (the typed description is committed,
// the rows are made anew): every row keeps the one-line height it had, also a
// row whose description has several lines.
TEST_F(EditPanel, ListRowsStayOneLineThroughABuild)
{
    Main& m = start();
    const QString out = tempPath(QStringLiteral("out"));
    QDir().mkpath(out);
    albumModel.OutField = Vars::GetFullPath(FolderItem(out));
    typeInto(m.DescField1, QStringLiteral("Harbour"));
    QTest::keyClick(m.DescField1, Qt::Key_Return);
    QTest::keyClicks(m.DescField1, QStringLiteral("at dawn"));
    clickRow(m, 1);
    auto heights = [&m] {
        QList<int> h;
        for (int row = 0; row < m.OrderBox->ListCount(); ++row)
            h << m.OrderBox->visualItemRect(m.OrderBox->topLevelItem(row)).height();
        return h;
    };
    const QList<int> before = heights();
    ASSERT_EQ(before.size(), 3);
    const int oneLine = before[1];
    EXPECT_LT(oneLine, 2 * m.OrderBox->fontMetrics().height());
    clickButton(m.StartButton);
    QElapsedTimer t;
    t.start();
    while (m.BuildThread->isRunning() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    ASSERT_TRUE(albumModel.desc[0].contains(QStringLiteral("at dawn")));
    EXPECT_EQ(heights(), QList<int>(3, oneLine)) << "before the build: " << before[0] << "," << before[1] << ","
                                                 << before[2];
}

// A long file name is shown from its start, on both edit pages, whichever
// row is clicked and after a name is changed.
TEST_F(EditPanel, TheFileNameFieldShowsTheStartOfALongName)
{
    Main& m = start();
    const QString longName = QStringLiteral("a very long name of a holiday photo taken at the lake in the evening.jpg");
    albumModel.contents[1] = longName;
    m.ReBuildOrderBox();
    clickRow(m, 1);
    for (QLineEdit* field : {m.NewNameField, m.NewNameField1}) {
        EXPECT_EQ(field->text(), longName);
        EXPECT_EQ(field->cursorPosition(), 0) << field->objectName().toStdString();
    }
    clickRow(m, 0);
    clickRow(m, 1);
    EXPECT_EQ(m.NewNameField1->cursorPosition(), 0);
}
