// Start-up of the application object: the support folder, the version text,
// the movie probe, the constants, the main window and the factory defaults;
// documents handed to the program; failures that no handler caught.
#include "app/app.h"

#include <QCoreApplication>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "app/menubar.h"
#include "app/supportfolder.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "mainwindow/main.h"
#include "platform/movie.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// The program's version data.
constexpr int kMajor = 5, kMinor = 0, kThird = 0;
constexpr int kStage = 3;      // 1 alpha, 2 beta, anything else a release
constexpr int kNonRelease = 0; // alpha or beta number

QString className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

bool jpegOnlyAsked()
{
    return App.forceJpegOnly || qEnvironmentVariable("PELLIVO_JPEG_ONLY") == QLatin1String("1");
}

} // namespace

QString PellivoApp::versionText(int major, int minor, int third, int stage, int nonRelease)
{
    QString stageText;
    if (stage == 1)
        stageText = QStringLiteral(" Alpha ") + QString::number(nonRelease);
    else if (stage == 2)
        stageText = QStringLiteral(" Beta ") + QString::number(nonRelease);
    return QStringLiteral("%1.%2.%3 ").arg(major).arg(minor).arg(third) + stageText;
}

void PellivoApp::CheckQuick()
{
    appState.quick = 1;
}

void PellivoApp::Event_Open()
{
    starting = true;
    fw::guardMessage(QStringLiteral("Pellivo encountered an error in the application class opening module"), [this] {
        // 1. The support folder, at every start.
        prefs::appStoreFolder = support::location();
        if (prefs::appStoreFolder.isNull())
            throw std::runtime_error("The user's data folder could not be found.");

        // 2. First start: make the folder and fill it. An existing folder,
        // even an empty one, is never filled again.
        // A folder that cannot be made or filled is named with the reason,
        // and start-up goes on.
        if (!prefs::appStoreFolder.Exists()) {
            const QString notMade = support::make(prefs::appStoreFolder);
            const int code = support::install(support::bundledEntries(), prefs::appStoreFolder);
            if (code != 0) {
                const QString folder = QLatin1Char('"') + prefs::appStoreFolder.path() + QLatin1Char('"');
                fw::Dialogs::get().message(
                    QStringLiteral("Pellivo error code: ") + QString::number(code),
                    notMade.isEmpty()
                        ? QString::number(code) + QStringLiteral(" of the program's files could not be written into ") + folder + QLatin1Char('.')
                        : QStringLiteral("The support folder ") + folder + QStringLiteral(" could not be made: ") + notMade + QLatin1Char('.'));
            }
        }

        // 3. The version text.
        appState.CurrentVersionZRV = versionText(kMajor, kMinor, kThird, kStage, kNonRelease);

        // 4. The recent albums.
        startRecentItems();

        // 5. Movies, unless JPEG-only mode is asked for.
        if (movie::available() && !jpegOnlyAsked()) {
            appState.quick = 1;
            vars.AboutQuickText = QStringLiteral("QuickTime installed ");
            CheckQuick();
        } else {
            appState.quick = 0;
            vars.AboutQuickText = QStringLiteral("QuickTime Not Installed  - JPEG only Mode");
        }

        // 6. The Help menu's spare separator goes.
        removeBadHyphen();

        // 7. Constants.
        appState.kBreak = QStringLiteral(":");
        appState.KCr = QString(QChar(13));

        // 8. The main window, then 9. the factory defaults.
        Main& main = Main::instance();
        main.attachMenuBar(&Menu::instance());
        fw::Dialogs::get().parentWidget = &main;
        main.show();
        albumdoc::CreateLoadSettingXMLonOpen();
        // The program starts with nothing to save.
        albumdoc::markSaved();
        // Shortcuts of items the enabling step turns on work from the start.
        Menu::instance().menuUpdate();
    });
    starting = false;
    // A start that could not bring up the main window (and said why) leaves
    // nothing to work in: it ends as closing the last window would.
    if (!Main::exists() || !Main::instance().isVisible())
        lastWindowClosed();
}

void PellivoApp::Event_OpenDocument(const FolderItem& file)
{
    fw::guardMessage(QStringLiteral("error in open Document"), [&] {
        if (file.isNull() || !file.Exists())
            return;
        if (Main::exists())
            Main::instance().commitEditPanel();
        // Only an album that opened goes to the top of the recent list: one
        // refused, or whose opening the user stopped, leaves the list alone.
        if (albumdoc::PrefsLoadAllXML1(file))
            RecentItems.Add(file);
        if (Menu::exists())
            Menu::instance().menuUpdate();
    });
}

bool PellivoApp::Event_UnhandledException(const std::exception* failure)
{
    if (failure) {
        const QString eol = QStringLiteral("\n");
        fw::Dialogs::get().message(className(typeid(*failure)) + eol + eol + QString::fromUtf8(failure->what()));
    }
    return false;
}
