// Linked into the test programs of the layers below the windows: their tests
// run on the album model alone and fail when one creates the main window.
#include "support/fixture.h"

namespace {
const bool registered = (requireNoMainWindow(), true);
}
