#include "prefsdialog/thumbsonly.h"

namespace prefs {

void createThumbnailsOnly()
{
}

} // namespace prefs
