#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Collects every message shown through it, in order: the code under test is handed Sink(), or a
// view that shows its messages here.
class MessageLog {
public:
    MessageLog() = default;
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    void Show(const std::string& text) { messages_.push_back(text); }
    std::function<void(const std::string& text)> Sink() {
        return [this](const std::string& text) { Show(text); };
    }

    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

}  // namespace test_support
