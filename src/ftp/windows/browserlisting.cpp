// The server browser's folder pop-up and list, filled from the reply to PWD
// and from the listing that follows it.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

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
        QStringList items = ftplisting::pathItems(reply);
        // A path ending in "/" ("/" itself above all) names no folder after
        // its last "/": the item before stands for the current folder, so
        // the pop-up never selects a blank.
        if (items.size() > 1 && items.last().isEmpty())
            items.removeLast();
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
// slice of lines, not more than a few milliseconds nor more than a bounded
// number of the listing's bytes), and listing lines and bytes the transcript
// keeps.
constexpr int kLinesPerSlice = 64;
constexpr int kMsPerTurn = 8;
constexpr qsizetype kBytesPerTurn = 64 * 1024;
constexpr int kListingLinesLogged = 200;
constexpr qsizetype kListingBytesLogged = 16 * 1024;

// The transcript's copy of a listing's start: its first lines, as far as
// they fit in a bounded number of bytes (a line cut there ends in "..."),
// the only part of the listing turned into text at once. `lines` is set to
// the lines it holds whole.
QString listingHead(const QByteArray& listing, qsizetype& lines)
{
    qsizetype at = 0;
    lines = 0;
    while (lines < kListingLinesLogged && at < listing.size()) {
        const qsizetype end = listing.indexOf('\n', at);
        const qsizetype next = end < 0 ? listing.size() : end + 1;
        if (next > kListingBytesLogged)
            break;
        at = next;
        ++lines;
    }
    QByteArrayView shown = QByteArrayView(listing).first(at);
    const bool cut = lines == 0 && !listing.isEmpty();
    if (cut) {
        // Not one whole line fits: its start, cut on a character's boundary.
        qsizetype keep = kListingBytesLogged;
        while (keep > 0 && (uchar(listing[keep]) & 0xC0) == 0x80)
            --keep;
        shown = QByteArrayView(listing).first(keep);
    }
    QString head = QString::fromUtf8(shown);
    head.remove(QLatin1Char('\r'));
    while (head.endsWith(QLatin1Char('\n')))
        head.chop(1);
    if (cut)
        head += QStringLiteral("...");
    return head;
}

QPlainTextEdit* transcript(UploadBrowseWin& w)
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
// filling. The listing stays in the bytes received: each slice turns only its
// own lines into text. The transcript shows the listing's start, and once the
// list is full how many lines followed.
void UploadBrowseWin::ShowDirectoryContents(const QByteArray& listing)
{
    try {
        stopFilling();
        lstDirectory->DeleteAllRows();
        const QString head = listingHead(listing, headLines_);
        turnBytes_ = head.size();
        if (QPlainTextEdit* log = transcript(*this))
            ftpform::appendLog(log, head, 0, 180, 0);
        filling_ = std::make_unique<ftplisting::ListingReader>(listing);
        fillRows();
    } catch (...) {
        // A listing that cannot be shown only leaves the list and log as they were; the connection is untouched.
    }
}

void UploadBrowseWin::ShowDirectoryContents(const QString& listing)
{
    ShowDirectoryContents(listing.toUtf8());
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
        const qsizetype from = filling_->bytesRead();
        const qsizetype convertedBefore = filling_->bytesConverted();
        while (!filling_->atEnd() && turn.elapsed() < kMsPerTurn && filling_->bytesRead() - from < kBytesPerTurn)
            filling_->read(entries, kLinesPerSlice, kBytesPerTurn - (filling_->bytesRead() - from));
        largestListingTurn_ = std::max(largestListingTurn_,
                                       std::exchange(turnBytes_, 0) + filling_->bytesConverted() - convertedBefore);
        lstDirectory->appendEntries(entries);
        if (!filling_->atEnd()) {
            fillTimer_->start();
            return;
        }
        const qsizetype more = filling_->lines() - std::max(headLines_, qsizetype(1));
        stopFilling();
        if (more > 0)
            if (QPlainTextEdit* log = transcript(*this))
                ftpform::appendLog(log, QStringLiteral("... and %1 more lines of the listing.").arg(more), 0, 180, 0);
    } catch (...) {
        // The rest of the list stays away; the connection is untouched.
        stopFilling();
    }
}
