// The guarded handler: run a body; any failure shows a modal message naming
// the routine and the program carries on.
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

} // namespace fw
