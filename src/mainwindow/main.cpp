#include "mainwindow/main.h"

#include <QCoreApplication>

Main::Main() : fw::Window(QStringLiteral("Pellivo Web Albums"), 710, 550)
{
    // The five per-image arrays start with one empty entry each.
    contents << QString();
    desc << QString();
    sdesc << QString();
    paths << QString();
    options << QString();

    OutField = new QLabel(this);
    OutField->hide();
    CanvasIn = new fw::Canvas(this);
    CanvasOut = new fw::Canvas(this);
    PCanvas = new fw::Canvas(this);
    Leftcustomcanvas = new fw::Canvas(this);
    Upcustomcanvas = new fw::Canvas(this);
    Rightcustomcanvas = new fw::Canvas(this);
    for (fw::Canvas* c : {CanvasIn, CanvasOut, Leftcustomcanvas, Upcustomcanvas, Rightcustomcanvas})
        c->hide();
    OrderBox = new fw::ListBox(6, this);
    Thread1 = new fw::Thread(this);
}

Main::~Main() = default;

void Main::ReBuildOrderBox()
{
    OrderBox->DeleteAllRows();
    for (int i = 0; i < contents.size(); ++i)
        OrderBox->AddRow({contents.value(i), desc.value(i), paths.value(i), options.value(i), QString(), sdesc.value(i)});
}

void Main::GetInfo() {}
