// The help window as a user meets it: the 32 topics in order, the special
// characters under topic 26, the empty selection, sizing and placement, the
// settings the topics name, the mail line, and opening from menu and toolbar.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "help/helptopics.h"
#include "help/helpwin.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

// Fixture for the help window: scripted dialogs let tests read back messages and opened addresses
// instead of showing them.
class Help : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        fw::Dialogs::get().setScripted(true);
    }
    // Clears any selection and then selects row `row`; a negative row leaves nothing selected,
    // which NoSelectionShowsTheFirstTopic relies on.
    static void select(HelpWin& w, int row)
    {
        w.TopicsBox->clearSelection();
        if (row >= 0)
            w.TopicsBox->topLevelItem(row)->setSelected(true);
    }
};

// Expected topic names, indexed like the list; trailing blanks are part of several names and are
// compared exactly.
const char* const kNames[32] = {
    "Adding Images or Movies", "Select an output folder ", "How to Create", "Picture Order Control Pad",
    "Adding an image description", "Change the Output File Name", "To Move out of Order", "Header Options",
    "Footer Options", "Formatting Options ", "Number of Picture per Row", "Image Border", "Thumbnail Border",
    "Thumbnail Alignment", "Height for fullsize Images", "Height for Thumbnail images", "Standard Thumbnail",
    "Create Thumbnails Only", "Page Title", "Templates", "Navigation Arrows", "Show Pellivo Logo",
    "Export Options", "New Album", "Save Album", "Load Album", "Special Characaters in html", "Album Tab",
    "JavaScript Options", "User Comments", "Watermark Images Options", "Use a Custom Logo"};

} // namespace

TEST_F(Help, ListsThe32TopicsInOrder)
{
    HelpWin& w = HelpWin::instance();
    // topics holds each name followed by a CR, while the list cells show the name without it.
    ASSERT_EQ(w.topics.size(), 32);
    ASSERT_EQ(w.TopicsBox->ListCount(), 32);
    EXPECT_EQ(w.TopicsBox->headerItem()->text(0), QStringLiteral("Topics"));
    for (int n = 0; n < 32; ++n) {
        SCOPED_TRACE(n);
        const QString name = QString::fromLatin1(kNames[n]);
        EXPECT_EQ(w.topics[n], name + QLatin1Char('\r'));
        EXPECT_EQ(w.TopicsBox->Cell(n, 0), name);
        const QString text = w.TopicText[n]->text();
        // Each body begins with its name and a CR, uses CR alone as its line break, and is more
        // than ten characters longer than the name.
        EXPECT_TRUE(text.startsWith(name + QLatin1Char('\r')));
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))); // CR line breaks only
        EXPECT_GT(text.size(), name.size() + 10);
        // Each text label stays hidden inside the window and carries its own row number in index.
        EXPECT_FALSE(w.TopicText[n]->isVisibleTo(&w));
        EXPECT_EQ(w.TopicText[n]->index, n);
    }
    // The body's first line: a location, a subtitle, a blank line, or none.
    for (int n : {4, 10, 22, 29, 31})
        EXPECT_TRUE(w.TopicText[n]->text().section(QLatin1Char('\r'), 1, 1).startsWith(QLatin1Char('('))) << n;
    for (int n : {1, 3, 23, 26, 27})
        EXPECT_TRUE(w.TopicText[n]->text().section(QLatin1Char('\r'), 1, 1).isEmpty()) << n;
    // Topic 26 must not end in a CR, because the character list is appended after exactly two CRs.
    EXPECT_FALSE(w.TopicText[26]->text().endsWith(QLatin1Char('\r')));
    // Topic 19 must mention each of these six comment markers.
    for (const char* marker : {"<!--PellivoTitle -->", "<!--PellivoHead-->", "<!--PellivoBody -->",
                               "<!--PellivoHeader-->", "<!--PellivoTable -->", "<!--PellivoFooter-->"})
        EXPECT_TRUE(w.TopicText[19]->text().contains(QLatin1String(marker))) << marker;
    // Before any selection the content shows the prompt with its leading blank, and ListIndex
    // reports -1.
    EXPECT_EQ(w.contentText(), QStringLiteral(" Select the topic from the left to get more help"));
    EXPECT_EQ(w.TopicsBox->ListIndex(), -1);
}

TEST_F(Help, Topic26AddsThe74CharactersOnce)
{
    HelpWin& w = HelpWin::instance();
    // Builds the expected list, with each special character followed by one blank, so the whole
    // list ends in a blank.
    QString list;
    for (const QString& c : helptopics::specialCharacters())
        list += c + QLatin1Char(' ');
    const QString expected = w.TopicText[26]->text() + QStringLiteral("\r\r") + list;
    select(w, 26);
    EXPECT_EQ(w.contentText(), expected);
    // Switching to another topic and back must rebuild the content rather than append the list a
    // second time.
    select(w, 3);
    EXPECT_EQ(w.contentText(), w.TopicText[3]->text());
    select(w, 26);
    EXPECT_EQ(w.contentText(), expected); // once, not twice
    // The list ends with U+00A1 and its blank, while the stored topic text holds none of the list.
    EXPECT_TRUE(w.contentText().endsWith(QStringLiteral("\u00a1 ")));
    EXPECT_FALSE(w.TopicText[26]->text().contains(QStringLiteral("\u00a1")));

    // The same characters as the page writer's entity table.
    const QStringList& chars = helptopics::specialCharacters();
    // 74 entries, with indexes 0, 47 and 61 pinned to fixed code points.
    ASSERT_EQ(chars.size(), 74);
    EXPECT_EQ(chars.first(), QStringLiteral("\u00c0"));
    EXPECT_EQ(chars.at(47), QStringLiteral("\u0153"));
    EXPECT_EQ(chars.at(61), QStringLiteral("\u02c6"));
    // Collects each character of the page writer's named-entity table; comparing sets ignores
    // order, and the size-74 check on the help set rules out duplicates in the help list.
    int count = 0;
    const NamedEntity* table = namedEntityTable(&count);
    QSet<QString> fromTable;
    for (int i = 0; i < count; ++i)
        fromTable.insert(QString(QChar(table[i].character)));
    const QSet<QString> fromHelp(chars.begin(), chars.end());
    EXPECT_EQ(fromHelp.size(), 74);
    EXPECT_EQ(fromHelp, fromTable);

    w.show();
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("help-topic26.png")));
}

TEST_F(Help, NoSelectionShowsTheFirstTopic)
{
    HelpWin& w = HelpWin::instance();
    // Showing a topic and then clearing the selection falls back to topic 0, not to the prompt.
    select(w, 5);
    EXPECT_EQ(w.contentText(), w.TopicText[5]->text());
    select(w, -1);
    EXPECT_EQ(w.contentText(), w.TopicText[0]->text());
}

TEST_F(Help, EmptyOrMissingTopicTexts)
{
    HelpWin& w = HelpWin::instance();
    // A body of a single blank counts as empty and shows the no-match text without any message
    // box.
    w.TopicText[7]->setText(QStringLiteral(" "));
    w.LoadTopicInfo(7);
    EXPECT_EQ(w.contentText(), QStringLiteral("No matches found. Please try again"));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    // Index 32 is one past the last topic: the content is cleared and an error message is shown.
    w.LoadTopicInfo(32);
    EXPECT_TRUE(w.contentText().isEmpty());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in LoadTopicInfo")});
}

TEST_F(Help, ControlsFollowTheWindowSize)
{
    HelpWin& w = HelpWin::instance();
    w.show();
    // Each case gives the window size, the content field's size before any widening of the list,
    // and the list's height.
    struct Case {
        int W, H;
        QSize content;
        int listHeight;
    };
    // Worked numbers: the content is W−175 by H−65 and the list H−35 tall, so 624×551 gives
    // 449×486 and 516, and 800×600 gives 625×535 and 565. At 64×64 the content clamps to 0×0 while
    // the list is 29 high.
    const Case cases[] = {{624, 551, {449, 486}, 516}, {800, 600, {625, 535}, 565}, {64, 64, {0, 0}, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.W).arg(c.H).toStdString());
        w.resize(c.W, c.H);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.size(), QSize(c.W, c.H));
        // The topics list widened to show its topics; what stands right of
        // it moved over by as much.
        const int wider = w.TopicsBox->width() - 160;
        EXPECT_EQ(w.ContentField->geometry(),
                  QRect(QPoint(175 + wider, 45), QSize(std::max(0, c.content.width() - wider), c.content.height())));
        EXPECT_EQ(w.TopicsBox->geometry(), QRect(7, 13, 160 + wider, c.listHeight));
        // The list spans x 7 to 167 plus the growth, and the divider stands 4 pixels past that
        // edge; Y1 is the window height and Y2 is -1.
        EXPECT_EQ(w.DividerLine->X1, 171 + wider);
        EXPECT_EQ(w.DividerLine->Y1, c.H);
        EXPECT_EQ(w.DividerLine->Y2, -1);
        // Resizing must not make any topic label visible.
        for (QWidget* label : w.TopicText)
            EXPECT_FALSE(label->isVisible());
    }
}

TEST_F(Help, OpensAtTheMainWindowsTopCentredAcrossIt)
{
    // With the main frame placed at x 100 and 710 wide, the help window is centred across it at
    // left 143, and its top matches the frame's 60.
    Main& m = Main::instance();
    m.move(100, 60);
    m.resize(710, m.height());
    ASSERT_EQ(m.frameGeometry().topLeft(), QPoint(100, 60));
    ASSERT_EQ(m.frameGeometry().width(), 710);
    App._HelpHelp_Action();
    HelpWin& w = HelpWin::instance();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(143, 60));

    // Again from the toolbar while open: forward, not moved, nothing reloaded.
    select(w, 4);
    w.move(10, 20);
    // The toolbar item on an open window brings that same window forward: it is not moved, still
    // has 32 rows, and keeps topic 4's text.
    m.MainToolbar_Action(QStringLiteral("ToolItemhelp"));
    EXPECT_EQ(&HelpWin::instance(), &w);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    EXPECT_EQ(w.TopicsBox->ListCount(), 32);
    EXPECT_EQ(w.contentText(), w.TopicText[4]->text());

    // Closed, the next opening is a new window placed again.
    w.CloseButton->click();
    App._HelpHelp_Action();
    HelpWin& again = HelpWin::instance();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(again.geometry().topLeft(), QPoint(143, 60));
    EXPECT_EQ(again.TopicsBox->ListIndex(), -1);
}

TEST_F(Help, TopicsNameTheProgramsDefaults)
{
    HelpWin& w = HelpWin::instance();
    // A default-built Vars supplies the factory values that the phrases are built from.
    const Vars f{};
    struct Case {
        int topic;
        QString phrase;
        bool holds; // the default the phrase names is the factory value
    };
    // For phrases with fixed words, holds checks that the factory value really is that default;
    // for example, topic 13 says Center, so TmbAlnPop must be 2.
    const Case cases[] = {
        {10, QStringLiteral("The default is %1 thumbnails per row.").arg(f.RowPop), true},
        {11, QStringLiteral("The default is %1: no border.").arg(f.ImgBdrPop), f.ImgBdrPop == 0},
        {12, QStringLiteral("The default is %1: no border.").arg(f.TmbBdrPop), f.TmbBdrPop == 0},
        {13, QStringLiteral("The default is Center."), f.TmbAlnPop == 2},
        {14, QStringLiteral("The default is on, with %1 pixels on the larger side.").arg(f.ImgHeightField),
         f.ImgHeightBox && f.ImgHtWdMax == 2},
        {15, QStringLiteral("The default is a height of %1 pixels.").arg(f.ThumbField), f.TmbHtWdMax == 0},
        {16, QStringLiteral("It is off by default."), !f.ThumbBox},
        {21, QStringLiteral("It is shown by default."), f.LogoPop == 0},
        {22, QStringLiteral("The extension of the pages is \"%1\" by default.").arg(f.filesuffix), true},
        {27, QStringLiteral("Regular (the default)"), f.RadioBasic},
        {9, QStringLiteral("Alignment: center by default"), f.Ra == QLatin1String("Center")},
        {9, QStringLiteral("Block format: paragraph by default"), f.RFr == QLatin1String("Paragraph (P)")},
        {9, QStringLiteral("Size: %1 by default").arg(f.Rs), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        EXPECT_TRUE(w.TopicText[c.topic]->text().contains(c.phrase));
        // Fails when a factory default changes while the help text still names the old value.
        EXPECT_TRUE(c.holds);
    }
}

TEST_F(Help, TheMailLineStartsAMessageToSupport)
{
    maker::setWebAddress(QStringLiteral("https://www.pellivo.test/"));
    HelpWin& w = HelpWin::instance();
    EXPECT_EQ(w.SupportAddressText->text(), QStringLiteral("support@pellivo.test"));
    // A left press on the link canvas opens a mailto: address through the dialogs layer.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 8), QPointF(20, 8), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w.SupportLinkCanvas, &press);
    EXPECT_EQ(fw::Dialogs::get().opened(), QStringList{QStringLiteral("mailto:support@pellivo.test")});

    // Without the maker's address there is nobody to write to.
    maker::setWebAddress(QString());
    fw::Dialogs::get().reset();
    fw::Dialogs::get().setScripted(true);
    // Called directly with no address, the handler returns false, opens nothing and shows one
    // message.
    EXPECT_FALSE(w.SupportLinkCanvas_MouseDown());
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
}

// With no address configured the window offers no mail line at all.
TEST_F(Help, NoMailLineWithoutAnAddress)
{
    // Without an address, the extra help line and the link canvas stay hidden while the title
    // still shows.
    maker::setWebAddress(QString());
    HelpWin& w = HelpWin::instance();
    w.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.AdditionalHelpText->isVisible());
    EXPECT_FALSE(w.SupportLinkCanvas->isVisible());
    EXPECT_FALSE(w.TitleText->isHidden());
}

// The whole mail address answers a click: no label lies over it.
TEST_F(Help, EveryPartOfTheMailAddressOpensAMail)
{
    maker::setWebAddress(QStringLiteral("https://pellivo.test"));
    HelpWin& w = HelpWin::instance();
    w.show();
    QCoreApplication::processEvents();
    // Probes cross the drawn text every 6 pixels, from 2 pixels in at each end, across whichever
    // is narrower of the text and the label, at the label's mid height.
    const QRect text = w.SupportAddressText->fontMetrics().boundingRect(w.SupportAddressText->text());
    const QPoint origin = w.SupportAddressText->mapTo(&w, QPoint(0, w.SupportAddressText->height() / 2));
    int opened = 0, points = 0;
    for (int x = 2; x < std::min(text.width(), w.SupportAddressText->width()) - 2; x += 6) {
        ++points;
        // childAt returns the topmost widget at that point and the press goes to it, so a label
        // lying over the address would take the click.
        QWidget* hit = w.childAt(origin + QPoint(x, 0));
        ASSERT_NE(hit, nullptr);
        const QPoint local = hit->mapFrom(&w, origin + QPoint(x, 0));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), hit->mapToGlobal(QPointF(local)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        const int before = int(fw::Dialogs::get().opened().size());
        QCoreApplication::sendEvent(hit, &press);
        if (fw::Dialogs::get().opened().size() > before)
            ++opened;
    }
    // More than ten probes are needed for the check to mean anything, and each one must open a
    // mail.
    EXPECT_GT(points, 10);
    EXPECT_EQ(opened, points);
}
