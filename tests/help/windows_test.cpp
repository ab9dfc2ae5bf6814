// Every control of the five forms in its place, one table per window, and
// the About and Quick Start windows' placement and closing.
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "framework/window.h"
#include "help/aboutwin.h"
#include "help/feedbackwin.h"
#include "help/helpwin.h"
#include "help/quickstart.h"
#include "help/updatewin.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

// One row of a form table that checkForm compares with the live widget: the widget's rectangle in
// window coordinates, its text as textOf reads it, its designed text size (a value of 0 skips the
// size check), and whether it is visible relative to the window.
struct Control {
    QWidget* widget;
    QRect rect;   // in window coordinates
    QString text; // caption, text, items or tabs ("|" between)
    qreal points; // designed text size (pixels, or points for the small font); 0 = not checked
    bool visible;
};

// Reads a widget's text by the first kind it matches, in this order: label, any button, group box
// title, line edit, plain text edit, rich text edit. Combo box items and tab titles are joined
// with "|". Any other widget, such as a canvas, yields an empty string, so tables list canvases
// with "".
QString textOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    // The list stays empty unless the widget is a combo box or tab widget, so joining it gives ""
    // for every other kind.
    QStringList items;
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
    if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i)
            items << t->tabText(i);
    return items.join(QLatin1Char('|'));
}

// Each row checks geometry, text, font size when points is above 0, and visibility. isVisibleTo is
// relative to the window, so rows hold even while the window itself is not shown. The trace names
// the class and the first 30 characters of the expected text, so a failure points at one row.
void checkForm(QWidget* window, const QList<Control>& table)
{
    for (const Control& c : table) {
        SCOPED_TRACE(c.widget->metaObject()->className() + std::string(" ") + c.text.left(30).toStdString());
        // The widget's origin mapped into the window, plus its own size, gives its rectangle in
        // the same coordinates as Control::rect.
        EXPECT_EQ(QRect(c.widget->mapTo(window, QPoint(0, 0)), c.widget->size()), c.rect);
        EXPECT_EQ(textOf(c.widget), c.text);
        if (c.points > 0) {
            const QFont f = c.widget->font();
            // A font set in pixels reports a pixelSize above 0 and is compared in pixels;
            // otherwise pixelSize is -1 and the point size is compared. This lets one field hold
            // both the 12-pixel sizes and the small point size.
            EXPECT_EQ(f.pixelSize() > 0 ? qreal(f.pixelSize()) : f.pointSizeF(), c.points);
        }
        EXPECT_EQ(c.widget->isVisibleTo(window), c.visible);
    }
}

// One point below the default application font, e.g. 13 gives 12. A default of 1 or less is
// returned unchanged, so the result never drops to 0 or below.
qreal smallSize()
{
    const qreal s = QFont().pointSizeF();
    return s > 1 ? s - 1 : s;
}

class Forms : public PellivoTest {
protected:
    // Scripted dialogs let the tests read back messages and opened addresses through
    // Dialogs::get(). The version and About text keep their trailing spaces, and the tables below
    // expect them exactly as written.
    void SetUp() override
    {
        PellivoTest::SetUp();
        fw::Dialogs::get().setScripted(true);
        appState.CurrentVersionZRV = QStringLiteral("5.2.1 ");
        vars.AboutQuickText = QStringLiteral("QuickTime installed ");
    }
};

} // namespace

TEST_F(Forms, HelpWindow)
{
    // The web address is set before the window is first made, and the expected support address
    // below comes from this host.
    maker::setWebAddress(QStringLiteral("https://pellivo.test"));
    HelpWin& w = HelpWin::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pellivo Web Albums Help"));
    EXPECT_EQ(w.size(), QSize(624, 551));
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    // The TopicText rows take the expected text from the widget itself, so for these four sampled
    // topics only place, size and the hidden state are really checked.
    checkForm(&w, {
        {w.SupportLinkCanvas, {350, 22, 150, 19}, "", 0, true},
        {w.SupportAddressText, {359, 22, 135, 18}, "support@pellivo.test", 12, true},
        {w.TopicsBox, {7, 13, 160, 516}, "", 11, true},
        {w.ContentField, {175, 45, 449, 486}, " Select the topic from the left to get more help", 12, true},
        {w.TitleText, {176, 14, 124, 20}, "Pellivo Help", 20, true},
        {w.AdditionalHelpText, {306, 6, 144, 28}, "For Additional Help:\nEmail", 12, true},
        {w.CloseButton, {491, 6, 69, 20}, "Close", 12, true},
        {w.TopicText[0], {569, 6, 200, 15}, w.TopicText[0]->text(), 12, false},
        {w.TopicText[25], {569, 404, 200, 15}, w.TopicText[25]->text(), 12, false},
        {w.TopicText[26], {569, 420, 200, 15}, w.TopicText[26]->text(), 12, false},
        {w.TopicText[31], {569, 499, 200, 15}, w.TopicText[31]->text(), 12, false},
    });
    EXPECT_TRUE(w.SupportAddressText->font().underline());
    EXPECT_FALSE(w.CloseButton->isDefault());
}

TEST_F(Forms, UpdateWindow)
{
    UpdateProjectWin& w = UpdateProjectWin::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Check for updates"));
    EXPECT_EQ(w.size(), QSize(554, 299));
    // The small size is used for the change fields and the Close button, while the other controls
    // use 12.
    const qreal s = smallSize();
    // The state as first opened, on the release tab: every beta control and the Check for updates
    // button are expected hidden.
    const QList<Control> release{
        {w.VersionTabs, {20, 36, 511, 230}, "Release Version|Beta Version", 12, true},
        {w.VersionLabel, {25, 97, 200, 20}, "Current Downloadable Version:", 12, true},
        {w.CheckForUpdatesButton, {263, 235, 123, 20}, "Check for updates", 12, false},
        {w.VersionText, {236, 97, 150, 20}, "NA", 12, true},
        {w.ChangeLabel, {25, 116, 100, 20}, "Changes:", 12, true},
        {w.ChangeField, {30, 142, 481, 72}, "", s, true},
        {w.DownloadButton, {430, 235, 81, 20}, "Download", 12, true},
        {w.GoButton, {30, 235, 126, 20}, "Go to website", 12, true},
        {w.bVersionLabel, {25, 81, 210, 20}, "Current Downloadable Version:", 12, false},
        {w.bVersionText, {236, 81, 150, 20}, "NA", 12, false},
        {w.bChangeLabel, {25, 107, 100, 20}, "Changes:", 12, false},
        {w.bChangeField, {30, 142, 481, 72}, "", s, false},
        {w.bDownloadButton, {430, 235, 81, 20}, "Download", 12, false},
        {w.bGoButton, {30, 235, 126, 20}, "Go to website", 12, false},
        {w.CurrentVersionLabel, {26, 73, 200, 20}, "Current Loaded Version:", 12, true},
        {w.CurrentVersionText, {237, 73, 150, 20}, "5.2.1 ", 12, true},
        {w.IntroText, {20, 5, 526, 31},
         "The first step is to click the check for updates button. Then if there is an update you can download it.",
         12, true},
        {w.CloseButton1, {462, 272, 69, 18}, "Close", s, true},
    };
    checkForm(&w, release);
    // Both Download buttons stay disabled until a check has been made.
    EXPECT_FALSE(w.DownloadButton->isEnabled());
    EXPECT_FALSE(w.bDownloadButton->isEnabled());
    // The second tab shows the beta controls and hides the release ones.
    w.VersionTabs->setCurrentIndex(1);
    // betaTab and releaseTab are the window's own lists of each tab's controls, so this covers all
    // of them, not only the rows in the table.
    for (QWidget* c : w.betaTab)
        EXPECT_TRUE(c->isVisibleTo(&w));
    for (QWidget* c : w.releaseTab)
        EXPECT_FALSE(c->isVisibleTo(&w));
    // Close must hide the window, not merely leave it in place.
    w.CloseButton1->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Forms, FeedbackWindow)
{
    FeedbackWin& w = FeedbackWin::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("User Feedback"));
    EXPECT_EQ(w.size(), QSize(618, 518));
    // On this form the labels use the small size, while the fields and buttons use 10.
    const qreal s = smallSize();
    checkForm(&w, {
        {w.IntroText, {15, 6, 551, 30},
         "Please send us feedback on what you think. Please specify if this is a bug report or a feature report.", s,
         true},
        {w.NameLabel, {15, 48, 100, 20}, "Name", s, true},
        {w.nameField, {127, 48, 300, 22}, "", 10, true},
        {w.EmailLabel, {15, 85, 100, 20}, "Email   *required", s, true},
        {w.EmailField, {127, 85, 300, 22}, "", 10, true},
        {w.CountryLabel, {15, 117, 100, 20}, "Country", s, true},
        {w.Countryfield, {127, 117, 300, 22}, "", 10, true},
        {w.TypeLabel, {15, 149, 100, 20}, "Type", s, true},
        {w.TypePop, {127, 151, 217, 20}, "Feature Request|Bug Report|Comment|other", 10, true},
        {w.CommentLabel, {15, 182, 100, 20}, "Comment", s, true},
        {w.CommentField, {127, 182, 471, 279}, "", 10, true},
        {w.CloseButton, {20, 473, 69, 22}, "Close", 10, true},
        {w.SubmitButton, {529, 473, 69, 22}, "Submit", 10, true},
    });
    // The type menu starts on its first item, Feature Request.
    EXPECT_EQ(w.TypePop->currentIndex(), 0);
    // Neither button is a default or auto-default button.
    for (QPushButton* b : {w.CloseButton, w.SubmitButton})
        EXPECT_FALSE(b->isDefault() || b->autoDefault());
    // Keyboard order: name, e-mail, country, comment, Close, Submit, type.
    const QList<QWidget*> order{w.nameField, w.EmailField, w.Countryfield, w.CommentField,
                                w.CloseButton, w.SubmitButton, w.TypePop};
    QList<QWidget*> chain;
    // Walks the focus chain from the name field and keeps each listed widget the first time it is
    // met, skipping labels and inner widgets, until all seven are collected. The order in which
    // they are met must then match the list.
    for (QWidget* at = w.nameField; chain.size() < order.size(); at = at->nextInFocusChain())
        if (order.contains(at) && !chain.contains(at))
            chain << at;
    EXPECT_EQ(chain, order);
    w.CloseButton->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Forms, AboutWindow)
{
    // The window is opened through the application's About action, so the test covers the same
    // path as the menu.
    App._AppleAbout_Action();
    AboutWin& w = AboutWin::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("About Pellivo Web Albums"));
    EXPECT_EQ(w.size(), QSize(597, 325));
    EXPECT_TRUE(w.isModal());
    // description() separates its lines with \r, while the text widget reports \n, so the expected
    // text is converted.
    checkForm(&w, {
        {w.DescriptionText, {13, 6, 450, 92}, AboutWin::description().replace(QLatin1Char('\r'), QLatin1Char('\n')), 12, true},
        {w.LogoCanvas, {466, 8, 150, 128}, "", 0, true},
        {w.CloseButton1, {92, 284, 69, 20}, "Close", 12, true},
        {w.QuickText, {13, 110, 427, 30}, "QuickTime installed ", 12, true},
        {w.OtherProductsGroup, {13, 171, 569, 101}, "Also From ZRV Design", 0, true},
        {w.NomveraText, {25, 201, 345, 25}, "Nomvera - Sell your products online (such as photos)", 12, true},
        {w.InklaceText, {25, 235, 345, 25}, "Inklace - Protect your images by watermarking!", 12, true},
        {w.NomveraButton, {446, 202, 120, 20}, "View Website", 0, true},
        {w.InklaceButton, {446, 236, 120, 20}, "View Website", 0, true},
        {w.VersionText, {228, 284, 150, 21}, "5.2.1 ", 0, true},
    });
    // The logo canvas backdrop must be the size of the res::pellivonew picture.
    EXPECT_EQ(w.LogoCanvas->backdrop().size(), res::pellivonew().size());
    const QStringList lines = AboutWin::description().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Pellivo Web Albums") + QString(44, QLatin1Char(' ')) + QStringLiteral("By ZRV Design"));
    EXPECT_TRUE(lines[1].startsWith(QString(7, QLatin1Char(' '))));
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("about.png")));
}

TEST_F(Forms, AboutPlacementReturnEscapeAndClick)
{
    // x is centred with the half pixel dropped: (1440-597)/2 = 421.5 gives 421. y sits 50 pixels
    // above the vertical centre: (900-325)/2 = 287.5 minus 50 gives 237. For 1024 by 768, the same
    // steps give 213 and 171.
    EXPECT_EQ(fw::Window::centredAboveMiddle(QRect(0, 0, 1440, 900), QSize(597, 325)), QPoint(421, 237));
    EXPECT_EQ(fw::Window::centredAboveMiddle(QRect(0, 0, 1024, 768), QSize(597, 325)), QPoint(213, 171));
    App._AppleAbout_Action();
    AboutWin& w = AboutWin::instance();
    EXPECT_EQ(w.pos(), fw::Window::centredAboveMiddle(QGuiApplication::primaryScreen()->geometry(), QSize(597, 325)));

    // Each key press goes to both the window and its Close button. None of the three keys may
    // close About; only clicks do.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
        QCoreApplication::sendEvent(w.CloseButton1, &press);
        EXPECT_TRUE(w.isVisible()) << key;
    }

    // Each website button opens a page under the web address set here. The dialog framework
    // records the opened addresses in click order.
    maker::setWebAddress(QStringLiteral("https://pellivo.test"));
    w.NomveraButton->click();
    w.InklaceButton->click();
    EXPECT_EQ(fw::Dialogs::get().opened(),
              (QStringList{QStringLiteral("https://pellivo.test/nomvera/"), QStringLiteral("https://pellivo.test/inklace/")}));

    // About again while open: the same window, not placed again.
    w.move(5, 6);
    App._AppleAbout_Action();
    EXPECT_EQ(&AboutWin::instance(), &w);
    EXPECT_EQ(w.pos(), QPoint(5, 6));

    // A click on the window's own area shows the main window and closes About.
    Main::instance().hide();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(300, 150), QPointF(300, 150), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &click);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Main::instance().isVisible());
}

TEST_F(Forms, QuickStartWindow)
{
    // Quick Start is centred across the main window's width and shares its top: 100 + (710-600)/2
    // = 155, and y = 60.
    Main& m = Main::instance();
    m.move(100, 60);
    m.resize(710, m.height());
    App._HelpQuickStart_Action();
    QStart& w = QStart::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pellivo's Quick Start"));
    EXPECT_EQ(w.size(), QSize(600, 440));
    EXPECT_EQ(w.geometry().topLeft(), QPoint(155, 60));
    // The window background must be plain white.
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
    // The step and pointer texts use \r between lines, and the widgets report \n.
    const auto shown = [](const QString& t) { return QString(t).replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    checkForm(&w, {
        {w.WelcomeText, {20, 2, 400, 20}, "Welcome to Pellivo Web Albums", 16, true},
        {w.StepsText, {20, 25, 419, 82}, shown(QStart::stepsText()), 12, true},
        {w.PointersText, {20, 113, 560, 268}, shown(QStart::pointersText()), 12, true},
        {w.CloseButton, {511, 14, 69, 20}, "Close", 12, true},
    });
    EXPECT_TRUE(w.WelcomeText->font().bold());
    // The steps text has five lines after its heading (four \r separators). The pointers text has
    // five bullets, each opened by a blank line and "* ".
    EXPECT_TRUE(QStart::stepsText().startsWith(QStringLiteral("Make Web albums in three easy steps\r")));
    EXPECT_EQ(QStart::stepsText().count(QLatin1Char('\r')), 4);
    EXPECT_EQ(QStart::pointersText().count(QStringLiteral("\r\r* ")), 5);
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("quickstart.png")));

    // Moving the main window does not move it; Close ends it; the next
    // opening places a new one.
    m.move(300, 80);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(155, 60));
    w.CloseButton->click();
    EXPECT_FALSE(w.isVisible());
    App._HelpQuickStart_Action();
    EXPECT_EQ(QStart::instance().geometry().topLeft(), QPoint(355, 80));
}
