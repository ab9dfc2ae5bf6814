#include "ftp/windows/startuploadwin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <utility>

#include "framework/dialogs.h"
#include "ftp/ftpsecret.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "settings/vars.h"

namespace {

const QString kPasswordNotStoredNote =
    QStringLiteral("The keyring did not store the password, so it is kept only until the program quits.");

const auto kForm = {
    ftpform::Place{"ftpautobox", 13, 5, 262, 30, "LT"},
    {"hostLabel", 26, 44, 55, 20, "LT"},
    {"pfldHost", 91, 44, 180, 22, "LT"},
    {"userLabel", 26, 73, 55, 22, "LT"},
    {"pfldUser", 91, 73, 180, 22, "LT"},
    {"passwordLabel", 26, 102, 55, 20, "LT"},
    {"pfldPassword", 91, 102, 180, 22, "LT"},
    {"dirLabel", 26, 131, 55, 20, "LT"},
    {"pfldDir", 91, 131, 177, 22, "LT"},
    {"pradBinary", 20, 163, 61, 20, "LT"},
    {"pradASCII", 91, 163, 54, 20, "LT"},
    {"PASSBox", 168, 163, 100, 20, "LT"},
    {"browseButton", 14, 191, 115, 20, "LT"},
    {"uploadButton", 161, 191, 110, 20, "LT"},
    {"cancelButton", 14, 223, 69, 20, "LT"},
    {"saveButton", 202, 223, 69, 20, "LT"},
};

template <class T>
T* named(QWidget* parent, const char* name, const QString& text = {})
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>)
        w->setText(text);
    w->setFont(ftpform::systemFont(11));
    return w;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = named<QLabel>(parent, name, text);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The one place the FTP settings mark the album as changed.
void markAlbumChanged()
{
    Main::instance().albumChanged();
}

} // namespace

StartUploadWin::StartUploadWin() : fw::Window(QStringLiteral("FTP Upload"), 290, 259)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(290, 259);

    // The caption takes two lines, as the box is drawn two lines high; a
    // check box cannot wrap, so a label beside an empty box carries it.
    ftpautobox = named<QCheckBox>(this, "ftpautobox");
    auto* autoCaption = new QLabel(QStringLiteral("Upload the files to my website after creating"), ftpautobox);
    autoCaption->setWordWrap(true);
    autoCaption->setTextFormat(Qt::PlainText);
    autoCaption->setFont(ftpform::systemFont(11));
    autoCaption->setGeometry(20, 0, 242, 30);
    autoCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    hostLabel = caption(this, "hostLabel", QStringLiteral("Host:"));
    pfldHost = named<QLineEdit>(this, "pfldHost");
    userLabel = caption(this, "userLabel", QStringLiteral("User:"));
    pfldUser = named<QLineEdit>(this, "pfldUser");
    passwordLabel = caption(this, "passwordLabel", QStringLiteral("Password:"));
    pfldPassword = named<QLineEdit>(this, "pfldPassword");
    pfldPassword->setEchoMode(QLineEdit::Password);
    dirLabel = caption(this, "dirLabel", QStringLiteral("Directory:"));
    pfldDir = named<QLineEdit>(this, "pfldDir");
    pradBinary = named<QRadioButton>(this, "pradBinary", QStringLiteral("Binary"));
    pradASCII = named<QRadioButton>(this, "pradASCII", QStringLiteral("ASCII"));
    auto* group = new QButtonGroup(this);
    group->addButton(pradBinary);
    group->addButton(pradASCII);
    PASSBox = named<QCheckBox>(this, "PASSBox", QStringLiteral("Passive mode"));
    browseButton = named<QPushButton>(this, "browseButton", QStringLiteral("Browse FTP"));
    uploadButton = named<QPushButton>(this, "uploadButton", QStringLiteral("Upload folder"));
    uploadButton->hide();
    cancelButton = named<QPushButton>(this, "cancelButton", QStringLiteral("Cancel"));
    saveButton = named<QPushButton>(this, "saveButton", QStringLiteral("Save"));
    for (QPushButton* b : {browseButton, uploadButton, cancelButton, saveButton})
        b->setAutoDefault(false);
    ftpform::apply(this, kForm);
    setTabOrder(pfldHost, pfldUser);
    setTabOrder(pfldUser, pfldPassword);
    setTabOrder(pfldPassword, pfldDir);

    // What the user types is what counts, whatever the keyring says later.
    connect(pfldPassword, &QLineEdit::textEdited, this, [this] { passwordKnown_ = true; });
    secretNote = new QLabel(this);
    secretNote->setObjectName(QStringLiteral("secretNote"));
    secretNote->setTextFormat(Qt::PlainText);
    secretNote->setWordWrap(true);
    secretNote->setFont(ftpform::systemFont(10));
    secretNote->setGeometry(14, 252, 262, 36);
    secretNote->hide();

    connect(saveButton, &QPushButton::clicked, this, [this] { saveButton_Action(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { browseButton_Action(); });
    connect(uploadButton, &QPushButton::clicked, this, [this] { uploadButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });

    // A keyring that does not take the password (it answers, but refuses the
    // write) would lose it at the next start without a word: the note says
    // so, for a password stored while the window is open or before.
    ftpsecret::onRefused(this, [this](const QString& host, const QString& user) {
        if (host == pfldHost->text() && user == pfldUser->text())
            showSecretNote(kPasswordNotStoredNote);
    });
    Event_Open();
    show();
}

QString StartUploadWin::openAlbumAccount()
{
    const QChar sep(0x1f);
    return QStringList{vars.ftpAuto ? QStringLiteral("1") : QStringLiteral("0"), vars.ftpHost, vars.ftpUser,
                       vars.ftpPass, vars.ftpDir, vars.ftpBin ? QStringLiteral("1") : QStringLiteral("0"),
                       vars.ftpASCII ? QStringLiteral("1") : QStringLiteral("0"),
                       vars.ftpPassive ? QStringLiteral("1") : QStringLiteral("0")}
        .join(sep);
}

StartUploadWin& StartUploadWin::forOpenAlbum()
{
    const bool made = !exists();
    StartUploadWin& w = instance();
    // What the user typed and did not save stays while the album is the
    // one the dialog was filled from; another album's values never do.
    if (!made && w.filledFrom_ != openAlbumAccount())
        w.Event_Open();
    return w;
}

void StartUploadWin::Event_Open()
{
    filledFrom_ = openAlbumAccount();
    const int fill = ++fill_;
    secretNote->hide();
    setFixedSize(290, 259);
    pfldPassword->clear();
    ftpautobox->setChecked(vars.ftpAuto);
    pfldHost->setText(vars.ftpHost);
    pfldUser->setText(vars.ftpUser);
    // A password read from an older album moves into the secret store once;
    // otherwise the store gives it back, without holding the window.
    if (!vars.ftpPass.isEmpty()) {
        ftpsecret::store(vars.ftpHost, vars.ftpUser, vars.ftpPass);
        pfldPassword->setText(vars.ftpPass);
        passwordAnswered(true);
    } else {
        passwordPending_ = true;
        passwordKnown_ = false;
        pfldPassword->setPlaceholderText(QStringLiteral("Asking the keyring..."));
        ftpsecret::read(vars.ftpHost, vars.ftpUser, this, [this, fill](const ftpsecret::Answer& a) {
            if (fill != fill_)
                return; // the password of an account the fields no longer hold
            // What the user typed meanwhile stays.
            if (a.answered && pfldPassword->text().isEmpty())
                pfldPassword->setText(a.password);
            passwordAnswered(a.answered);
            if (a.refused)
                showSecretNote(kPasswordNotStoredNote);
        });
    }
    pfldDir->setText(vars.ftpDir);
    pradBinary->setChecked(vars.ftpBin);
    if (vars.ftpASCII)
        pradASCII->setChecked(true);
    if (!vars.ftpBin && !vars.ftpASCII) {
        pradBinary->setChecked(true);
        vars.ftpBin = true;
    }
    PASSBox->setChecked(vars.ftpPassive);
}

// The keyring's answer, or its silence past the limit; a keyring that
// answers after that (unlocked late) is heard as well.
void StartUploadWin::passwordAnswered(bool answered)
{
    passwordPending_ = false;
    passwordKnown_ = answered;
    pfldPassword->setPlaceholderText(QString());
    if (!answered && ftpsecret::firstUnansweredThisSession()) {
        showSecretNote(QStringLiteral("No keyring answered, so the password is kept only until the program quits."));
    } else if (answered && !secretNote->isHidden()) {
        secretNote->hide();
        setFixedSize(290, 259);
    }
    const QList<std::function<void()>> waiting = std::exchange(waiting_, {});
    for (const auto& then : waiting)
        then();
}

void StartUploadWin::showSecretNote(const QString& text)
{
    secretNote->setText(text);
    secretNote->show();
    setFixedSize(290, 259 + 36);
}


void StartUploadWin::whenPasswordKnown(std::function<void()> then)
{
    if (passwordPending_)
        waiting_ << std::move(then);
    else
        then();
}

void StartUploadWin::saveButton_Action()
{
    // Fields filled from an album no longer open are never written into
    // this one: the dialog shows this album's values instead.
    if (filledFrom_ != openAlbumAccount()) {
        Event_Open();
        return;
    }
    const bool changed = vars.ftpAuto != ftpautobox->isChecked() || vars.ftpHost != pfldHost->text()
                         || vars.ftpUser != pfldUser->text() || vars.ftpDir != pfldDir->text()
                         || vars.ftpBin != pradBinary->isChecked() || vars.ftpASCII != pradASCII->isChecked()
                         || vars.ftpPassive != PASSBox->isChecked();
    vars.ftpAuto = ftpautobox->isChecked();
    vars.ftpHost = pfldHost->text();
    vars.ftpUser = pfldUser->text();
    vars.ftpPass = pfldPassword->text();
    vars.ftpDir = pfldDir->text();
    vars.ftpBin = pradBinary->isChecked();
    vars.ftpASCII = pradASCII->isChecked();
    vars.ftpPassive = PASSBox->isChecked();
    // A field left blank because the keyring never answered says nothing
    // about the password: the one kept stays.
    if (!vars.ftpPass.isEmpty() || passwordKnown_)
        ftpsecret::store(vars.ftpHost, vars.ftpUser, vars.ftpPass);
    // Settings kept in the album document: without the mark a quit would
    // lose them without asking.
    if (changed)
        markAlbumChanged();
    close();
}

bool StartUploadWin::SetFTPDefaults()
{
    fw::Dialogs& d = fw::Dialogs::get();
    if (pfldUser->text().isEmpty()) {
        d.message(QStringLiteral("Please enter a user"));
        show();
        raise();
        activateWindow();
        pfldUser->setFocus();
        return false;
    }
    // The browser is made here when it is not open yet, to hold the account;
    // one made for that stays out of sight while the user completes the
    // account in this dialog.
    const bool browserShown = UploadBrowseWin::exists() && UploadBrowseWin::instance().isVisible();
    UploadBrowseWin& browser = UploadBrowseWin::instance();
    const auto missing = [&](const QString& text, QLineEdit* field) {
        if (!browserShown)
            browser.hide();
        d.message(text);
        show();
        raise();
        activateWindow();
        field->setFocus();
        return false;
    };
    browser.fldUser->setText(pfldUser->text());
    if (pfldPassword->text().isEmpty())
        return missing(QStringLiteral("Please enter a password"), pfldPassword);
    browser.fldPassword->setText(pfldPassword->text());
    if (pfldHost->text().isEmpty())
        return missing(QStringLiteral("Please enter a host or IP address"), pfldHost);
    browser.fldHost->setText(pfldHost->text());
    browser.fldDir->setText(pfldDir->text());
    browser.radASCII->setChecked(pradASCII->isChecked());
    browser.radBinary->setChecked(pradBinary->isChecked());
    // Setting the box runs its handler, which switches the connection's mode.
    browser.chkPassive->setChecked(PASSBox->isChecked());
    browser.chkPassive_Action();
    browser.handedFrom = filledFrom_;
    browser.hide();
    return true;
}

void StartUploadWin::browseButton_Action()
{
    if (filledFrom_ != openAlbumAccount())
        Event_Open();
    if (passwordPending_) {
        whenPasswordKnown([this] { browseButton_Action(); });
        return;
    }
    WizSocketUtils.FTPBrowseMode = true;
    WizSocketUtils.FTPUploadMode = false;
    if (!SetFTPDefaults())
        return;
    UploadBrowseWin& browser = UploadBrowseWin::instance();
    browser.show();
    browser.raise();
    browser.DoConnect();
}

void StartUploadWin::uploadButton_Action()
{
    if (filledFrom_ != openAlbumAccount())
        Event_Open();
    if (passwordPending_) {
        whenPasswordKnown([this] { uploadButton_Action(); });
        return;
    }
    if (WizSocketUtils.FTPfolderToUpload.isNull()) {
        const QString chosen = fw::Dialogs::get().selectFolder(QStringLiteral("Select the folder to upload"));
        if (chosen.isEmpty() || !FolderItem(chosen).Directory())
            return;
        WizSocketUtils.FTPfolderToUpload = FolderItem(chosen);
    }
    WizSocketUtils.FTPUploadMode = true;
    WizSocketUtils.FTPBrowseMode = false;
    if (!SetFTPDefaults())
        return;
    UploadWin::instance().startUpload();
    UploadBrowseWin::instance().DoConnect();
}

void StartUploadWin::cancelButton_Action()
{
    UploadBrowseWin& browser = UploadBrowseWin::instance();
    browser.DoDisconnect();
    browser.close();
    close();
}

// Return presses Save; Escape does nothing.
void StartUploadWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        saveButton->click();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return;
    fw::Window::keyPressEvent(event);
}
