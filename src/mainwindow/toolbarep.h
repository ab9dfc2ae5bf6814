// The main window's toolbar: New, Save, Load, Preferences, a flexible gap and
// Help. Each item carries its name; the window acts on the clicked item's name.
#pragma once
#include <QToolBar>

class QAction;

class ToolbarEP : public QToolBar {
public:
    explicit ToolbarEP(QWidget* parent = nullptr);

    QAction* ToolItemNew = nullptr;
    QAction* ToolItemSave = nullptr;
    QAction* ToolItemLoad = nullptr;
    QAction* ToolItemOptions = nullptr;
    QAction* ToolItem6 = nullptr;  // a flexible gap; it has no action
    QAction* ToolItemHelp = nullptr;
};
