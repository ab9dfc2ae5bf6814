// The update check against a recording web server on 127.0.0.1: the request
// as PHP decodes it, the reply table, addresses from a reply, failures and a
// second request while the first reply is held.
#include <QDate>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/app.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "help/updatereply.h"
#include "help/updatewin.h"
#include "help/webpost.h"
#include "recorder.h"
#include "settings/makeraddress.h"
#include "support/fixture.h"

namespace {

// Fixture for the update tests: scripted dialogs, and a running version of 5.2.1 with its trailing
// blank.
class UpdateCheck : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        fw::Dialogs::get().setScripted(true);
        appState.CurrentVersionZRV = QStringLiteral("5.2.1 ");
    }

    // Runs Check for Update and waits for post `n` to be answered and read.
    UpdateProjectWin& check(Recorder& server, int n)
    {
        // Waits first for the server's done marker and then for the window's post to stop pending,
        // so the reply has been read before the caller checks any widget.
        App._HelpCheckforUpdate_Action();
        EXPECT_TRUE(waitFor([&] { return server.answered(n); })) << "post " << n << " not answered";
        UpdateProjectWin& w = UpdateProjectWin::instance();
        EXPECT_TRUE(waitFor([&] { return !w.UpdatePost->pending(); }));
        return w;
    }
};

// Builds a reply page. A null version leaves out the version and changes pair, and a null beta
// leaves out the beta pair; an empty but non-null string would still write empty tags.
QString page(const QString& version, const QString& beta = {})
{
    QString p = QStringLiteral("<html><body>\n");
    if (!version.isNull())
        p += QStringLiteral("<version>") + version + QStringLiteral("</version>\n<changes>Release notes</changes>\n");
    if (!beta.isNull())
        p += QStringLiteral("<beta version>") + beta + QStringLiteral("</beta version>\n<beta changes>Beta notes</beta changes>\n");
    return p + QStringLiteral("</body></html>");
}

} // namespace

TEST_F(UpdateCheck, TheRequestCarriesItsFiveFieldsInOrder)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    // A page with no version element, since only the request is under test.
    server.answer(200, page(QString()));
    // Taken before the check; sUTime must start with today's date in the locale's long format,
    // followed by a blank.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    check(server, 1);
    ASSERT_EQ(server.postCount(), 1);
    const QJsonObject post = server.post(1);
    EXPECT_EQ(post[QStringLiteral("script")].toString(), QStringLiteral("update.php"));
    // PHP sees the body as an ordinary urlencoded form.
    EXPECT_EQ(post[QStringLiteral("type")].toString(), QStringLiteral("application/x-www-form-urlencoded"));
    const QJsonArray order = post[QStringLiteral("order")].toArray();
    const QStringList names{QStringLiteral("sProNum"), QStringLiteral("sUTime"), QStringLiteral("sUMs1"),
                            QStringLiteral("sUMs2"), QStringLiteral("sUMs3")};
    ASSERT_EQ(order.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(order[i].toString(), names[i]);
    const QJsonObject f = post[QStringLiteral("fields")].toObject();
    EXPECT_EQ(f[QStringLiteral("sProNum")].toString(), QStringLiteral("1"));
    EXPECT_TRUE(f[QStringLiteral("sUTime")].toString().startsWith(today + QLatin1Char(' ')))
        << f[QStringLiteral("sUTime")].toString().toStdString();
    EXPECT_EQ(f[QStringLiteral("sUMs1")].toString(), QStringLiteral("mac X"));
    EXPECT_EQ(f[QStringLiteral("sUMs2")].toString(), QStringLiteral("5.2.1 ")); // the trailing blank kept
    EXPECT_EQ(f[QStringLiteral("sUMs3")].toString(), QStringLiteral("empty"));
}

TEST_F(UpdateCheck, RepliesAreReadAndVersionsComparedAsNumbers)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    const QString released = QStringLiteral("A new released version is available");
    const QString beta = QStringLiteral("A new beta version is available");
    struct Case {
        const char* what;
        QString running, reply;
        QStringList messages;
        bool download, betaDownload;
        QString versionText, betaText;
    };
    const QString noBeta;
    // Worked cases: 5.2.10 beats 5.2.9 because each dot-separated part is compared as a number.
    // Running "5.2.1  Beta 3" against 5.2.1beta4 gives the beta message, 5.2.1beta3 gives nothing,
    // and release 5.2.1 counts as newer. When both are newer, the messages join with CR and "and
    // ". An element without a closing tag keeps the rest of the reply, and "soon" triggers
    // nothing.
    const Case cases[] = {
        {"same release", "5.2.1 ", page("5.2.1"), {}, false, false, "5.2.1", ""},
        {"next bug fix", "5.2.1 ", page("5.2.2"), {released}, true, false, "5.2.2", ""},
        {"next minor with third 0", "5.2.1 ", page("5.3.0"), {released}, true, false, "5.3.0", ""},
        {"next major", "5.2.1 ", page("6.0.0"), {released}, true, false, "6.0.0", ""},
        {"10 after 9", "5.2.9 ", page("5.2.10"), {released}, true, false, "5.2.10", ""},
        {"older release", "5.2.1 ", page("5.1.9"), {}, false, false, "5.1.9", ""},
        {"beta of the running release", "5.2.1 ", page("5.2.1", "5.2.1beta3"), {}, false, false, "5.2.1", "5.2.1beta3"},
        {"later beta of a beta", "5.2.1  Beta 3", page("5.2.0", "5.2.1beta4"), {beta}, false, true, "5.2.0", "5.2.1beta4"},
        {"same beta", "5.2.1  Beta 3", page("5.2.0", "5.2.1beta3"), {}, false, false, "5.2.0", "5.2.1beta3"},
        {"release after its beta", "5.2.1  Beta 3", page("5.2.1"), {released}, true, false, "5.2.1", ""},
        {"both newer", "5.2.1 ", page("5.2.2", "5.3.0beta1"), {released + "\rand " + beta}, true, true, "5.2.2", "5.3.0beta1"},
        {"no version element", "5.2.1 ", page(QString(), "5.3.0beta1"), {}, false, false, "", "5.3.0beta1"},
        {"element without closing tag", "5.2.1 ", "<version>5.2.2\n<URL>https://pellivo.test/</URL>", {released}, true, false,
         "5.2.2\n<URL>https://pellivo.test/</URL>", ""},
        {"not a version", "5.2.1 ", page("soon"), {}, false, false, "soon", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::Dialogs::get().reset();
        fw::Dialogs::get().setScripted(true);
        // A fresh window for each case, so buttons and texts from the previous case do not carry
        // over.
        UpdateProjectWin::destroyInstance();
        appState.CurrentVersionZRV = c.running;
        // The shared answer applies to every post number, and n follows the server's count so
        // check waits for the right done marker.
        server.answer(200, c.reply);
        UpdateProjectWin& w = check(server, ++n);
        EXPECT_EQ(fw::Dialogs::get().messages(), c.messages);
        EXPECT_EQ(w.DownloadButton->isEnabled(), c.download);
        EXPECT_EQ(w.bDownloadButton->isEnabled(), c.betaDownload);
        EXPECT_EQ(w.VersionText->text(), c.versionText);
        EXPECT_EQ(w.bVersionText->text(), c.betaText);
        EXPECT_EQ(w.CurrentVersionText->text(), c.running);
    }
}

TEST_F(UpdateCheck, FailuresShowTheConnectionMessageAndChangeNothing)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    const QStringList noConnection{
        QStringLiteral("Unable to connect to the internet. Please connect to the internet first")};
    // A first good reply, then a 500 page: what the first showed stays.
    server.answer(1, 200, page("5.2.2", "5.3.0beta1"));
    server.answer(2, 500, page("9.9.9", "9.9.9beta1"));
    UpdateProjectWin& w = check(server, 1);
    fw::Dialogs::get().reset();
    fw::Dialogs::get().setScripted(true);
    check(server, 2);
    EXPECT_EQ(fw::Dialogs::get().messages(), noConnection);
    EXPECT_EQ(w.VersionText->text(), QStringLiteral("5.2.2"));
    EXPECT_EQ(w.bVersionText->text(), QStringLiteral("5.3.0beta1"));
    EXPECT_EQ(w.ChangeField->toPlainText(), QStringLiteral("Release notes"));

    // The server down.
    fw::Dialogs::get().reset();
    fw::Dialogs::get().setScripted(true);
    maker::setWebAddress(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    // The window's own button sends another request, now to the unreachable address.
    w.CheckForUpdatesButton->click();
    ASSERT_TRUE(waitFor([&] { return !w.UpdatePost->pending(); }));
    EXPECT_EQ(fw::Dialogs::get().messages(), noConnection);
    EXPECT_EQ(w.VersionText->text(), QStringLiteral("5.2.2"));
}

TEST_F(UpdateCheck, OnlyWebAddressesFromAReplyAreOpened)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    // Before any reply the Go buttons have no address, so clicking them opens nothing.
    UpdateProjectWin& empty = UpdateProjectWin::instance();
    for (QPushButton* b : {empty.GoButton, empty.bGoButton})
        b->click(); // nothing read yet: nothing opens
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    // Destroyed so that check builds a new window for the reply.
    UpdateProjectWin::destroyInstance();

    // Of the four addresses only the https one is opened, trimmed of its blanks; the file:,
    // javascript: and ftp: ones are not, even though all four buttons are enabled.
    server.answer(200, QStringLiteral("<version>5.2.2</version><OSX>file:///etc/passwd</OSX>"
                                      "<URL>javascript:alert(1)</URL>"
                                      "<beta version>5.3.0beta1</beta version>"
                                      "<beta OSX> https://dl.pellivo.test/beta.tar.gz </beta OSX>"
                                      "<beta URL>ftp://pellivo.test/</beta URL>"));
    UpdateProjectWin& w = check(server, 1);
    for (QPushButton* b : {w.DownloadButton, w.GoButton, w.bDownloadButton, w.bGoButton}) {
        EXPECT_TRUE(b->isEnabled());
        b->click();
    }
    EXPECT_EQ(fw::Dialogs::get().opened(), QStringList{QStringLiteral("https://dl.pellivo.test/beta.tar.gz")});
}

TEST_F(UpdateCheck, ReplyTextIsShownAsPlainText)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    // Markup inside the elements stays literal: the version shows <b>5.2.2</b>, the changes keep
    // &amp; unescaped, and the labels use plain-text format.
    server.answer(200, QStringLiteral("<version><b>5.2.2</b></version><changes><img src=x> &amp; more</changes>"
                                      "<beta version><i>6</i></beta version>"));
    UpdateProjectWin& w = check(server, 1);
    EXPECT_EQ(w.VersionText->text(), QStringLiteral("<b>5.2.2</b>"));
    EXPECT_EQ(w.ChangeField->toPlainText(), QStringLiteral("<img src=x> &amp; more"));
    for (QLabel* l : {w.VersionText, w.bVersionText, w.CurrentVersionText})
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    w.show();
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("update-reply.png")));
}

TEST_F(UpdateCheck, ASecondRequestDropsTheFirst)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    // Post 1 is held with a higher version while post 2 answers at once, so the second request's
    // reply arrives first and is the one that must be kept.
    server.answer(1, 200, page("9.9.9"));
    server.hold(1);
    server.answer(2, 200, page("5.2.2"));
    App._HelpCheckforUpdate_Action();
    ASSERT_TRUE(waitFor([&] { return server.postCount() == 1; }));
    App._HelpCheckforUpdate_Action();
    UpdateProjectWin& w = UpdateProjectWin::instance();
    ASSERT_TRUE(waitFor([&] { return w.VersionText->text() == QLatin1String("5.2.2"); }));
    server.release(1);
    // Once post 1 is released and answered, the dropped request must neither replace 5.2.2 with
    // 9.9.9 nor add a second message.
    ASSERT_TRUE(waitFor([&] { return server.answered(1); }));
    settle();
    EXPECT_EQ(w.VersionText->text(), QStringLiteral("5.2.2"));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("A new released version is available")});
    EXPECT_EQ(server.postCount(), 2);
}

TEST_F(UpdateCheck, ClosingDropsAReplyOnItsWay)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    server.answer(1, 200, page("5.2.2"));
    server.hold(1);
    App._HelpCheckforUpdate_Action();
    ASSERT_TRUE(waitFor([&] { return server.postCount() == 1; }));
    // Closed while post 1 is held; the late reply must show nothing.
    UpdateProjectWin::instance().CloseButton1->click();
    server.release(1);
    ASSERT_TRUE(waitFor([&] { return server.answered(1); }));
    settle();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    // The next use builds the window afresh.
    server.answer(2, 200, page("5.2.1"));
    // The running 5.2.1 equals the reply, so Download stays disabled on the new window.
    UpdateProjectWin& again = check(server, 2);
    EXPECT_FALSE(again.DownloadButton->isEnabled());
    EXPECT_EQ(again.VersionText->text(), QStringLiteral("5.2.1"));
}

TEST_F(UpdateCheck, WithoutAWebAddressNothingIsSent)
{
    // No Recorder, so no address: one message, no request, and the version text keeps NA.
    App._HelpCheckforUpdate_Action();
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("No web address is configured for Pellivo Web Albums.")});
    EXPECT_FALSE(UpdateProjectWin::instance().UpdatePost->pending());
    EXPECT_EQ(UpdateProjectWin::instance().VersionText->text(), QStringLiteral("NA"));
}

TEST(UpdateVersions, FieldsAndElementsFollowTheirRules)
{
    using update::field;
    // field(text, sep, n) returns the n-th part counting from 1; "5.2" has no third part, so the
    // result is empty.
    EXPECT_EQ(field(QStringLiteral("5.2.1"), QStringLiteral("."), 3), QStringLiteral("1"));
    EXPECT_EQ(field(QStringLiteral("5.2"), QStringLiteral("."), 3), QString());
    // The separator matches regardless of case: "1 BETA 3" split at beta gives " 3", leading blank
    // kept.
    EXPECT_EQ(field(QStringLiteral("1 BETA 3"), QStringLiteral("beta"), 2), QStringLiteral(" 3"));
    // StripTags gives the trimmed text of the first element, ending at its closing tag or at the
    // next opening tag of the same name: "<a> 1 <a>2</a>" gives "1", and text with no such element
    // gives an empty result.
    EXPECT_EQ(update::StripTags(QStringLiteral("<a>1</a><a>2</a>"), QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(update::StripTags(QStringLiteral("<a> 1 <a>2</a>"), QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(update::StripTags(QStringLiteral("none"), QStringLiteral("a")), QString());
}
