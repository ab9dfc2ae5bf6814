// How long a long folder listing holds the server browser's event loop.
//
//   ftp_listing [--entries N]
//
// Makes a listing of N entries (100000) in the usual "ls -l" layout, as the
// bytes the data connection received, ends the data connection as a finished
// listing does, and runs the event loop with a 1 ms ticker until the list
// holds every entry. Prints the longest stretch the loop went without a tick
// (what a user feels as a freeze), the total time, the rows, the
// transcript's size and the most bytes converted to text in one turn.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "framework/controls.h"
#include "ftp/windows/remotelist.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/wizsocketutils.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int entries = 100000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--entries"))
            entries = args[i + 1].toInt();
    QByteArray listing;
    for (int i = 0; i < entries; ++i)
        listing += QStringLiteral("-rw-r--r--   1 user     group      %1 Dec 13 22:00 photo_%2.jpg\r\n")
                       .arg(1000 + i * 7)
                       .arg(i, 6, 10, QLatin1Char('0'))
                       .toUtf8();
    WizSocketUtils.FTPBrowseMode = true;
    UploadBrowseWin& b = UploadBrowseWin::instance();
    app.processEvents();

    QElapsedTimer clock, sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.elapsed());
        sinceTick.restart();
    });
    ticker.start();
    clock.start();
    sinceTick.start();
    // The listing's data connection ends: from the event loop.
    WizSocketUtils.FTPCurrentFTPAction = 3;
    b.DataSocket.buffer = listing;
    listing.clear();
    QTimer::singleShot(0, [&] { b.DataDisconnected(); });
    while (b.lstDirectory->ListCount() < entries && clock.elapsed() < 600000)
        app.processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, sinceTick.elapsed());
    std::printf("%d entries: longest freeze %lld ms, all rows after %lld ms, %d rows, transcript %lld characters, "
                "at most %lld bytes converted in one turn\n",
                entries, static_cast<long long>(longest), static_cast<long long>(clock.elapsed()),
                b.lstDirectory->ListCount(), static_cast<long long>(b.fldLog->toPlainText().size()),
                static_cast<long long>(b.largestListingTurn()));
    UploadBrowseWin::destroyInstance();
    return 0;
}
