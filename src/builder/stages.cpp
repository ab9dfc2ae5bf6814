#include "builder/stages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "builder/phpgate.h"
#include "builder/slideshow.h"
#include "framework/guard.h"
#include "mainwindow/main.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"

namespace builder {

void notify(const QString& moment, int index)
{
    if (observer)
        observer(moment, index);
}

void yield()
{
    Main& m = Main::instance();
    if (m.Thread1) {
        m.Thread1->Yield();
        return;
    }
    // A build on the interface thread before the build thread was ever made.
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 20)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    since.start();
}

namespace stage {

void CreatePreprocessingText()
{
    vars.preprocessingText.clear();
    if (!vars.PHPLogin)
        return;
    const QString hash = loginpassword::storedHash();
    // Pages without their gate would open the album to everyone.
    if (hash.isEmpty())
        throw fw::Failure("the login password could not be hashed");
    vars.preprocessingText = gateText(hash);
}

void showSelection(int index)
{
    Main& m = Main::instance();
    m.lb = index;
    m.ReBuildOrderBox();
    if (m.OrderBox && index < m.OrderBox->ListCount())
        m.OrderBox->setListIndex(index);
    m.GetInfo();
}

void CreateSlideShow()
{
    builder::CreateSlideShow();
}

} // namespace stage
} // namespace builder
