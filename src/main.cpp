// Start-up: the file types, the application object and its menu bar, then,
// from the event loop, the application's Open event and the album documents
// named on the command line.
#include <QApplication>
#include <QThreadPool>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include "app/app.h"
#include "app/menubar.h"
#include "app/unhandled.h"
#include "ftp/windows/handoff.h"
#include "imagelist/previewaside.h"
#include "platform/filetypes.h"
#include "platform/picture.h"

int main(int argc, char** argv)
{
    PellivoApplication app(argc, argv);
    picture::setReaderLimits();
    QApplication::setApplicationName(QStringLiteral("Pellivo Web Albums"));
    QApplication::setApplicationVersion(App.versionText(5, 0, 0, 3, 0).trimmed());

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Makes web photo albums from photos and movies."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption jpegOnly(QStringLiteral("jpeg-only"),
                                      QStringLiteral("Read and write JPEG pictures only; no movies."));
    options.addOption(jpegOnly);
    options.addPositionalArgument(QStringLiteral("albums"), QStringLiteral("Album documents to open."),
                                  QStringLiteral("[album...]"));
    options.process(app);
    App.forceJpegOnly = options.isSet(jpegOnly);

    FileTypes::_Initialize();
    Menu::instance();
    _ApplicationAddMenuHandlers();
    ftpwin::installBuildHandOff();

    App.endWithLastWindow(app);

    const QStringList albums = options.positionalArguments();
    QTimer::singleShot(0, &app, [albums] {
        App.Event_Open();
        for (const QString& album : albums)
            App.Event_OpenDocument(FolderItem(QFileInfo(album).absoluteFilePath()));
    });
    const int result = app.exec();
    // Work still running on the shared pool or the preview workers (a
    // watermark preview) may draw text, which needs the application: let it
    // end first.
    QThreadPool::globalInstance()->waitForDone();
    previewaside::workers().waitForDone();
    return result;
}
