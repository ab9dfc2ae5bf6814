// The custom template wizard's window: form, tab order, sizing, Select, the
// hover help and the marker tiles with their drags and drops.
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "platform/filetypes.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "wizards/customwiz.h"
#include "wizardtools.h"

using CustomWizard = PellivoTest;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // ASSERT_TRUE in a void helper ends only this helper on failure; the calling test goes on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Drops `text` onto the page text at character position `at`.
void dropAt(CustomWiz& w, int at, const QString& text)
{
    QTextCursor c(w.PageField->document());
    c.setPosition(at);
    // A point one pixel right of the centre of the caret rectangle at that position, so the drop
    // is placed at that character position.
    const QPoint p = w.PageField->cursorRect(c).center() + QPoint(1, 0);
    QMimeData data;
    data.setText(text);
    // The events go to the viewport, the widget of the scroll area that receives drag and drop.
    QWidget* target = w.PageField->viewport();
    // Enter, move and drop are sent in the order a real drag produces them.
    QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(p), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace

TEST_F(CustomWizard, FormPlacementAndSizing)
{
    Main& m = Main::instance();
    m.move(40, 30);
    App._WizardsCustomTemplatesWizard_Action();
    CustomWiz& w = CustomWiz::instance();
    EXPECT_EQ(w.windowTitle(), "Custom Template Wizard");
    // Qt holds a window to its minimum: it opens 665 x 500, not 470 high.
    EXPECT_EQ(w.size(), QSize(665, 500));
    EXPECT_EQ(w.minimumSize(), QSize(600, 500));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    // atTopOf gives the expected top-left from the main window's geometry and the wizard's size.
    EXPECT_EQ(w.geometry().topLeft(), fw::Window::atTopOf(m.geometry(), w.size()));
    // Height - 200 at opening; it starts under the two lines of the hover help.
    EXPECT_EQ(w.PageField->geometry(), QRect(13, 121, 655, 300));

    // The designed geometries: the six marker tiles sit in one row at y 60, each 100 x 25.
    const std::pair<QWidget*, QRect> placed[] = {
        {w.QTitle, {5, 60, 100, 25}},    {w.QHead, {113, 60, 100, 25}},    {w.Qbody, {220, 60, 100, 25}},
        {w.QHeader, {332, 60, 100, 25}}, {w.QTable, {438, 60, 100, 25}},   {w.QFooter, {546, 60, 100, 25}},
        {w.OpenButton, {295, 12, 69, 20}}, {w.HiddenText, {20, 92, 586, 28}}, {w.Step1text, {19, 13, 270, 19}}};
    for (auto [c, r] : placed)
        EXPECT_EQ(c->geometry(), r) << c->metaObject()->className();
    // The casts give the braced list a single element type.
    for (QWidget* hidden : {static_cast<QWidget*>(w.PagePathField), static_cast<QWidget*>(w.TitleBevel),
                            static_cast<QWidget*>(w.FooterBevel)})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(w.VCUButton->isDefault());

    // Tab order: only the buttons and the page text take the focus.
    QList<QWidget*> chain;
    const QList<QWidget*> focusable = {w.OpenButton, w.VCUButton, w.CancelButton, w.VCButton, w.PreviewButton,
                                       w.PageField};
    // Walks the focus chain once around from OpenButton, keeping the first visit of each focusable
    // widget and skipping every other widget in the chain.
    QWidget* at = w.OpenButton;
    do {
        if (focusable.contains(at) && !chain.contains(at))
            chain << at;
        at = at->nextInFocusChain();
    } while (at != w.OpenButton);
    EXPECT_EQ(chain, focusable);
    // The tiles take no focus, so tabbing never lands on them.
    for (QWidget* t : w.tiles())
        EXPECT_EQ(t->focusPolicy(), Qt::NoFocus);

    // The designed size plus 100 x 50: the bottom buttons follow, the rest stays.
    w.resize(765, 520);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.VCUButton->pos(), QPoint(542, 487));
    EXPECT_EQ(w.VCButton->pos(), QPoint(412, 487));
    EXPECT_EQ(w.PreviewButton->pos(), QPoint(333, 487));
    EXPECT_EQ(w.CancelButton->pos(), QPoint(10, 487));
    EXPECT_EQ(w.QFooter->pos(), QPoint(546, 60));
    // From 765 x 520 the page text is 765 - 10 wide and 520 - 170 high; the next two sizes give
    // 690 x 430 and 590 x 330 the same way.
    EXPECT_EQ(w.PageField->size(), QSize(755, 350)); // height - 170 after a resize
    w.resize(700, 600);
    EXPECT_EQ(w.PageField->size(), QSize(690, 430));
    // The minimum size, where the page text is smallest.
    w.resize(600, 500);
    EXPECT_EQ(w.PageField->size(), QSize(590, 330));

    // Return presses "Create, and Use Template"; Escape presses nothing.
    fw::Dialogs::get().setScripted(true);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_TRUE(CustomWiz::exists());
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return runs the default button, "Create, and Use Template", whose check refuses the page as
    // it stands with the six-marker message.
    QCoreApplication::sendEvent(&w, &ret);
    EXPECT_EQ(fw::Dialogs::get().messages().value(0).left(20), "Make sure that the f");
}

TEST_F(CustomWizard, SelectLoadsThePageAndItsBaseName)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    CustomWiz& w = CustomWiz::instance();
    struct Case {
        const char* file;
        const char* base;
    };
    // Extensions are stripped whatever their case (HTM, ASP); "old.php.backup.html" loses both
    // ".php" and ".html", while "notes.txt" keeps its name whole.
    const Case cases[] = {{"index.html", "index"}, {"Photo.HTM", "Photo"}, {"old.php.backup.html", "old.backup"},
                          {"page.shtml", "page"}, {"notes.txt", "notes.txt"}, {"a.ASP", "a"}};
    for (const Case& c : cases) {
        const QString path = tempPath(QString::fromLatin1(c.file));
        // Each page holds its own file name, so the loaded text shows which file was read.
        writeFile(path, QByteArray("<html>") + c.file + "</html>");
        ask.queue(path);
        w.OpenButton_Action();
        EXPECT_EQ(w.filename, QString::fromLatin1(c.base)) << c.file;
        EXPECT_EQ(w.PageField->toPlainText(), QString::fromLatin1("<html>%1</html>").arg(c.file));
        EXPECT_EQ(w.PagePathField->text(), Vars::GetFullPath(FolderItem(path)));
    }
    // The filter of the last open dialog is the HTML types' filter, .shtml included.
    EXPECT_EQ(ask.asked().last().filter, FileTypes::dialogFilter(QStringLiteral("text/html")));
    EXPECT_TRUE(ask.asked().last().filter.contains("*.shtml"));

    // A cancelled Select changes nothing and says nothing.
    ask.queue(QString());
    w.OpenButton_Action();
    EXPECT_EQ(w.filename, "a");
    EXPECT_EQ(w.PageField->toPlainText(), "<html>a.ASP</html>");
    // An unreadable file: the routine's message, the page kept.
    ask.queue(tempPath(QStringLiteral("missing.html")));
    w.OpenButton_Action();
    EXPECT_EQ(ask.messages(), QStringList{"Error in InButton2"});
    EXPECT_EQ(w.PageField->toPlainText(), "<html>a.ASP</html>");
}

TEST_F(CustomWizard, HoverHelpOfButtonsAndTiles)
{
    CustomWiz& w = CustomWiz::instance();
    // The same enter and leave events are sent to every widget.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    const std::pair<QWidget*, const char*> sentences[] = {
        {w.OpenButton, "This is the first step to creating a template by selecting the html file to use as a reference"},
        {w.VCUButton, "This will save the template as the currently used template"},
        {w.VCButton, "This will create the template, but will not make it the currently used template"},
        {w.PreviewButton, "This will create an album using the proposed template. You need to have some images "
                          "imported and have selected an output folder."},
        {w.CancelButton, "This will close the custom template wizard"},
        {w.QHead, " This is the Head tag. Place it between the <head> and </head> tags. It contains any head content "
                  "that is entered in Pellivo such as meta tags."},
        {w.QFooter, " This is the Footer tag. This let Pellivo know where to put Footer information (the text that "
                    "goes below the image table)."},
    };
    // Each Enter replaces the help line with that widget's sentence; the earlier one does not
    // stay.
    for (auto [c, s] : sentences) {
        QCoreApplication::sendEvent(c, &enter);
        EXPECT_EQ(w.HiddenText->text(), QString::fromLatin1(s));
    }
    // Leaving the last widget clears the help line.
    QCoreApplication::sendEvent(w.QFooter, &leave);
    EXPECT_EQ(w.HiddenText->text(), "");
    EXPECT_EQ(w.HiddenText->textFormat(), Qt::PlainText); // "<title>" is shown as written
}

TEST_F(CustomWizard, TilesDragTheirMarkersIntoThePage)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    CustomWiz& w = CustomWiz::instance();
    QStringList dragged;
    // The drag is replaced by a recorder of the dragged text; it checks that no HTML form is
    // offered, and deletes the data.
    w.runDrag = [&dragged](QMimeData* data) {
        dragged << data->text();
        EXPECT_FALSE(data->hasHtml());
        delete data;
    };

    // No page: the message, then Select; no drag even when a page was chosen.
    const QString page = tempPath(QStringLiteral("mine.html"));
    writeFile(page, "<html><head><title>T</title></head><body>x</body></html>");
    // The answer for the Select that a tile opens when there is no page.
    ask.queue(page);
    // Pressing a tile with no page shows the message and opens Select; the page is loaded, but
    // that press still starts no drag.
    EXPECT_FALSE(w.tile_MouseDown(0));
    EXPECT_EQ(ask.messages(), QStringList{"Please select an html file to use as a basis for the template"});
    EXPECT_EQ(ask.asked().last().kind, "open");
    EXPECT_TRUE(dragged.isEmpty());
    EXPECT_EQ(w.filename, "mine");

    // With a page, the six tiles drag their markers in order: title, head, body, header, table,
    // footer. Only the title, body and table markers have a space before "-->".
    for (int t = 0; t < 6; ++t)
        EXPECT_FALSE(w.tile_MouseDown(t));
    EXPECT_EQ(dragged, (QStringList{"<!--PellivoTitle -->", "<!--PellivoHead-->", "<!--PellivoBody -->",
                                    "<!--PellivoHeader-->", "<!--PellivoTable -->", "<!--PellivoFooter-->"}));

    // A page of blanks counts as a page.
    w.PageField->setPlainText(QStringLiteral("  "));
    dragged.clear();
    w.tile_MouseDown(2);
    EXPECT_EQ(dragged, QStringList{"<!--PellivoBody -->"});

    // A drop lands at the text position under the pointer, inside a tag too,
    // and twice is twice.
    w.PageField->setPlainText(QStringLiteral("<title></title>"));
    w.show();
    // Position 7 lies just after "<title>", so the marker lands between the two tags.
    dropAt(w, 7, CustomWiz::markerText(0));
    EXPECT_EQ(w.PageField->toPlainText(), "<title><!--PellivoTitle --></title>");
    // A second drop of the same marker at position 0 adds a second copy before "<title>".
    dropAt(w, 0, CustomWiz::markerText(0));
    EXPECT_EQ(w.PageField->toPlainText(), "<!--PellivoTitle --><title><!--PellivoTitle --></title>");
    // The one message is still the one from the start; the drops add none.
    EXPECT_EQ(ask.messages().size(), 1);

    // A marked page, for the screenshot.
    w.PageField->setPlainText(QStringLiteral(
        "<html>\n<head><title><!--PellivoTitle --></title><!--PellivoHead--></head>\n<body><!--PellivoBody -->\n"
        "<h1><!--PellivoHeader--></h1>\n<!--PellivoTable -->\n<p><!--PellivoFooter--></p>\n</body></html>"));
    QEvent enter(QEvent::Enter);
    // The table tile's help text is shown when the screenshot is taken.
    QCoreApplication::sendEvent(w.QTable, &enter);
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("customwiz.png")));
}
