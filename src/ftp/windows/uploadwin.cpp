/*
 * A progress window for an upload: a status line, a transcript log, a progress bar and a Cancel
 * button. startUpload resets the status and bar and shows the window again. The transfer itself
 * runs on the browser window's connection. So Cancel goes through the browser's disconnect and
 * ends the queue, and closing the window also clears the upload and browse modes.
 */
#include "ftp/windows/uploadwin.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QToolButton>

#include "ftp/windows/ftpform.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"

namespace {

const auto kForm = {
    ftpform::Place{"infStatus", 21, 7, 479, 20, "LTR"},
    {"fldLog", 20, 34, 459, 130, "LTRB"},
    {"cancelButton", 20, 173, 69, 20, "LB"},
    {"logTriangle", 3, 10, 12, 12, "LT"},
    {"progressBar", 100, 173, 379, 20, "LRB"},
};

} // namespace

UploadWin::UploadWin() : fw::Window(QStringLiteral("FTP Upload in progress ..."), 500, 200)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The designed size of 500 by 200 is also the smallest the window may be made.
    setMinMax(500, 200);
    ftpform::pacePainting(this, [] { return WizSocketUtils.FTPUploadFolderProcess; });

    infStatus = new QLabel(this);
    infStatus->setObjectName(QStringLiteral("infStatus"));
    infStatus->setTextFormat(Qt::PlainText);
    infStatus->setText(QStringLiteral("Ready."));
    infStatus->setFont(ftpform::systemFont(9));
    infStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    fldLog = new QPlainTextEdit(this);
    fldLog->setObjectName(QStringLiteral("fldLog"));
    fldLog->setReadOnly(true);
    fldLog->setFont(ftpform::monoFont(12));
    fldLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fldLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The log keeps at most kLogLines lines; once full, each new line drops the oldest one.
    fldLog->document()->setMaximumBlockCount(ftpform::kLogLines);

    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFont(ftpform::systemFont(12));
    // Without this, the button would become the default while it has focus, and Return would
    // cancel the upload.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });

    logTriangle = new QToolButton(this);
    logTriangle->setObjectName(QStringLiteral("logTriangle"));
    logTriangle->setArrowType(Qt::DownArrow);
    logTriangle->setAutoRaise(true);
    logTriangle->setFocusPolicy(Qt::NoFocus);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // A range of 1000 steps gives the bar a finer grain than whole percents: a file half sent
    // shows 500.
    progressBar->setRange(0, 1000);
    progressBar->setValue(0);
    progressBar->setTextVisible(true);

    ftpform::apply(this, kForm);
    show();
}

void UploadWin::startUpload()
{
    // The word about the last upload's end goes with the new one's start.
    if (Main::exists())
        Main::instance().showNote(QString());
    infStatus->setText(QStringLiteral("Connect: Contacting host..."));
    progressBar->setValue(0);
    show();
}

void UploadWin::cancelButton_Action()
{
    UploadBrowseWin& browser = UploadBrowseWin::instance();
    // The browser owns the connection, so its disconnect aborts a transfer under way before the
    // queue of files is emptied.
    browser.DoDisconnect();
    WizSocketUtilsModule::EndQueue();
    // While the server is told to stop and the unfinished file is removed,
    // the window stays to say how that ended.
    if (!browser.ControlSocket.Stopping())
        hide();
}

void UploadWin::Event_Close()
{
    // Both modes are cleared before the queue ends.
    WizSocketUtils.FTPUploadMode = false;
    WizSocketUtils.FTPBrowseMode = false;
    WizSocketUtilsModule::EndQueue();
    // At quit the browser may be gone already; none is made just to disconnect.
    if (UploadBrowseWin::exists())
        UploadBrowseWin::instance().DoDisconnect();
}

void UploadWin::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}
