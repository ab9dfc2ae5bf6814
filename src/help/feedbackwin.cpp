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

    StaticText4 = label(QStringLiteral("Please send us feedback on what you think. Please specify if this is a "
                                       "bug report or a feature report."),
                        15, 6, 551, 30);
    StaticText4->setWordWrap(true);
    StaticText1 = label(QStringLiteral("Name"), 15, 48, 100, 20);
    nameField = field(48);
    StaticText2 = label(QStringLiteral("Email   *required"), 15, 85, 100, 20);
    EmailField = field(85);
    StaticText3 = label(QStringLiteral("Country"), 15, 117, 100, 20);
    Countryfield = field(117);
    StaticText6 = label(QStringLiteral("Type"), 15, 149, 100, 20);
    TypePop = new QComboBox;
    TypePop->setFont(arial);
    TypePop->addItems({QStringLiteral("Feature Request"), QStringLiteral("Bug Report"), QStringLiteral("Comment"),
                       QStringLiteral("other")});
    TypePop->setCurrentIndex(0);
    fw::place(TypePop, this, 127, 151, 217, 20);
    StaticText7 = label(QStringLiteral("Comment"), 15, 182, 100, 20);
    CommentField = new QPlainTextEdit;
    CommentField->setFont(arial);
    CommentField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CommentField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CommentField->setTabChangesFocus(true);
    fw::place(CommentField, this, 127, 182, 471, 279);
    PushButton1 = new QPushButton(QStringLiteral("Close"));
    PushButton2 = new QPushButton(QStringLiteral("Submit"));
    for (QPushButton* b : {PushButton1, PushButton2}) {
        b->setFont(arial);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    fw::place(PushButton1, this, 20, 473, 69, 22);
    fw::place(PushButton2, this, 529, 473, 69, 22);
    HTTPSocket1 = new help::WebPost(this);

    // Keyboard order: name, e-mail, country, comment, Close, Submit, type.
    QWidget* order[] = {nameField, EmailField, Countryfield, CommentField, PushButton1, PushButton2, TypePop};
    for (QWidget* w : {static_cast<QWidget*>(StaticText1), static_cast<QWidget*>(StaticText2),
                       static_cast<QWidget*>(StaticText3), static_cast<QWidget*>(StaticText4),
                       static_cast<QWidget*>(StaticText6), static_cast<QWidget*>(StaticText7)})
        w->setFocusPolicy(Qt::NoFocus);
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    HTTPSocket1->onReply = [this](const QByteArray&) { HTTPSocket1_PageReceived(); };
    HTTPSocket1->onFailure = [this](int) { HTTPSocket1_Error(); };
}

QList<QPair<QString, QString>> FeedbackWin::formFields() const
{
    static const char* const types[] = {"Feature Request", "Bug Report", "Comment"};
    const int row = TypePop->currentIndex();
    const QString type = row >= 0 && row < 3 ? QString::fromLatin1(types[row]) : QStringLiteral("Other");
    return {{QStringLiteral("User_name"), nameField->text()},
            {QStringLiteral("User_email"), EmailField->text()},
            {QStringLiteral("User_country"), Countryfield->text()},
            {QStringLiteral("Support_Type"), type},
            {QStringLiteral("User_OS"), QStringLiteral("MacOS")},
            {QStringLiteral("User_QuickTime"),
             movie::available() ? QStringLiteral("Installed") : QStringLiteral("Not Installed")},
            {QStringLiteral("Aut"), QString::fromLatin1(maker::kFeedbackMarker)},
            {QStringLiteral("App_main"), QStringLiteral("VLX")},
            {QStringLiteral("App_version"), appState.CurrentVersionZRV},
            {QStringLiteral("App_Store"), Vars::BooltoString(false)},
            {QStringLiteral("User_comment"), CommentField->toPlainText()}};
}

void FeedbackWin::PushButton1_Action()
{
    close();
}

void FeedbackWin::PushButton2_Action()
{
    if (EmailField->text().trimmed().isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Please enter your  email address so that we can get back to you"));
        return;
    }
    const QString url = maker::page(QStringLiteral("/ver/feedback.php"));
    if (url.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("No web address is configured for Pellivo Web Albums."));
        return;
    }
    HTTPSocket1->post(url, formFields());
}

void FeedbackWin::HTTPSocket1_PageReceived()
{
    fw::Dialogs::get().message(QStringLiteral("The feedback was recieved. Thanks"));
    close();
}

void FeedbackWin::HTTPSocket1_Error()
{
    // Nothing was received: the texts stay for another try.
    fw::Dialogs::get().message(QStringLiteral("The feedback could not be sent and was not received. "
                                              "Please check the internet connection and press Submit again."));
}

void FeedbackWin::closeEvent(QCloseEvent* event)
{
    HTTPSocket1->abort();
    event->accept();
    hide();
    deleteLater();
}
