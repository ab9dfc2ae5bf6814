/*
 * Gives every test the same start: SetUp makes a temporary folder, points XDG_DATA_HOME into it
 * and resets every global. TearDown fails a test of a no-window layer that left the main window,
 * resets again, serves pending events and then removes the folder.
 */
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/app.h"
#include "framework/dialogs.h"
#include "framework/single.h"
#include "ftp/ftphandoff.h"
#include "ftp/ftpsecret.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "platform/filewriter.h"
#include "platform/pictures.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace {
// Set once for the whole test program and never cleared; read by every TearDown.
bool noMainWindow = false;
}

void requireNoMainWindow()
{
    noMainWindow = true;
}

void resetPellivoState()
{
    fw::InstanceRegistry::destroyAll();
    fw::Dialogs::get().reset();
    // Cleared so a fault hook one test sets does not carry into the next.
    filewriter::setFaultHook(nullptr);
    // Each global module goes back to its factory defaults here.
    // Tests start as a build without the maker's address; those that need
    // one set it.
    maker::setWebAddress(QString());
    App = PellivoApp{};
    appState = AppState{};
    albumModel = AlbumModel{};
    albumdoc::forgetSavedDigest();
    res::resetForTests();
    vars = Vars{};
    WaterVars = WaterVarsModule{};
    FrameVars = FrameVarsModule{};
    WizSocketUtils = WizSocketUtilsModule{};
    ftphandoff::connectForUpload = {};
    ftpsecret::forgetSessionCopies();
}

void PellivoTest::SetUp()
{
    temp_ = std::make_unique<QTemporaryDir>();
    // Set before the reset, so anything written under the user's data folder goes into this test's
    // folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(temp_->filePath(QStringLiteral("xdg-data"))));
    resetPellivoState();
}

void PellivoTest::TearDown()
{
    // Checked before the reset, which destroys every window.
    if (noMainWindow && Main::exists())
        ADD_FAILURE() << "this layer's test reached the main window";
    resetPellivoState();
    // Pending events are served while the temporary folder still exists.
    QCoreApplication::processEvents();
    temp_.reset();
}

QString PellivoTest::tempPath(const QString& name) const
{
    // An empty name gives the folder itself.
    return name.isEmpty() ? temp_->path() : temp_->filePath(name);
}

QString PellivoTest::fixturePath(const QString& relative)
{
    return QStringLiteral(PELLIVO_TEST_SOURCE_DIR "/fixtures/") + relative;
}

QString PellivoTest::screenshotPath(const QString& name)
{
    const QString dir = QStringLiteral(PELLIVO_BINARY_ROOT "/screenshots");
    // Made on each call; an existing folder is left as it is.
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}
