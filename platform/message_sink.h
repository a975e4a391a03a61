#pragma once

#include <functional>
#include <string>

// Every message meant for the user leaves through here; the front end installs the real message
// box, and until it does the messages go to standard error.
namespace platform {

// Text is UTF-8; "\r\n" inside it starts a new line. Returns when the user has dismissed it.
using MessageHandler = std::function<void(const std::string& text)>;

void ShowMessage(const std::string& text);

// Returns the handler that was installed before.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace platform
