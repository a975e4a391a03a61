#pragma once

#include <string>
#include <vector>

#include "platform/message_sink.h"

namespace test_support {

// Collects every message the code under test shows, in order, for as long as it lives.
class MessageLog {
public:
    MessageLog()
        : previous_(platform::SetMessageHandler(
              [this](const std::string& text) { messages_.push_back(text); })) {}
    ~MessageLog() { platform::SetMessageHandler(previous_); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    platform::MessageHandler previous_;
};

}  // namespace test_support
