/*
 * Runs the update-check window. The release and beta widgets are all placed on the window itself,
 * not on the tab pages, and each is listed in releaseTab or betaTab so that showTab can show one
 * set at a time. CheckForUpdatesButton_Action posts requestFields through UpdatePost. A reply goes
 * through UpdatePost_PageReceived to ParseUpdateData, which fills both tabs, enables the Download
 * button of a newer version and reports it; a failure shows the connection message. The Download
 * and Go buttons open a reply's address only when it is a web address.
 */
#include "help/updatewin.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>

#include "framework/dialogs.h"
#include "framework/locks.h"
#include "help/helpfonts.h"
#include "help/updatereply.h"
#include "help/webpost.h"
#include "settings/appstate.h"
#include "settings/makeraddress.h"

namespace {

const char* const kNoConnection = "Unable to connect to the internet. Please connect to the internet first";

// Opens an address from a reply; anything but a web page stays closed.
void openReplyAddress(const QString& address)
{
    // Any other address is ignored without a message.
    if (update::isWebAddress(address))
        fw::Dialogs::get().openUrl(address.trimmed());
}

} // namespace

UpdateProjectWin::UpdateProjectWin() : fw::Window(QStringLiteral("Check for updates"), 554, 299)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(554, 299);
    const QFont big = helpfonts::system(12);
    const QFont small = helpfonts::smallSystem();

    VersionTabs = new QTabWidget;
    // The tab pages stay empty; changing tabs only drives showTab through currentChanged.
    VersionTabs->addTab(new QWidget, QStringLiteral("Release Version"));
    VersionTabs->addTab(new QWidget, QStringLiteral("Beta Version"));
    VersionTabs->setFont(big);
    fw::place(VersionTabs, this, 20, 36, 511, 230);

    // Each label also goes into the given list, so showTab shows or hides it with its tab.
    auto label = [&](const QString& text, int l, int t, int w, int h, bool right, QList<QWidget*>& tab) {
        auto* lab = helpfonts::label(text, big);
        if (right)
            lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fw::place(lab, this, l, t, w, h);
        tab.append(lab);
        return lab;
    };
    auto button = [&](const QString& text, int l, int t, int w, int h, const QFont& f) {
        auto* b = new QPushButton(text);
        b->setFont(f);
        b->setAutoDefault(false);
        fw::place(b, this, l, t, w, h);
        return b;
    };
    auto area = [&](int l, int t, int w, int h) {
        auto* a = new QPlainTextEdit;
        a->setFont(small);
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fw::place(a, this, l, t, w, h);
        return a;
    };

    VersionLabel = label(QStringLiteral("Current Downloadable Version:"), 25, 97, 200, 20, true, releaseTab);
    CheckForUpdatesButton = button(QStringLiteral("Check for updates"), 263, 235, 123, 20, big);
    // It is in neither tab list, so showTab never shows it.
    CheckForUpdatesButton->setVisible(false);
    VersionText = label(QStringLiteral("NA"), 236, 97, 150, 20, false, releaseTab);
    ChangeLabel = label(QStringLiteral("Changes:"), 25, 116, 100, 20, false, releaseTab);
    ChangeField = area(30, 142, 481, 72);
    releaseTab.append(ChangeField);
    DownloadButton = button(QStringLiteral("Download"), 430, 235, 81, 20, big);
    // Stays disabled until ParseUpdateData finds a newer release.
    DownloadButton->setEnabled(false);
    GoButton = button(QStringLiteral("Go to website"), 30, 235, 126, 20, big);
    releaseTab << DownloadButton << GoButton;
    bVersionLabel = label(QStringLiteral("Current Downloadable Version:"), 25, 81, 210, 20, false, betaTab);
    bVersionText = label(QStringLiteral("NA"), 236, 81, 150, 20, false, betaTab);
    bChangeLabel = label(QStringLiteral("Changes:"), 25, 107, 100, 20, false, betaTab);
    bChangeField = area(30, 142, 481, 72);
    betaTab.append(bChangeField);
    bDownloadButton = button(QStringLiteral("Download"), 430, 235, 81, 20, big);
    bDownloadButton->setEnabled(false);
    bGoButton = button(QStringLiteral("Go to website"), 30, 235, 126, 20, big);
    betaTab << bDownloadButton << bGoButton;
    // The loaded version is shown on the release tab only.
    CurrentVersionLabel = label(QStringLiteral("Current Loaded Version:"), 26, 73, 200, 20, true, releaseTab);
    CurrentVersionText = label(QStringLiteral("NA"), 237, 73, 150, 20, false, releaseTab);
    IntroText = helpfonts::label(QStringLiteral("The first step is to click the check for updates button. "
                                                  "Then if there is an update you can download it."),
                                   big);
    IntroText->setWordWrap(true);
    IntroText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::place(IntroText, this, 20, 5, 526, 31);
    UpdatePost = new help::WebPost(this);
    // IntroText and CloseButton1 are in no tab list, so both tabs show them.
    CloseButton1 = button(QStringLiteral("Close"), 462, 272, 69, 18, small);

    connect(CheckForUpdatesButton, &QPushButton::clicked, this, [this] { CheckForUpdatesButton_Action(); });
    connect(DownloadButton, &QPushButton::clicked, this, [this] { DownloadButton_Action(); });
    connect(GoButton, &QPushButton::clicked, this, [this] { GoButton_Action(); });
    connect(bDownloadButton, &QPushButton::clicked, this, [this] { bDownloadButton_Action(); });
    connect(bGoButton, &QPushButton::clicked, this, [this] { bGoButton_Action(); });
    connect(CloseButton1, &QPushButton::clicked, this, [this] { CloseButton1_Action(); });
    connect(VersionTabs, &QTabWidget::currentChanged, this, [this](int i) { showTab(i); });
    UpdatePost->onReply = [this](const QByteArray& content) { UpdatePost_PageReceived(content); };
    UpdatePost->onFailure = [this](int) { UpdatePost_Error(); };

    // The version label's open event.
    CurrentVersionText->setText(appState.CurrentVersionZRV);
    // Leaves only the release widgets shown, as the tab widget starts on its first tab.
    showTab(0);
}

void UpdateProjectWin::showTab(int index)
{
    for (QWidget* w : releaseTab)
        w->setVisible(index == 0);
    for (QWidget* w : betaTab)
        w->setVisible(index == 1);
}

QList<QPair<QString, QString>> UpdateProjectWin::requestFields()
{
    const QLocale locale;
    // The date and the time in the user's locale, both in long format, joined by a space.
    const QString when = locale.toString(QDate::currentDate(), QLocale::LongFormat) + QLatin1Char(' ')
        + locale.toString(QTime::currentTime(), QLocale::LongFormat);
    return {{QStringLiteral("sProNum"), QStringLiteral("1")},
            {QStringLiteral("sUTime"), when},
            {QStringLiteral("sUMs1"), QStringLiteral("mac X")},
            {QStringLiteral("sUMs2"), appState.CurrentVersionZRV},
            {QStringLiteral("sUMs3"), QStringLiteral("empty")}};
}

void UpdateProjectWin::CheckForUpdatesButton_Action()
{
    const QString url = maker::page(QStringLiteral("/ver/update.php"));
    // An empty page address means no maker address is set, so nothing is posted.
    if (url.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("No web address is configured for Pellivo Web Albums."));
        return;
    }
    UpdatePost->post(url, requestFields());
}

void UpdateProjectWin::UpdatePost_PageReceived(const QByteArray& content)
{
    // The reply body is read as UTF-8 and kept whole in UpdateData.
    UpdateData = QString::fromUtf8(content);
    ParseUpdateData();
}

void UpdateProjectWin::UpdatePost_Error()
{
    // Every failure code gives the same message.
    fw::Dialogs::get().message(QString::fromLatin1(kNoConnection));
}

void UpdateProjectWin::ParseUpdateData()
{
    using update::StripTags;
    // Each value is the text between <name> and </name>, matched without regard to case. <version>
    // never matches <beta version>, because the name must come right after the '<'.
    VersionData = StripTags(UpdateData, QStringLiteral("version"));
    ChangesData = StripTags(UpdateData, QStringLiteral("changes"));
    httpURL = StripTags(UpdateData, QStringLiteral("URL"));
    DownloadURL = StripTags(UpdateData, QStringLiteral("OSX"));
    bVersionData = StripTags(UpdateData, QStringLiteral("beta version"));
    bChangesData = StripTags(UpdateData, QStringLiteral("beta changes"));
    bhttpURL = StripTags(UpdateData, QStringLiteral("beta URL"));
    bDownloadURL = StripTags(UpdateData, QStringLiteral("beta OSX"));

    VersionText->setText(VersionData);
    ChangeField->setPlainText(ChangesData);
    bVersionText->setText(bVersionData);
    bChangeField->setPlainText(bChangesData);
    // With no release version nothing is compared, not even the beta, though both tabs already
    // show what the reply held.
    if (VersionData.isEmpty())
        return;

    const QString running = appState.CurrentVersionZRV;
    QString message;
    if (update::isNewer(VersionData, running)) {
        DownloadButton->setEnabled(true);
        message = QStringLiteral("A new released version is available");
    }
    // The beta is compared with the running version, not with the release.
    if (update::isNewer(bVersionData, running)) {
        bDownloadButton->setEnabled(true);
        if (!message.isEmpty())
            message += appState.KCr + QStringLiteral("and ");
        message += QStringLiteral("A new beta version is available");
    }
    if (!message.isEmpty())
        fw::Dialogs::get().message(message);
}

void UpdateProjectWin::DownloadButton_Action()
{
    openReplyAddress(DownloadURL);
}

void UpdateProjectWin::GoButton_Action()
{
    openReplyAddress(httpURL);
}

void UpdateProjectWin::bDownloadButton_Action()
{
    openReplyAddress(bDownloadURL);
}

void UpdateProjectWin::bGoButton_Action()
{
    openReplyAddress(bhttpURL);
}

void UpdateProjectWin::CloseButton1_Action()
{
    close();
}

void UpdateProjectWin::closeEvent(QCloseEvent* event)
{
    // A reply still on its way is dropped with the window.
    UpdatePost->abort();
    event->accept();
    hide();
    deleteLater();
}
