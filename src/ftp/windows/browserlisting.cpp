// The server browser's folder pop-up and list, filled from the reply to PWD
// and from the listing that follows it.
#include <QComboBox>
#include <QTextEdit>
#include <QTreeWidgetItem>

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
    }
    WizSocketUtils.FTPisUpdatingPopup = false;
}

void UploadBrowseWin::ShowDirectoryContents(const QString& listing)
{
    try {
        lstDirectory->DeleteAllRows();
        const QPixmap folder = QPixmap::fromImage(res::picFolder());
        const QPixmap file = QPixmap::fromImage(res::picFile());
        for (const ftplisting::Entry& e : ftplisting::parseListing(listing)) {
            lstDirectory->AddRow({e.name, e.folder ? QStringLiteral("D") : QStringLiteral("F"),
                                  e.folder ? QString() : ftplisting::sizeText(e.size)});
            QTreeWidgetItem* row = lstDirectory->topLevelItem(lstDirectory->ListCount() - 1);
            row->setIcon(0, QIcon(e.folder ? folder : file));
            row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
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
            ftpform::appendLog(log, text, 0, 180, 0);
        }
    } catch (...) {
    }
}
