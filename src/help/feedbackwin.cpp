/*
 * Builds a fixed-size feedback form and sends it as a web post. Submit first requires a non-blank
 * e-mail and a configured address, then posts the fields that formFields gathers from the controls
 * and the running program. Any reply counts as received: a message thanks the user and the window
 * closes. A failure only reports, leaving the texts for another Submit. Closing the window aborts
 * a post under way and deletes the window.
 */
#include "help/feedbackwin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/dialogs.h"
#include "framework/locks.h"
#include "help/helpfonts.h"
#include "help/webpost.h"
#include "platform/movie.h"
#include "settings/appstate.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"

FeedbackWin::FeedbackWin() : fw::Window(QStringLiteral("User Feedback"), 618, 518)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(618, 518);
    const QFont small = helpfonts::smallSystem();
    const QFont arial = helpfonts::system(10);

    // Both helpers make controls at window coordinates. Labels share the small font, and line
    // fields share one column, width and height, so only their top differs.
    auto label = [&](const QString& text, int l, int t, int w, int h) {
        auto* lab = helpfonts::label(text, small);
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fw::place(lab, this, l, t, w, h);
        return lab;
    };
    auto field = [&](int t) {
        auto* f = new QLineEdit;
        f->setFont(arial);
        fw::place(f, this, 127, t, 300, 22);
        return f;
    };

    IntroText = label(QStringLiteral("Please send us feedback on what you think. Please specify if this is a "
                                       "bug report or a feature report."),
                        15, 6, 551, 30);
    IntroText->setWordWrap(true);
    NameLabel = label(QStringLiteral("Name"), 15, 48, 100, 20);
    nameField = field(48);
    EmailLabel = label(QStringLiteral("Email   *required"), 15, 85, 100, 20);
    EmailField = field(85);
    CountryLabel = label(QStringLiteral("Country"), 15, 117, 100, 20);
    Countryfield = field(117);
    TypeLabel = label(QStringLiteral("Type"), 15, 149, 100, 20);
    TypePop = new QComboBox;
    TypePop->setFont(arial);
    TypePop->addItems({QStringLiteral("Feature Request"), QStringLiteral("Bug Report"), QStringLiteral("Comment"),
                       QStringLiteral("other")});
    // The first type is preselected, so a form sent untouched reports a feature request.
    TypePop->setCurrentIndex(0);
    fw::place(TypePop, this, 127, 151, 217, 20);
    CommentLabel = label(QStringLiteral("Comment"), 15, 182, 100, 20);
    CommentField = new QPlainTextEdit;
    CommentField->setFont(arial);
    CommentField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CommentField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus instead of typing a tab, so the keyboard order below can leave the comment.
    CommentField->setTabChangesFocus(true);
    fw::place(CommentField, this, 127, 182, 471, 279);
    CloseButton = new QPushButton(QStringLiteral("Close"));
    SubmitButton = new QPushButton(QStringLiteral("Submit"));
    for (QPushButton* b : {CloseButton, SubmitButton}) {
        b->setFont(arial);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    fw::place(CloseButton, this, 20, 473, 69, 22);
    fw::place(SubmitButton, this, 529, 473, 69, 22);
    FeedbackPost = new help::WebPost(this);

    // Keyboard order: name, e-mail, country, comment, Close, Submit, type.
    QWidget* order[] = {nameField, EmailField, Countryfield, CommentField, CloseButton, SubmitButton, TypePop};
    // Labels take no focus, so Tab passes only through the seven controls in order.
    for (QWidget* w : {static_cast<QWidget*>(NameLabel), static_cast<QWidget*>(EmailLabel),
                       static_cast<QWidget*>(CountryLabel), static_cast<QWidget*>(IntroText),
                       static_cast<QWidget*>(TypeLabel), static_cast<QWidget*>(CommentLabel)})
        w->setFocusPolicy(Qt::NoFocus);
    // Each pass links one control to the next: seven controls give six links, ending at the type
    // menu.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });
    connect(SubmitButton, &QPushButton::clicked, this, [this] { SubmitButton_Action(); });
    // The reply's content is ignored, since any reply means the feedback arrived; the failure's
    // code is ignored too.
    FeedbackPost->onReply = [this](const QByteArray&) { FeedbackPost_PageReceived(); };
    FeedbackPost->onFailure = [this](int) { FeedbackPost_Error(); };
}

QList<QPair<QString, QString>> FeedbackWin::formFields() const
{
    static const char* const types[] = {"Feature Request", "Bug Report", "Comment"};
    const int row = TypePop->currentIndex();
    // Both the menu's fourth item ("other", index 3) and no selection (-1) send "Other"; index 1
    // sends "Bug Report".
    const QString type = row >= 0 && row < 3 ? QString::fromLatin1(types[row]) : QStringLiteral("Other");
    // The pairs are sent in this order; the last carries the comment as typed, line breaks
    // included.
    return {{QStringLiteral("User_name"), nameField->text()},
            {QStringLiteral("User_email"), EmailField->text()},
            {QStringLiteral("User_country"), Countryfield->text()},
            {QStringLiteral("Support_Type"), type},
            {QStringLiteral("User_OS"), QStringLiteral("MacOS")},
            {QStringLiteral("User_QuickTime"),
             movie::available() ? QStringLiteral("Installed") : QStringLiteral("Not Installed")},
            {QStringLiteral("Aut"), QString::fromLatin1(maker::kFeedbackMarker)},
            {QStringLiteral("App_main"), QStringLiteral("Pellivo Web Albums")},
            {QStringLiteral("App_version"), appState.CurrentVersionZRV},
            {QStringLiteral("App_Store"), Vars::BooltoString(false)},
            {QStringLiteral("User_comment"), CommentField->toPlainText()}};
}

void FeedbackWin::CloseButton_Action()
{
    close();
}

void FeedbackWin::SubmitButton_Action()
{
    // A field of only spaces counts as empty, and nothing is sent.
    if (EmailField->text().trimmed().isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Please enter your  email address so that we can get back to you"));
        return;
    }
    // The address comes from the maker's configured site; an empty result means none is
    // configured.
    const QString url = maker::page(QStringLiteral("/ver/feedback.php"));
    if (url.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("No web address is configured for Pellivo Web Albums."));
        return;
    }
    // Sends without waiting: the outcome arrives later through onReply or onFailure.
    FeedbackPost->post(url, formFields());
}

void FeedbackWin::FeedbackPost_PageReceived()
{
    fw::Dialogs::get().message(QStringLiteral("The feedback was recieved. Thanks"));
    // Closing only after a reply keeps the form open for as long as the post is under way.
    close();
}

void FeedbackWin::FeedbackPost_Error()
{
    // Nothing was received: the texts stay for another try.
    fw::Dialogs::get().message(QStringLiteral("The feedback could not be sent and was not received. "
                                              "Please check the internet connection and press Submit again."));
}

void FeedbackWin::closeEvent(QCloseEvent* event)
{
    // Stops a post still under way before the window is deleted, since the onReply and onFailure
    // handlers capture it.
    FeedbackPost->abort();
    event->accept();
    hide();
    deleteLater();
}
