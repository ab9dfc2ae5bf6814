#include "prefsfixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include "framework/dialogs.h"

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

void PrefsTest::SetUp()
{
    PellivoTest::SetUp();
    fw::Dialogs::get().setScripted(true);
}

QMap<QString, QString> PrefsTest::settingValues()
{
    // A dialog is needed to learn the table; the values are read before it
    // changes anything only in tests that snapshot first.
    QMap<QString, QString> out;
    const bool existed = MainPrefsWin::exists();
    MainPrefsWin& w = MainPrefsWin::instance();
    for (const prefs::Binding& b : w.bindings().rows())
        if (b.value)
            out.insert(b.setting, b.value());
    if (!existed) {
        MainPrefsWin::destroyInstance();
    }
    return out;
}

void PrefsTest::saveAndWait(MainPrefsWin& w)
{
    w.SaveButton_Action();
    // The timer's own event, as the event loop would deliver it.
    w.SaveTimer->stop();
    w.SaveTimer_Action();
}

void PrefsTest::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
