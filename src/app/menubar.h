// The menu bar: eight menus whose command items are found by name and run
// the application object's handler of the same name (_<Name>_Action).
#pragma once
#include <QList>
#include <QMenuBar>

#include "framework/single.h"

class QAction;
class QMenu;

class Menu : public QMenuBar, public fw::Single<Menu> {
public:
    Menu();

    // One row of the bar: the menu or submenu it goes in (by name), its own
    // name, caption ("-" a separator), shortcut ("" none; Ctrl stands for the
    // command key) and whether the menu update enables it.
    struct Item {
        const char* parent;
        const char* name;
        const char* caption;
        const char* shortcut;
        bool autoEnable;
        bool holdsMenu;
    };
    static const QList<Item>& table();

    // The item of a name at any depth (letter case ignored); null when none.
    QAction* item(const QString& name) const;
    // The menu or submenu an item holds; null when none.
    QMenu* menu(const QString& name) const;

    // Before a menu shows and after each command: items follow their
    // AutoEnable flag, then the application's enabling step runs.
    void menuUpdate();

    // Runs the handler bound to an item name; false when none is bound.
    static bool runHandler(const QString& name);
};

// Registers the bindings of item names to the application's handlers.
void _ApplicationAddMenuHandlers();
// The item names that have a handler, in table order.
QStringList boundItemNames();

// Items that the application finds by name.
QAction* FileNew();
QAction* FileLoadConfig();
QAction* FileOpenRecent();
QAction* FileSaveConfig();
QAction* FileSaveAlbumAs();
QAction* FileRestoreDefaults();
QAction* ImportVersion1ImageList();
QAction* ImportVersion1Layout();
QAction* BadHyphen();
