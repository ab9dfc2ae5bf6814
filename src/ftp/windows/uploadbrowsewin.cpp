// The server browser's form, its commands, connect and disconnect, and the
// two looks of its controls.
#include "ftp/windows/uploadbrowsewin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "ftp/listing.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/wizsocketutils.h"

namespace {

// The four connection fields and their captions lie below the bottom edge
// and keep their distance to it: they hold the session's account, never shown.
const auto kForm = {
    ftpform::Place{"cmdConnect", 514, 9, 85, 20, "TR"},
    {"cmdUpload", 506, 113, 100, 22, "TR"},
    {"cmdDownload", 506, 171, 100, 22, "TR"},
    {"lstDirectory", 19, 36, 474, 265, "LTRB"},
    {"popDirectory", 20, 9, 474, 20, "LTR"},
    {"radASCII", 506, 56, 80, 20, "TR"},
    {"radBinary", 506, 36, 80, 20, "TR"},
    {"infStatus", 20, 306, 585, 20, "LRB"},
    {"fldLog", 20, 328, 585, 113, "LRB"},
    {"chkPassive", 503, 81, 109, 20, "TR"},
    {"cmdUploadFolder", 506, 142, 100, 22, "TR"},
    {"cmdSelectFolder", 505, 451, 100, 20, "RB"},
    {"cmdNewFolder", 394, 451, 100, 20, "RB"},
    {"cmdCancel", 20, 451, 69, 20, "LB"},
    {"lblHost", 20, 544, 55, 20, "B"},
    {"fldHost", 85, 544, 180, 22, "LB"},
    {"fldUser", 85, 573, 180, 22, "LB"},
    {"fldPassword", 85, 602, 180, 22, "LB"},
    {"fldDir", 85, 631, 135, 22, "LB"},
    {"lblUser", 20, 573, 55, 22, "B"},
    {"lblPassword", 20, 602, 55, 20, "B"},
    {"lblDir", 20, 631, 55, 20, "B"},
};

template <class T>
T* named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QToolButton* bevel(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named<QToolButton>(parent, name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setEnabled(false);
    return b;
}

QPushButton* push(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = named<QLabel>(parent, name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(ftpform::systemFont(11));
    l->hide();
    return l;
}

QLineEdit* hiddenField(QWidget* parent, const char* name, const QString& text)
{
    auto* f = named<QLineEdit>(parent, name);
    f->setText(text);
    f->setFont(ftpform::systemFont(11));
    // Out of view by design; hidden as well, so Tab never lands in them.
    f->hide();
    return f;
}

} // namespace

UploadBrowseWin::UploadBrowseWin()
    : fw::Window(QStringLiteral("Browse for folder"), 626, 476),
      ControlSocket(this), DataSocket(this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The design asks for a minimum height of 500 above its own height of 476;
    // Qt would grow the window at once, so the designed height is the minimum.
    setMinMax(500, 476, 32000, 32000);
    ftpform::pacePainting(this, [] { return WizSocketUtils.FTPUploadFolderProcess; });
    DataSocket.ConfirmDownloads = true;
    fillTimer_ = new QTimer(this);
    fillTimer_->setInterval(0);
    connect(fillTimer_, &QTimer::timeout, this, [this] { fillRows(); });
    createControls();
    ftpform::apply(this, kForm);
    UpdateWindow();
    show();
}

UploadBrowseWin::~UploadBrowseWin()
{
    ControlSocket.setOwner(nullptr);
    DataSocket.setOwner(nullptr);
}

void UploadBrowseWin::createControls()
{
    cmdConnect = push(this, "cmdConnect", QStringLiteral("Connect"));
    connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Action(); });
    cmdUpload = bevel(this, "cmdUpload", QStringLiteral("Upload..."));
    connect(cmdUpload, &QToolButton::clicked, this, [this] { cmdUpload_Action(); });
    cmdDownload = bevel(this, "cmdDownload", QStringLiteral("Download..."));
    connect(cmdDownload, &QToolButton::clicked, this, [this] { cmdDownload_Action(); });

    lstDirectory = new RemoteList(this);
    lstDirectory->setObjectName(QStringLiteral("lstDirectory"));
    lstDirectory->setHeading({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size")});
    lstDirectory->setColumnWidth(0, 474 * 60 / 100);
    lstDirectory->setColumnWidth(1, 474 * 15 / 100);
    lstDirectory->setColumnWidth(2, 474 * 15 / 100);
    lstDirectory->header()->setSectionsMovable(false);
    lstDirectory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstDirectory->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A style sheet that draws the items draws their selection only when told.
    lstDirectory->setStyleSheet(QStringLiteral(
        "QTreeView::item { border: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    lstDirectory->setFont(ftpform::systemFont(12));
    lstDirectory->setEnabled(false);
    connect(lstDirectory, &QAbstractItemView::doubleClicked, this, [this] { lstDirectory_DoubleClick(); });

    popDirectory = named<QComboBox>(this, "popDirectory");
    popDirectory->addItem(QStringLiteral("(not connected)"));
    popDirectory->setCurrentIndex(0);
    popDirectory->setEnabled(false);
    connect(popDirectory, &QComboBox::currentIndexChanged, this, [this] { popDirectory_Change(); });

    radASCII = named<QRadioButton>(this, "radASCII");
    radASCII->setText(QStringLiteral("ASCII"));
    radASCII->hide();
    radBinary = named<QRadioButton>(this, "radBinary");
    radBinary->setText(QStringLiteral("Binary"));
    radBinary->setChecked(true);
    radBinary->hide();

    infStatus = named<QLabel>(this, "infStatus");
    infStatus->setTextFormat(Qt::PlainText);
    infStatus->setText(QStringLiteral("Ready."));
    infStatus->setFont(ftpform::systemFont(9));
    infStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    fldLog = named<QPlainTextEdit>(this, "fldLog");
    fldLog->setReadOnly(true);
    fldLog->setFont(ftpform::monoFont(12));
    fldLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fldLog->document()->setMaximumBlockCount(ftpform::kLogLines);

    chkPassive = named<QCheckBox>(this, "chkPassive");
    chkPassive->setText(QStringLiteral("Passive mode"));
    chkPassive->hide();
    connect(chkPassive, &QCheckBox::toggled, this, [this] { chkPassive_Action(); });

    cmdUploadFolder = bevel(this, "cmdUploadFolder", QStringLiteral("Upload Folder"));
    connect(cmdUploadFolder, &QToolButton::clicked, this, [this] { cmdUploadFolder_Action(); });
    cmdSelectFolder = push(this, "cmdSelectFolder", QStringLiteral("Select folder"));
    connect(cmdSelectFolder, &QPushButton::clicked, this, [this] { cmdSelectFolder_Action(); });
    cmdNewFolder = push(this, "cmdNewFolder", QStringLiteral("New folder"));
    connect(cmdNewFolder, &QPushButton::clicked, this, [this] { cmdNewFolder_Action(); });
    cmdCancel = push(this, "cmdCancel", QStringLiteral("Cancel"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Action(); });

    lblHost = caption(this, "lblHost", QStringLiteral("Host:"));
    fldHost = hiddenField(this, "fldHost", QStringLiteral("127.0.0.1"));
    fldUser = hiddenField(this, "fldUser", QStringLiteral("login"));
    fldPassword = hiddenField(this, "fldPassword", QString());
    fldPassword->setEchoMode(QLineEdit::Password);
    fldDir = hiddenField(this, "fldDir", QString());
    lblUser = caption(this, "lblUser", QStringLiteral("User:"));
    lblPassword = caption(this, "lblPassword", QStringLiteral("Password:"));
    lblDir = caption(this, "lblDir", QStringLiteral("Directory:"));
}

// ---- commands ----

void UploadBrowseWin::cmdConnect_Action()
{
    if (cmdConnect->text() != QLatin1String("Connect")) {
        DoDisconnect();
        return;
    }
    // Connection data handed over for another album (Open, New, an import
    // came since) is handed over again from the album open now.
    if (!handedFrom.isEmpty() && handedFrom != StartUploadWin::openAlbumAccount()) {
        StartUploadWin::forOpenAlbum().whenPasswordKnown([this] {
            if (!StartUploadWin::forOpenAlbum().SetFTPDefaults())
                return;
            show();
            DoConnect();
        });
        return;
    }
    DoConnect();
}

void UploadBrowseWin::cmdUpload_Action()
{
    BeginUpload();
}

bool UploadBrowseWin::busy()
{
    if (!ControlSocket.Busy() && !WizSocketUtils.FTPUploadFolderProcess)
        return false;
    fw::Dialogs::get().beep();
    return true;
}

void UploadBrowseWin::cmdDownload_Action()
{
    const int row = lstDirectory->ListIndex();
    if (row < 0)
        return;
    if (lstDirectory->Cell(row, 1) != QLatin1String("F")) {
        fw::Dialogs::get().message(QStringLiteral("You can only download one file at a time."));
        return;
    }
    BeginDownload(lstDirectory->Cell(row, 0));
}

void UploadBrowseWin::lstDirectory_DoubleClick()
{
    const int row = lstDirectory->ListIndex();
    if (row < 0)
        return;
    const QString name = lstDirectory->Cell(row, 0);
    if (lstDirectory->Cell(row, 1) == QLatin1String("D")) {
        if (busy())
            return;
        if (!ControlSocket.DoChangeDir(name))
            fw::Dialogs::get().beep();
        return;
    }
    BeginDownload(name);
}

void UploadBrowseWin::popDirectory_Change()
{
    if (WizSocketUtils.FTPisUpdatingPopup)
        return;
    const int k = popDirectory->currentIndex();
    if (k < 0 || busy())
        return;
    if (k == popDirectory->count() - 1) {
        if (!ControlSocket.DoGetCurrentDir())
            fw::Dialogs::get().beep();
        return;
    }
    QStringList items;
    for (int i = 0; i < popDirectory->count(); ++i)
        items << popDirectory->itemText(i);
    if (!ControlSocket.DoChangeDir(ftplisting::pathOfItem(items, k)))
        fw::Dialogs::get().beep();
}

void UploadBrowseWin::chkPassive_Action()
{
    ControlSocket.usePassiveMode = chkPassive->isChecked();
}

void UploadBrowseWin::cmdUploadFolder_Action()
{
    if (busy())
        return;
    const QString chosen = fw::Dialogs::get().selectFolder(QStringLiteral("Select the folder to upload"));
    if (chosen.isEmpty())
        return;
    const FolderItem folder(chosen);
    if (!folder.Exists() || !folder.Directory())
        return;
    WizSocketUtils.FTPfolderToUpload = folder;
    StartUploadFolder(folder);
}

// "Select folder": the remote folder on show becomes the album's upload
// folder in the settings dialog.
void UploadBrowseWin::cmdSelectFolder_Action()
{
    const int n = popDirectory->count();
    if (!ControlSocket.CheckisConnected() || n < 1) {
        fw::Dialogs::get().beep();
        return;
    }
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << popDirectory->itemText(i);
    QString path = ftplisting::pathOfItem(items, n - 1);
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    StartUploadWin& settings = StartUploadWin::forOpenAlbum();
    settings.pfldDir->setText(path);
    settings.show();
    settings.raise();
}

// "New folder": asks a name, makes the folder in the folder on show, and
// reads the folder again once the server has answered.
void UploadBrowseWin::cmdNewFolder_Action()
{
    if (!ControlSocket.CheckisConnected()) {
        fw::Dialogs::get().beep();
        return;
    }
    if (busy())
        return;
    const QString name = fw::Dialogs::get()
                             .askText(QStringLiteral("New folder"), QStringLiteral("Name of the new folder:"))
                             .trimmed();
    if (name.isEmpty())
        return;
    if (name.contains(QLatin1Char('/')) || !ControlSocket.DoMakeDirectory(name)) {
        fw::Dialogs::get().beep();
        return;
    }
    rereadAfterMkd_ = true;
}

void UploadBrowseWin::cmdCancel_Action()
{
    DoDisconnect();
    hide();
}

void UploadBrowseWin::Event_Close()
{
    ControlSocket.DoDisconnect(true);
    DataSocket.Close();
}

void UploadBrowseWin::closeEvent(QCloseEvent* event)
{
    try {
        Event_Close();
    } catch (...) {
        // Closing goes on whatever the disconnect meets: the window must be able to close.
    }
    event->accept();
}

// Return presses the default button and Escape the cancel button, as the
// look of the moment sets them (a plain window has no dialog buttons).
void UploadBrowseWin::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QPushButton* b = connected_ ? cmdSelectFolder : cmdConnect;
        if (b->isEnabled())
            b->click();
        return;
    }
    if (key == Qt::Key_Escape) {
        if (connected_ && cmdConnect->isEnabled())
            cmdConnect->click();
        return;
    }
    fw::Window::keyPressEvent(event);
}

// ---- connect, disconnect, look ----

void UploadBrowseWin::DoConnect()
{
    try {
        if (fldUser->text().isEmpty()) {
            StartUploadWin& settings = StartUploadWin::instance();
            settings.pfldUser->setFocus();
            settings.pfldUser->setText(QStringLiteral("anonymous"));
            fw::Dialogs::get().beep();
            return;
        }
        if (fldHost->text().isEmpty()) {
            StartUploadWin::instance().pfldHost->setFocus();
            fw::Dialogs::get().beep();
            return;
        }
        Connect();
    } catch (...) {
        // A connect that fails before it starts leaves the window unconnected, as the enabled Connect button shows.
    }
}

bool UploadBrowseWin::Connect()
{
    if (fldUser->text().isEmpty() || fldHost->text().isEmpty()) {
        fw::Dialogs::get().beep();
        return false;
    }
    if (ControlSocket.Status != 0 || ControlSocket.IsConnected()) {
        // The connection of an earlier upload or browse: it may have been
        // closed by the server's idle time-out without a word, or refused
        // a password the user has corrected since. A new session is started.
        if (WizSocketUtils.FTPUploadFolderProcess && ControlSocket.IsConnected()) {
            fw::Dialogs::get().beep(); // an upload is using it
            return false;
        }
        DataSocket.Close();
        ControlSocket.DoDisconnect(true);
    }
    if (!ControlSocket.DoConnectTo(fldHost->text(), fldUser->text(), fldPassword->text(), fldDir->text())) {
        fw::Dialogs::get().beep();
        return false;
    }
    cmdConnect->setEnabled(false);
    return true;
}

void UploadBrowseWin::DoDisconnect()
{
    try {
        lstDirectory->DeleteAllRows();
        stopFilling();
        WizSocketUtils.FTPisUpdatingPopup = true;
        popDirectory->clear();
        popDirectory->addItem(QStringLiteral("(not connected)"));
        popDirectory->setCurrentIndex(0); // the pop-up shows what it says
        WizSocketUtils.FTPisUpdatingPopup = false;
        DataSocket.Close();
        // A transfer under way is aborted first, and an upload's unfinished
        // file deleted, before the connection ends.
        if (!ControlSocket.DoCancel() && !ControlSocket.DoDisconnect(false))
            fw::Dialogs::get().beep();
    } catch (...) {
        WizSocketUtils.FTPisUpdatingPopup = false;
    }
}

void UploadBrowseWin::UpdateWindow()
{
    try {
        const bool on = ControlSocket.IsConnected();
        connected_ = on;
        for (QLineEdit* f : {fldHost, fldUser, fldPassword, fldDir})
            f->setEnabled(!on);
        cmdConnect->setEnabled(true);
        cmdConnect->setText(on ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
        for (QWidget* w : std::initializer_list<QWidget*>{popDirectory, lstDirectory, cmdUpload, cmdUploadFolder,
                                                          cmdDownload})
            w->setEnabled(on);
    } catch (...) {
        // Enabling controls cannot lose data; a failure leaves them as they were.
    }
}
