// The files compiled into the program (pictures, support folder contents).
#pragma once

// Makes the compiled-in files reachable under ":/"; safe to call often.
void initBundledFiles();
