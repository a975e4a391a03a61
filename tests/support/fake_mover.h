#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_mover.h"
#include "support/scratch_folder.h"

namespace test_support {

// Stands in for the system's elevated move, recording what it was asked to do.
class FakeMover {
public:
    enum class Behaviour { Move, Cancel, ClaimButLeaveSource };

    explicit FakeMover(Behaviour behaviour)
        : previous_(platform::SetFileMover([this, behaviour](const std::string& source,
                                                             const std::string& destination,
                                                             const platform::ReplacedFile&) {
              calls_.push_back(source + " -> " + destination);
              if (behaviour == Behaviour::Move) {
                  // The administrator's move: the folder is not ours, the file's content is.
                  WriteFile(destination, ReadFile(source));
                  unlink(source.c_str());
              }
              return behaviour == Behaviour::Cancel ? platform::MoveResult::NotMoved
                                                    : platform::MoveResult::Moved;
          })) {}
    ~FakeMover() { platform::SetFileMover(previous_); }
    FakeMover(const FakeMover&) = delete;
    FakeMover& operator=(const FakeMover&) = delete;

    std::string Calls() const {
        std::string text;
        for (const std::string& call : calls_) {
            text += call + ";";
        }
        return text;
    }

private:
    std::vector<std::string> calls_;
    platform::FileMover previous_;
};

}  // namespace test_support
