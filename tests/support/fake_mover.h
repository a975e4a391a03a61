#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_mover.h"
#include "support/scratch_folder.h"

namespace test_support {

// Stands in for the system's elevated move, recording what it was asked to do: the code under
// test is handed Mover().
class FakeMover {
public:
    enum class Behaviour { Move, Cancel, ClaimButLeaveSource, NoAgent };

    explicit FakeMover(Behaviour behaviour) : behaviour_(behaviour) {}
    FakeMover(const FakeMover&) = delete;
    FakeMover& operator=(const FakeMover&) = delete;

    platform::FileMover Mover() {
        return [this](const std::string& source, const std::string& destination,
                      const platform::ReplacedFile&) {
            calls_.push_back(source + " -> " + destination);
            switch (behaviour_) {
                case Behaviour::Move:
                    // The administrator's move: the folder is not ours, the file's content is.
                    WriteFile(destination, ReadFile(source));
                    unlink(source.c_str());
                    return platform::MoveResult::Moved;
                case Behaviour::Cancel:
                    return platform::MoveResult::NotMoved;
                case Behaviour::ClaimButLeaveSource:
                    return platform::MoveResult::Moved;
                case Behaviour::NoAgent:
                    return platform::MoveResult::NoAuthenticationAgent;
            }
            return platform::MoveResult::NotMoved;
        };
    }

    std::string Calls() const {
        std::string text;
        for (const std::string& call : calls_) {
            text += call + ";";
        }
        return text;
    }

private:
    Behaviour behaviour_;
    std::vector<std::string> calls_;
};

}  // namespace test_support
