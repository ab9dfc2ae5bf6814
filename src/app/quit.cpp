// The recent-items file, and the end of the program: a running build is
// cancelled first, the main window closes, the recent list is written and
// unsaved changes are offered for saving.
#include <QCoreApplication>
#include <QFile>
#include <QMenu>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/savebefore.h"
#include "platform/filewriter.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

namespace {
constexpr auto kRecentItemsName = "com.zrvdesign.VLX.RI";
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
    QFile in(file.path());
    if (!in.open(QIODevice::ReadOnly)) {
        fw::Dialogs::get().message(QStringLiteral("I couldn't build the Recent Items menu."));
        return;
    }
    RecentItems.setData(in.readAll());
}

void PellivoApp::SaveRecentItems()
{
    const FolderItem file = RecentItemsFile();
    if (!filewriter::write(file.path(), RecentItems.Data())) {
        fw::Dialogs::get().message(QStringLiteral("I couldn't save the Recent Items menu."));
        return;
    }
    file.setTypeAndCreator(QString(), QStringLiteral("ZRVN"));
}

void PellivoApp::Event_Close()
{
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
            albumdoc::askToSaveChanges();
    } catch (const std::exception& e) {
        fw::Dialogs::get().message(QStringLiteral("Error in app.close"), QString::fromUtf8(e.what()));
    }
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
    // The main window's own close questions come first; none can stop the end.
    if (Main::exists() && Main::instance().isVisible())
        Main::instance().close();
    Event_Close();
    quitting = false;
    if (endProgram)
        endProgram();
    else
        QCoreApplication::quit();
}
