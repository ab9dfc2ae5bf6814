// The guarded handler: run a body; any failure shows a modal message naming
// the routine and the program carries on. And the one way a lower layer
// reports a failure so that the build above it can limit the messages.
#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

namespace fw {

// A failure with a message for the user.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `body`; on an exception shows `message` with the exception's text
// below it and returns false.
bool guardMessage(const QString& message, const std::function<void()>& body);

// The same with the message "Error in <routine>".
bool guard(const QString& routine, const std::function<void()>& body);

// Runs `body`; a failure ends it without a word, for the handlers that must
// not show one (an event handler Qt calls, a command that asks for none).
// True when a failure was met.
bool guardQuietly(const std::function<void()>& body);

// A failure met by a routine below the build (page texts, movies) that the
// build limits to three messages. The build installs its limit as the
// reporter when it starts; with none installed the message is shown as it is.
using FailureReporter = void (*)(const QString& message);
void setFailureReporter(FailureReporter reporter);
void reportFailure(const QString& message);

} // namespace fw
