// The build's limit on error messages: every routine of a build that catches
// a failure reports it here, and at most three messages appear per build.
#pragma once
#include <QString>

namespace builder {

// Counts one failure in vars.TooManyErrors and shows `message` while fewer
// than three have been shown; the third is preceded by the notice that
// further messages are suppressed.
void reportError(const QString& message);

} // namespace builder
