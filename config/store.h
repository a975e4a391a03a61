#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "config/line_list.h"
#include "config/path_parts.h"
#include "platform/bytes.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "platform/plain_path.h"
#include "translations/catalogue.h"

// Reading the config file into a line list and writing a line list back in the stored form:
// straight into the file when its folder lets us create files, otherwise through the user's
// temporary folder and a move that may ask the user for more rights. Every call takes the file's
// path, and the hold on it if there is one, and returns what happened, telling nobody: the
// editor's layer (editor/config_file.h) and syscfg each word the outcome in their own way.
// Text and bytes convert through the code page given.
namespace config {

// The most bytes a config file or a text for one may hold, the administrator's save helpers'
// ceiling too: anything larger is refused before it is read rather than filling the memory.
inline constexpr std::uint64_t kMaxConfigBytes = platform::kMaxConfigBytes;
// Translated where a sentence names it.
// TRANSLATORS: the size of the largest config file, 64 mebibytes, in the unit's symbol.
inline constexpr const char* kMaxConfigSizeText = translations::TranslatableText("64 MiB").data();
static_assert(kMaxConfigBytes == std::uint64_t{64} << 20, "kMaxConfigSizeText names the ceiling");

// What a read found: which file the path named, and its bytes. A later save compares it with
// what is there then, to tell whether another program changed or replaced the file meanwhile.
struct ConfigSnapshot {
    platform::FileIdentity file;
    platform::Bytes bytes;
};

// Holds the file `path` names for one read-change-write step, so that no other such step, of
// this program or another of ours, comes in between and has its edit lost: others wait or fail
// as they do for any holder, while readers never wait. The store's calls that are given the hold,
// on the same path, read through it, and a write replaces the file only while the path still
// names the file held. A user who may not write the file's folder holds it for reading only and
// keeps no other writer out: the save then goes through the administrator's helper, which
// compares the file with what was read before it replaces it.
class ConfigHold {
public:
    static constexpr std::chrono::milliseconds kPatience{10000};

    // Waits up to `patience` for another holder to let go. When the file cannot be held (it is
    // missing or unreadable, or was held too long), nothing is held and the store's calls go on
    // as without a hold, failing with their usual outcomes.
    explicit ConfigHold(const std::string& path, std::chrono::milliseconds patience = kPatience);
    ~ConfigHold();
    ConfigHold(const ConfigHold&) = delete;
    ConfigHold& operator=(const ConfigHold&) = delete;

    bool IsHeld() const { return file_.IsOpen(); }
    // True while every other writer of ours is kept out.
    bool KeepsWritersOut() const { return IsHeld() && lock_.IsHeld(); }
    void Release();

    // For the store's own calls.
    platform::ExclusiveFile& file() { return file_; }
    platform::ErrorCode write_error() const { return write_error_; }

private:
    platform::WriterLock lock_;
    platform::ExclusiveFile file_;
    // Why the file could not be opened for writing, when it is held for reading only.
    platform::ErrorCode write_error_ = 0;
};

// What a read or a write of the config file came to, for a caller that tells the user itself.
enum class StoreResult {
    Done,                  // read, or written: the file holds the lines
    Missing,               // the file or its folder is missing; nothing read or written
    TooLarge,              // the file holds more than kMaxConfigBytes and is not read
    CannotOpen,            // `path` exists but cannot be opened
    CannotRead,            // `path` was opened but cannot be read
    CannotCreate,          // the save's own file or folder `path` cannot be created
    CannotWrite,           // the save's new bytes cannot be written to `path` or put in place
    ChangedMeanwhile,      // the file is not the one read: another file, or other bytes
    PathNotPlain,          // the path would not read as it is in the administrator's prompt
    FolderTakesNoFile,     // the folder takes no new file, and no rights would change that
    NotMovableWithRights,  // the save needs the administrator's move, which refuses this file
    NoMoverWithRights,     // the save needs the administrator's move, and the program has none
    MoveFailed,            // the move with the administrator's rights failed or was cancelled
    NeedsRights,           // the save can go on only with the administrator's rights: see
                           // WriteWithRights; the file is untouched so far
};

// Whatever the result but Done, the config file is as it was.
struct StoreOutcome {
    StoreResult result = StoreResult::Done;
    // The file the result concerns: the config file, or a file of the save's own.
    std::string path;
    platform::ErrorCode error = 0;
    // The save went the way of a new file moved into place with the administrator's rights.
    bool with_rights = false;
    // For MoveFailed: nothing was running that could ask for the administrator's password.
    bool no_agent = false;
    // For a save with the administrator's rights: what the system's mover said, as it said it.
    std::string mover_said;
    // For PathNotPlain: what the administrator would not read as it is, and the temporary folder
    // when it is that folder's path that holds it rather than the file's.
    platform::UnplainCharacter unplain;
    std::string unplain_temp_folder;
    // For CannotOpen of the writers' lock file (`path`), which another save holds or which cannot
    // be taken: the account that owns it, "name (uid N)".
    std::string lock_owner;

    bool Succeeded() const { return result == StoreResult::Done; }
};

// A save stopped where it needs the administrator's rights: the file it replaces, as the rights'
// prompt will show it, the new bytes, and the file as it was read.
struct RightsSave {
    std::string target;
    platform::Bytes bytes;
    platform::ReplacedFile replaced;
};

// Each call through `hold` when one on `path` is given: the file at `path` read into the list (only
// a whole read changes the list and the snapshot); `cut_line` is the number, counted from 1, of
// the line in which a NUL byte ended the file's text early (everything from it on is not in the
// list), and empty when no NUL did ...
StoreOutcome ReadConfigFileAt(const std::string& path, LineList& lines,
                              std::optional<std::size_t>& cut_line, ConfigSnapshot& snapshot,
                              platform::CodePage code_page, ConfigHold* hold = nullptr);

// ... and the lines written to it. With `expected`, the file is replaced only while it still is the
// file read there with the same bytes (ChangedMeanwhile otherwise); without, while it is the file
// as it is when the save begins. A save that cannot create a file in the folder stops with
// NeedsRights once it has made sure that the administrator's rights can help (the path reads as it
// is, the new file is within kMaxConfigBytes and fits in the room its file system leaves users),
// having let go of `hold` (the administrator's helper opens the file itself), and with
// `rights_save` set for WriteWithRights: the caller tells the user before the rights are asked for.
StoreOutcome WriteConfigFileAt(const std::string& path, const LineList& lines,
                               platform::CodePage code_page, const ConfigSnapshot* expected,
                               ConfigHold* hold, std::optional<RightsSave>& rights_save);

// The save that WriteConfigFileAt stopped, completed with the rights `move` asks for.
StoreOutcome WriteWithRights(const RightsSave& save, const platform::FileMover& move);

// ... whether `path` no longer names the file of the snapshot, the file holds other bytes, or it
// cannot be read now (a change cannot be ruled out); false when it is unchanged or gone ...
bool ConfigChangedSinceAt(const std::string& path, const ConfigSnapshot& snapshot,
                          ConfigHold* hold = nullptr);

// ... and which file `path` names now and its bytes; false when it cannot be read.
bool SnapshotConfigAt(const std::string& path, ConfigSnapshot& snapshot,
                      ConfigHold* hold = nullptr);

// True when the path's folder part is an existing folder and the path an existing file.
bool ConfigFileExists(const std::string& path);

// True when a file of our own can be created in the folder of `path` and closed again.
bool CanWriteConfigFolder(const std::string& path);

// The user's temporary folder. On failure `folder` holds the folder that was refused.
platform::ErrorCode GetTempFolder(std::string& folder);

// Moves the file over `destination` through `move` while that still is `expected`, letting the
// system ask the user for the rights it needs; Moved once the source is gone and the move was
// neither refused nor cancelled.
platform::MoveOutcome ShellMoveFile(const platform::FileMover& move, const std::string& source,
                                    const std::string& destination,
                                    const platform::ReplacedFile& expected);

// The system's description of an error without the trailing blanks, control characters and full
// stops (the ideographic and fullwidth ones of East Asian systems too) that would clash with the
// sentence around it, whose translation ends it in its own language's way.
std::string TrimErrorText(std::string text);

}  // namespace config
