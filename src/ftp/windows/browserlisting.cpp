// The server browser's folder pop-up and list, filled from the reply to PWD
// and from the listing that follows it.
#include <QComboBox>
#include <QTextEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "framework/dialogs.h"
#include "ftp/listing.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"

void UploadBrowseWin::ParseCurrentDirectory(const QString& reply)
{
    WizSocketUtils.FTPisUpdatingPopup = true;
    try {
        popDirectory->clear();
        const QStringList items = ftplisting::pathItems(reply);
        popDirectory->addItems(items);
        popDirectory->setCurrentIndex(ftplisting::hasQuotedPath(reply) ? int(items.size()) - 1 : -1);
        if (!ControlSocket.DoGetListing())
            fw::Dialogs::get().beep();
    } catch (...) {
        // A reply that cannot be shown leaves the folder menu as far as it got; the listing is asked again on the next change.
    }
    WizSocketUtils.FTPisUpdatingPopup = false;
}

namespace {

// The listing's reading yields to the event loop after this much work (a
// slice of lines, not more than a few milliseconds), and listing lines the
// transcript keeps.
constexpr int kLinesPerSlice = 64;
constexpr int kMsPerTurn = 8;
constexpr int kListingLinesLogged = 200;

// The transcript's copy of a listing's start: its first lines.
QString listingHead(const QString& listing)
{
    qsizetype at = 0;
    for (int lines = 0; at >= 0 && lines < kListingLinesLogged; ++lines) {
        at = listing.indexOf(QLatin1Char('\n'), at);
        if (at >= 0)
            ++at;
    }
    QString head = at >= 0 ? listing.left(at) : listing;
    head.remove(QLatin1Char('\r'));
    while (head.endsWith(QLatin1Char('\n')))
        head.chop(1);
    return head;
}

QTextEdit* transcript(UploadBrowseWin& w)
{
    if (WizSocketUtils.FTPBrowseMode)
        return w.fldLog;
    if (WizSocketUtils.FTPUploadMode)
        return UploadWin::instance().fldLog;
    return nullptr;
}

} // namespace

// Fills the list a few milliseconds' worth of lines at a time, between the
// window system's events, so a folder of a hundred thousand entries never
// freezes the window; a newer listing (or a disconnect) ends an older one's
// filling. The transcript shows the listing's start, and once the list is
// full how many lines followed.
void UploadBrowseWin::ShowDirectoryContents(const QString& listing)
{
    try {
        stopFilling();
        lstDirectory->DeleteAllRows();
        if (QTextEdit* log = transcript(*this))
            ftpform::appendLog(log, listingHead(listing), 0, 180, 0);
        filling_ = std::make_unique<ftplisting::ListingReader>(listing);
        fillRows();
    } catch (...) {
        // A listing that cannot be shown only leaves the list and log as they were; the connection is untouched.
    }
}

void UploadBrowseWin::stopFilling()
{
    fillTimer_->stop();
    filling_.reset();
}

void UploadBrowseWin::fillRows()
{
    try {
        if (!filling_) {
            fillTimer_->stop();
            return;
        }
        QList<ftplisting::Entry> entries;
        QElapsedTimer turn;
        turn.start();
        while (!filling_->atEnd() && turn.elapsed() < kMsPerTurn)
            filling_->read(entries, kLinesPerSlice);
        lstDirectory->appendEntries(entries);
        if (!filling_->atEnd()) {
            fillTimer_->start();
            return;
        }
        const qsizetype more = filling_->lines() - kListingLinesLogged;
        stopFilling();
        if (more > 0)
            if (QTextEdit* log = transcript(*this))
                ftpform::appendLog(log, QStringLiteral("... and %1 more lines of the listing.").arg(more), 0, 180, 0);
    } catch (...) {
        // The rest of the list stays away; the connection is untouched.
        stopFilling();
    }
}
