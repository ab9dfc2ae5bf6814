// The server browser's folder pop-up and list, filled from the reply to PWD
// and from the listing that follows it.
#include <QComboBox>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidgetItem>
#include <algorithm>
#include <memory>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "ftp/listing.h"
#include "ftp/windows/ftpform.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "ftp/wizsocketutils.h"
#include "platform/pictures.h"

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

// Rows added per turn of the event loop, and listing lines the transcript keeps.
constexpr int kRowsPerTurn = 2000;
constexpr int kListingLinesLogged = 200;

} // namespace

// Fills the list in batches served by the event loop, so a folder of a
// hundred thousand entries never freezes the window; a newer listing (or a
// disconnect) ends an older one's filling.
void UploadBrowseWin::ShowDirectoryContents(const QString& listing)
{
    try {
        lstDirectory->DeleteAllRows();
        const quint64 generation = ++listingGeneration_;
        auto entries = std::make_shared<QList<ftplisting::Entry>>(ftplisting::parseListing(listing));
        fillRows(entries, 0, generation);
        QTextEdit* log = nullptr;
        if (WizSocketUtils.FTPBrowseMode)
            log = fldLog;
        else if (WizSocketUtils.FTPUploadMode)
            log = UploadWin::instance().fldLog;
        if (log) {
            QString text = listing;
            text.remove(QLatin1Char('\r'));
            while (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            // The transcript shows the listing's start; the list holds it all.
            qsizetype at = 0;
            int lines = 0;
            while (at >= 0 && lines < kListingLinesLogged) {
                at = text.indexOf(QLatin1Char('\n'), at);
                if (at >= 0)
                    ++at;
                ++lines;
            }
            if (at > 0) {
                const qsizetype more = text.mid(at).count(QLatin1Char('\n')) + 1;
                text.truncate(at);
                text += QStringLiteral("... and %1 more lines of the listing.").arg(more);
            }
            ftpform::appendLog(log, text, 0, 180, 0);
        }
    } catch (...) {
        // A listing that cannot be shown only leaves the list and log as they were; the connection is untouched.
    }
}

void UploadBrowseWin::fillRows(std::shared_ptr<QList<ftplisting::Entry>> entries, qsizetype from, quint64 generation)
{
    if (generation != listingGeneration_)
        return;
    const QIcon folderIcon(QPixmap::fromImage(res::picFolder()));
    const QIcon fileIcon(QPixmap::fromImage(res::picFile()));
    const qsizetype end = std::min(entries->size(), from + kRowsPerTurn);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(end - from);
    for (qsizetype i = from; i < end; ++i) {
        const ftplisting::Entry& e = entries->at(i);
        auto* row = new QTreeWidgetItem(QStringList{e.name, e.folder ? QStringLiteral("D") : QStringLiteral("F"),
                                                    e.folder ? QString() : ftplisting::sizeText(e.size)});
        row->setFlags(row->flags() & ~Qt::ItemIsDropEnabled);
        row->setIcon(0, e.folder ? folderIcon : fileIcon);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        rows << row;
    }
    lstDirectory->addTopLevelItems(rows);
    if (end < entries->size())
        QTimer::singleShot(0, this, [this, entries, end, generation] {
            try {
                fillRows(entries, end, generation);
            } catch (...) {
                // The rest of the list stays away; the connection is untouched.
            }
        });
}
