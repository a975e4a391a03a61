/*
 * Keeps one replaceable message handler in a function-local static that starts out printing to
 * standard error; ShowMessage calls it, and SetMessageHandler swaps it and returns the old one.
 */
#include "platform/message_sink.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

void PrintToStandardError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

MessageHandler& CurrentHandler() {
    static MessageHandler handler = PrintToStandardError;
    return handler;
}

}  // namespace

void ShowMessage(const std::string& text) { CurrentHandler()(text); }

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace platform
