/*
 * Builds the main window's toolbar from left to right: four icon items, a stretching widget, then
 * Help, with each icon item made by item() from its object name, caption and tooltip. Each button
 * shows its caption under a 32-pixel icon, and the bar can be neither moved nor floated.
 */
#include "mainwindow/toolbarep.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QSizePolicy>
#include <QWidgetAction>

#include "platform/pictures.h"

namespace {

// Adds one action to the end of the bar; the bar is the action's parent. A null image leaves the
// item with no icon, so only its caption shows.
QAction* item(QToolBar* bar, const char* name, const char* caption, const char* tip, const QImage& icon)
{
    auto* a = new QAction(QString::fromLatin1(caption), bar);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(QString::fromLatin1(tip));
    if (!icon.isNull())
        a->setIcon(QIcon(QPixmap::fromImage(icon)));
    bar->addAction(a);
    return a;
}

} // namespace

ToolbarEP::ToolbarEP(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("MainToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));

    ToolItemNew = item(this, "ToolItemNew", "New", "Create a new Album", res::Barpage());
    ToolItemSave = item(this, "ToolItemSave", "Save", "Save your Album setup", res::Barsave());
    ToolItemLoad = item(this, "ToolItemLoad", "Load", "Load an Album", res::Barfolder());
    ToolItemOptions = item(this, "ToolItemOptions", "Preferences", "Album Preferences", res::Baradvanced());

    // The fifth item is drawn as a flexible gap, which puts Help at the far end.
    auto* gap = new QWidget(this);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* gapAction = new QWidgetAction(this);
    gapAction->setDefaultWidget(gap);
    // The gap carries an object name and text like the other items, but the bar shows its default
    // widget in its place.
    gapAction->setObjectName(QStringLiteral("ToolItem6"));
    gapAction->setText(QStringLiteral("Untitled"));
    addAction(gapAction);
    ToolItem6 = gapAction;

    ToolItemHelp = item(this, "ToolItemHelp", "Help", "Open Help", res::Barhelp());
}
