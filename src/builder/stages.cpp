#include "builder/stages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/pictures.h"
#include "mainwindow/main.h"
#include "pages/descmarkers.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/imagepage.h"
#include "pages/template.h"
#include "builder/movie.h"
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

// The password gate's text is empty until the gate itself is written.
void CreatePreprocessingText()
{
    vars.preprocessingText.clear();
}

void CreateHead()
{
    ::CreateHead();
}

void htmlFormat()
{
    Vars::htmlFormat();
}

void loadCustom()
{
    ::loadCustom();
}

void CreateBody()
{
    ::CreateBody();
}

void CreateBody2()
{
    ::CreateBody2();
}

void updateOrderBox()
{
    Main::instance().updateOrderBox();
}

void pushOutButton()
{
    Main::instance().OutButton_Action();
}

void commitEditPanel()
{
    Main::instance().update();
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

QString CreateNewDesc(int index, const QString& text)
{
    return ::CreateNewDesc(index, text);
}

QString ReplaceUmlate(const QString& text)
{
    return ::ReplaceUmlate(text);
}

QString FixName(const QString& name)
{
    return ::FixName(name);
}

QString RemoveAllCharacter(const QString& name)
{
    return ::RemoveAllCharacter(name);
}

QString UrlEncode(const QString& text)
{
    return Vars::UrlEncode(text);
}

bool IsaMovie(const FolderItem& file)
{
    return ::IsaMovie(file);
}

QImage CreateIndMovie1stFrame(const FolderItem& movieFile)
{
    return ::CreateIndMovie1stFrame(movieFile, QString(), FolderItem());
}

void imgCreate(int index, QString& description, const QString& name, int page)
{
    ::imgCreate(index, description, name, page);
}

// The slide-show page is a step of its own that this build does not write yet.
void CreateSlideShow() {}

QImage picture(const QString& name)
{
    return res::byName(name);
}

} // namespace stage
} // namespace builder
