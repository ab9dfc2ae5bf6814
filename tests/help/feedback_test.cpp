// The feedback form against a recording web server on 127.0.0.1: the eleven
// fields as PHP decodes them, the refused blank address, the replies and
// failures, closing while a post is on its way, and the menu commands.
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/app.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "help/feedbackwin.h"
#include "help/webpost.h"
#include "platform/movie.h"
#include "recorder.h"
#include "settings/makeraddress.h"
#include "support/fixture.h"

namespace {

// Fixture for the form tests: scripted dialogs let each test read back the shown messages through
// messages() and the opened addresses through opened().
class Feedback : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        fw::Dialogs::get().setScripted(true);
        // The trailing blank is part of the version string; TheElevenFieldsDecodeExactly expects
        // App_version to carry it unchanged.
        appState.CurrentVersionZRV = QStringLiteral("5.2.1 ");
    }

    // Opens the form through the new-feature menu command and fills the four free-text fields with
    // values a careless encoder would mangle: plus, ampersand, equals, a literal %20, CRLF and
    // non-ASCII letters, plus an address padded with blanks. Returns the shared window instance.
    static FeedbackWin& filled()
    {
        App._HelpRequestNewFeature_Action();
        FeedbackWin& w = FeedbackWin::instance();
        w.nameField->setText(QStringLiteral("Anna + Ben & Co = \u00e9"));
        w.EmailField->setText(QStringLiteral("  anna@pellivo.test  "));
        w.Countryfield->setText(QStringLiteral("R\u00e9union"));
        w.CommentField->setPlainText(QStringLiteral("line 1\r\nline 2 + 3 & 4 = 7 %20 \u00e9"));
        return w;
    }

    // True when the form was destroyed or is merely hidden; either counts as the window going away
    // after an accepted post.
    static bool gone() { return !FeedbackWin::exists() || FeedbackWin::instance().isHidden(); }
};

// Compared character for character with the recorded messages.
const QString kThanks = QStringLiteral("The feedback was recieved. Thanks");

} // namespace

TEST_F(Feedback, TheElevenFieldsDecodeExactly)
{
    Recorder server;
    // Without a PHP program the recorder starts no server, so the test is skipped rather than
    // failed.
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    // One shared 200 reply serves every post number, so no per-post entry is needed.
    server.answer(200, QStringLiteral("ok"));
    FeedbackWin& w = filled();
    // Index 3 is the type the server must receive as Other.
    w.TypePop->setCurrentIndex(3);
    // Read back from the widget rather than reusing the literal, so the comment is compared
    // exactly as the control returns it, whatever it did with the CRLF.
    const QString comment = w.CommentField->toPlainText();
    w.SubmitButton->click();
    // Waits for both the server's done marker for post 1 and the window going away; either alone
    // could be true before the reply has been handled.
    ASSERT_TRUE(waitFor([&] { return server.answered(1) && gone(); }));
    const QJsonObject post = server.post(1);
    EXPECT_EQ(post[QStringLiteral("script")].toString(), QStringLiteral("feedback.php"));
    // Names and values in the order the body must carry them. User_email keeps its surrounding
    // blanks, and the QuickTime entry follows whether movie playback is available on the machine
    // running the test.
    const QList<QPair<QString, QString>> expected{
        {"User_name", QStringLiteral("Anna + Ben & Co = \u00e9")},
        {"User_email", "  anna@pellivo.test  "},
        {"User_country", QStringLiteral("R\u00e9union")},
        {"Support_Type", "Other"},
        {"User_OS", "MacOS"},
        {"User_QuickTime", movie::available() ? "Installed" : "Not Installed"},
        {"Aut", QString::fromLatin1(maker::kFeedbackMarker)},
        {"App_main", "Pellivo Web Albums"},
        {"App_version", "5.2.1 "},
        {"App_Store", "false"},
        {"User_comment", comment},
    };
    // order comes from PHP's array_keys($_POST), so it reflects the order of the body, while
    // fields holds the decoded values.
    const QJsonArray order = post[QStringLiteral("order")].toArray();
    const QJsonObject fields = post[QStringLiteral("fields")].toObject();
    ASSERT_EQ(order.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(order[i].toString(), expected[i].first);
        EXPECT_EQ(fields[expected[i].first].toString(), expected[i].second) << expected[i].first.toStdString();
    }
    EXPECT_EQ(QString::fromLatin1(maker::kFeedbackMarker).size(), 17);
    // Makes sure the compared comment really holds a plus sign, which form decoding turns into a
    // blank unless it was escaped as %2B.
    EXPECT_TRUE(comment.contains(QLatin1Char('+')));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{kThanks});
}

TEST(FeedbackForm, TheBodyIsWrittenAsAFormEncodes)
{
    // Worked example: blanks become +, while +, = and & are escaped as %2B, %3D and %26, é is
    // written as its two UTF-8 bytes %C3%A9, and an empty value still yields c=.
    EXPECT_EQ(help::formEncode({{"a b", "1+1=2 & \u00e9"}, {"c", ""}}),
              QByteArray("a+b=1%2B1%3D2+%26+%C3%A9&c="));
}

TEST_F(Feedback, ABlankAddressPostsNothing)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    FeedbackWin& w = filled();
    // Empty, blanks only, and tab plus blank must all count as no address.
    for (const char* blank : {"", "   ", "\t "}) {
        w.EmailField->setText(QString::fromLatin1(blank));
        w.SubmitButton->click();
        // Checked right after each click, because a refused submit must not start a request at
        // all.
        EXPECT_FALSE(w.FeedbackPost->pending());
    }
    // Gives any stray request time to reach the server before the count is read.
    settle();
    EXPECT_EQ(server.postCount(), 0);
    // One message per refused click, three in all.
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 3);
    EXPECT_EQ(fw::Dialogs::get().messages().value(0),
              QStringLiteral("Please enter your  email address so that we can get back to you"));
    // The window stays open and keeps what was typed.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.nameField->text(), QStringLiteral("Anna + Ben & Co = \u00e9"));
}

TEST_F(Feedback, OnlyAReceivedPostThanksAndCloses)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    const QString notReceived = QStringLiteral("The feedback could not be sent and was not received. "
                                               "Please check the internet connection and press Submit again.");
    // 404: not received, window and texts kept.
    server.answer(1, 404, QStringLiteral("Not Found"));
    FeedbackWin& w = filled();
    w.SubmitButton->click();
    ASSERT_TRUE(waitFor([&] { return server.answered(1) && !w.FeedbackPost->pending(); }));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{notReceived});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.EmailField->text(), QStringLiteral("  anna@pellivo.test  "));

    // The server down: the same.
    fw::Dialogs::get().reset();
    fw::Dialogs::get().setScripted(true);
    // Saved so the recorder's address can be restored for the last step.
    const QString up = maker::webAddress();
    // closedPort gives a port with no listener, so the connection fails instead of receiving any
    // HTTP status.
    maker::setWebAddress(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    w.SubmitButton->click();
    ASSERT_TRUE(waitFor([&] { return !w.FeedbackPost->pending(); }));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{notReceived});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.CommentField->toPlainText().isEmpty());

    // 200: thanks, and the window goes.
    fw::Dialogs::get().reset();
    fw::Dialogs::get().setScripted(true);
    maker::setWebAddress(up);
    // The click sent to the closed port never reached the server, so the next submit is the
    // server's post 2.
    server.answer(2, 200, QString());
    w.SubmitButton->click();
    ASSERT_TRUE(waitFor([&] { return server.answered(2) && gone(); }));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{kThanks});
    // The next opening starts afresh.
    App._HelpRequestNewFeature_Action();
    EXPECT_TRUE(FeedbackWin::instance().nameField->text().isEmpty());
    EXPECT_EQ(FeedbackWin::instance().TypePop->currentIndex(), 0);
}

TEST_F(Feedback, ClosingWhilePendingGivesNoLaterMessage)
{
    Recorder server;
    if (!server.running())
        GTEST_SKIP() << "php is not installed";
    // Post 1 is held inside the PHP script until release(1), so its reply is still on its way when
    // Close is clicked.
    server.answer(1, 200, QString());
    server.hold(1);
    FeedbackWin& w = filled();
    w.SubmitButton->click();
    // PHP stores the post before it starts holding, so the count shows the request has arrived.
    ASSERT_TRUE(waitFor([&] { return server.postCount() == 1; }));
    w.CloseButton->click();
    server.release(1);
    ASSERT_TRUE(waitFor([&] { return server.answered(1); }));
    // Extra event-loop time for the late reply to be delivered; it must produce no message.
    settle();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(Feedback, WithoutAWebAddressNothingIsSent)
{
    // No Recorder is created, so the form runs without a configured address.
    FeedbackWin& w = filled();
    w.SubmitButton->click();
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("No web address is configured for Pellivo Web Albums.")});
    EXPECT_FALSE(w.FeedbackPost->pending());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Feedback, MenuCommandsChooseTheType)
{
    // Send Comment opens the form with Comment selected.
    App._HelpSendComment_Action();
    FeedbackWin& w = FeedbackWin::instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.TypePop->currentText(), QStringLiteral("Comment"));
    w.nameField->setText(QStringLiteral("kept"));
    // Request New Feature on an open form returns the same window and changes neither the type nor
    // the typed name.
    App._HelpRequestNewFeature_Action();
    EXPECT_EQ(&FeedbackWin::instance(), &w);
    EXPECT_EQ(w.TypePop->currentText(), QStringLiteral("Comment"));
    EXPECT_EQ(w.nameField->text(), QStringLiteral("kept"));
    // Submit a Bug does change the type on the open window.
    App._HelpSubmitaBug_Action();
    EXPECT_EQ(w.TypePop->currentText(), QStringLiteral("Bug Report"));
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("feedback.png")));
}
