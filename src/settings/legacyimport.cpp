// Older album formats (the version-2 value list and the version-1 layout and
// image list) and Restore Defaults.
#include "app/app.h"
#include "framework/dialogs.h"

void PellivoApp::LoadPrefsAs()
{
    fw::Dialogs::get().message(QStringLiteral("This album file could not be read."));
}

void PellivoApp::createPrefs() {}
void PellivoApp::LoadPrefsasV1() {}
void PellivoApp::LoadPicListv1() {}
