// The recent-items file, and the end of the program: a running build is
// cancelled first, the main window closes, the recent list is written and
// unsaved changes are offered for saving.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QMenu>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/savebefore.h"
#include "platform/fileread.h"
#include "platform/filewriter.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

namespace {
// The recent-items file, named after the program in its support folder.
constexpr auto kRecentItemsName = "Pellivo Recent Albums";
} // namespace

FolderItem PellivoApp::RecentItemsFile() const
{
    if (prefs::appStoreFolder.isNull())
        throw std::runtime_error("The support folder is not known.");
    return prefs::appStoreFolder.Child(QLatin1String(kRecentItemsName));
}

void PellivoApp::startRecentItems()
{
    RecentItems = RecentItemsManager(Menu::instance().menu(QStringLiteral("FileOpenRecent")));
    RecentItems.setLimit(5);
    Main::albumSavedHandoff() = [](const FolderItem& saved) { App.RecentItems.Add(saved); };
    const FolderItem file = RecentItemsFile();
    if (!file.Exists())
        return;
    // Only a plain file is read: a pipe there would hold the start for ever.
    // Start-up goes on with an empty list, the message saying which file and why.
    QFile in;
    QString why;
    if (!fileread::open(in, file.path(), &why)) {
        fw::Dialogs::get().message(QStringLiteral("I couldn't build the Recent Items menu."), why);
        return;
    }
    RecentItems.setData(in.readAll());
}

void PellivoApp::SaveRecentItems()
{
    const FolderItem file = RecentItemsFile();
    if (const filewriter::Result written = filewriter::write(file.path(), RecentItems.Data()); !written) {
        fw::Dialogs::get().message(QStringLiteral("I couldn't save the Recent Items menu."), written.error);
        return;
    }
    file.setTypeAndCreator(QString(), QStringLiteral("ZRVN"));
}

bool PellivoApp::Event_Close()
{
    bool goOn = true;
    try {
        // A failure while writing the list must not cost the user the
        // question about unsaved changes.
        try {
            SaveRecentItems();
        } catch (const std::exception& e) {
            fw::Dialogs::get().message(QStringLiteral("Error in app.close"), QString::fromUtf8(e.what()));
        }
        // One question per end: none when the main window's closing put it.
        if (Main::exists() && !closeQuestionPut())
            goOn = albumdoc::askToSaveChanges() != albumdoc::SaveAnswer::Stop;
    } catch (const std::exception& e) {
        fw::Dialogs::get().message(QStringLiteral("Error in app.close"), QString::fromUtf8(e.what()));
    }
    return goOn;
}

void PellivoApp::lastWindowClosed()
{
    if (!starting)
        quitProgram();
}

QMetaObject::Connection PellivoApp::endWithLastWindow(QGuiApplication& app)
{
    // The program ends through its own quit: the main window's last close
    // asks about unsaved changes first, and a message shown while the
    // program starts ends nothing.
    app.setQuitOnLastWindowClosed(false);
    return QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [this] { lastWindowClosed(); });
}

void PellivoApp::quitProgram()
{
    if (quitting)
        return;
    // A running build is cancelled first; the program ends once it has returned.
    if (Main::exists() && Main::instance().BuildThread && Main::instance().BuildThread->isRunning()) {
        vars.cancelEverything = true;
        fw::Thread* thread = Main::instance().BuildThread;
        QObject::connect(thread, &fw::Thread::finished, thread, [] { App.quitProgram(); },
                         Qt::SingleShotConnection);
        return;
    }
    quitting = true;
    if (Main::exists())
        Main::instance().commitEditPanel();
    // The main window's own close questions come first. A Save chosen there
    // or in the last question that saved nothing (its dialog cancelled, its
    // write failed) keeps the program running with the album unsaved.
    if (Main::exists() && Main::instance().isVisible() && !Main::instance().close()) {
        quitting = false;
        return;
    }
    if (!Event_Close()) {
        quitting = false;
        if (Main::exists())
            Main::instance().show();
        return;
    }
    quitting = false;
    if (endProgram)
        endProgram();
    else
        QCoreApplication::quit();
}
