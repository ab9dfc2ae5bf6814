// One test main for every test executable: a QApplication under the offscreen
// platform, with every modal interaction scripted.
#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "framework/dialogs.h"
#include "imagelist/previewaside.h"
#include "platform/picture.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never reach the desktop's own secret store; those that need one
    // start their own session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pellivo-test-bus");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    picture::setReaderLimits();
    fw::Dialogs::get().setScripted(true);
    const int result = RUN_ALL_TESTS();
    // Work still running on the shared pool or the preview workers (a
    // preview render) may draw text, which needs the application: let it
    // end first.
    QThreadPool::globalInstance()->waitForDone();
    previewaside::workers().waitForDone();
    return result;
}
