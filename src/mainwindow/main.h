// The main window: the album's image list and edit panel, the output folder,
// the Create button, and the shared album state that other parts of the
// program read through Main::instance().
#pragma once
#include <QLabel>
#include <QStringList>

#include "framework/controls.h"
#include "framework/single.h"
#include "framework/thread.h"
#include "framework/window.h"

class Main : public fw::Window, public fw::Single<Main> {
public:
    Main();
    ~Main() override;

    // ---- album image list (kept in step with vars.rotation) ----
    QStringList contents; // output file names
    QStringList desc;     // long descriptions
    QStringList sdesc;    // short descriptions
    QStringList paths;    // colon paths of the source files
    QStringList options;  // description order strings
    int lb = -1;          // selected album position

    // ---- shared album state ----
    QString FileAddons;
    QString FileIndexName;
    QString FileMaxIndex = QStringLiteral("5");
    int spanningArea = 0;
    int PNLinks = 0;
    QString imgaln = QStringLiteral("<div align=\"Center\"> ");
    QString ImgAlnEnd = QStringLiteral("</div>");
    QString CustomLeftArrow, CustomRightArrow;
    int CustomLeftWidth = 0, CustomUpWidth = 0, CustomRightWidth = 0;
    int CustomLeftHeight = 0, CustomUpHeight = 0, CustomRightHeight = 0;
    int FMaxWidth = 0, FMaxHeight = 0;
    // Template pieces of the page writer.
    QString body1, body2, body3, body4, body5, body6, Body7;
    // Head block and body tag of the template pages; navigation bars and
    // created-with bar of the image page being written.
    QString headHTML, BodyField;
    QString navHeader, navFooter, create;
    // The window's document-modified mark.
    bool ModifiedMBS = false;

    // ---- controls other parts of the program use ----
    QLabel* OutField = nullptr;          // hidden: colon path of the output folder
    fw::Canvas* CanvasIn = nullptr;      // tick beside step 1
    fw::Canvas* CanvasOut = nullptr;     // tick beside step 2
    fw::Canvas* PCanvas = nullptr;       // info panel preview
    fw::Canvas* Leftcustomcanvas = nullptr;
    fw::Canvas* Upcustomcanvas = nullptr;
    fw::Canvas* Rightcustomcanvas = nullptr;
    fw::ListBox* OrderBox = nullptr;     // the image list

    void ReBuildOrderBox();
    void GetInfo();

    // ---- album run (src/mainwindow/main_run.cpp) ----
    fw::Thread* Thread1 = nullptr;
    void StartButton_Action();
    void Thread1_Run();
};
