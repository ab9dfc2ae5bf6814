// The main window as a user works it: the program started and shown, clicks
// on buttons, toolbar items and list rows, and typing into a field.
#pragma once
#include <QAction>
#include <QTest>
#include <QTreeWidgetItem>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/controls.h"
#include "mainwindow/main.h"
#include "mainwindow/toolbarep.h"
#include "support/fixture.h"

namespace userinput {

// The program as started: menus bound, the main window shown and active.
inline Main& startProgram()
{
    resetPellivoState();
    Menu::instance();
    _ApplicationAddMenuHandlers();
    App.Event_Open();
    Main& m = Main::instance();
    m.show();
    m.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    return m;
}

inline void clickButton(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void clickTool(Main& m, QAction* item)
{
    clickButton(m.MainToolbar->widgetForAction(item));
}

inline void clickRow(Main& m, int row)
{
    const QRect r = m.OrderBox->visualItemRect(m.OrderBox->topLevelItem(row));
    QTest::mouseClick(m.OrderBox->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks into a field and types `text` at its end.
inline void typeInto(QWidget* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace userinput
