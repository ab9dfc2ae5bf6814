// The build probe's tiny JPEGs that declare about 7000 x 7000 pixels.
#pragma once
#include <QString>

namespace bench {

// Writes them under `dir`, selects the row of each in the main window,
// chooses each in the Add Images window and
// builds an album of them, printing the longest gap between event-loop turns
// of each selection and of the build.
void probeBombs(const QString& dir);

} // namespace bench
