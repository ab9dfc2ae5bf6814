#include "mainwindow/main.h"

// The album run: Create starts the build on the cooperative thread.
void Main::StartButton_Action() {}

void Main::Thread1_Run() {}
