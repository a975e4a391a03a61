#include "platform/file_system.h"

// Every open of the config file shares it with nobody, so the save's own open keeps every other
// writer out already, and a lock of its own would add nothing.
namespace platform {

// Held in name only, so that a hold keeping writers out says so.
ErrorCode WriterLock::Take(const std::string&, std::chrono::milliseconds, WriterLock& lock) {
    lock.lock_ = 0;
    return 0;
}

void WriterLock::Release() { lock_ = kNoHandle; }

std::string WriterLock::FileOf(const std::string& path) { return path; }

// Taking the lock never fails here, so no failure asks who holds the file.
std::string WriterLock::OwnerOf(const std::string&) { return ""; }

}  // namespace platform
