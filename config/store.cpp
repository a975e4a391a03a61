#include "config/store.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "config/codec.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "platform/plain_path.h"
#include "platform/sha256.h"
#include "platform/unique_names.h"

namespace config {
namespace {

using platform::ErrorCode;
using platform::ExclusiveFile;
using platform::FileAccess;
using platform::FileCreation;

const std::string kScratchName = "testdummyfile";
// The folder of its own that each save through the temporary folder makes for its file.
const std::string kSaveFolderStem = "syseditor-save-";
// How often a hold looks again whether the other holder has let go.
constexpr std::chrono::milliseconds kHoldRetry{10};

// The file held for the step under way, if any.
ExclusiveFile* HeldFile(ConfigHold* hold) {
    return hold != nullptr && hold->IsHeld() ? &hold->file() : nullptr;
}

StoreOutcome Failure(StoreResult result, const std::string& path, ErrorCode error = 0) {
    StoreOutcome outcome;
    outcome.result = result;
    outcome.path = path;
    outcome.error = error;
    return outcome;
}

StoreOutcome ReadConfigFile(const std::string& path, ConfigHold* hold, ConfigSnapshot& snapshot);
bool ChangedFrom(const std::string& path, ConfigHold* hold, const ConfigSnapshot& snapshot);

// Creates a file that did not exist before under `preferred`, or, when that one is taken, under
// `fallback` followed by this process's number and a count; never touches a file that was
// already there.
ErrorCode CreateOwnFile(const std::string& preferred, const std::string& fallback,
                        FileAccess access, ExclusiveFile& file, std::string& path) {
    path = preferred;
    ErrorCode error = ExclusiveFile::Open(path, access, FileCreation::CreateNew, file);
    for (int attempt = 1;
         platform::IsAlreadyExistsError(error) && attempt < platform::kNameAttempts; ++attempt) {
        path = fallback + std::to_string(platform::ProcessNumber()) + "-" + std::to_string(attempt);
        error = ExclusiveFile::Open(path, access, FileCreation::CreateNew, file);
    }
    return error;
}

// Writes the new content beside the config file at `path` and swaps it in with one rename, so
// that a failure at any point leaves the old file whole.
StoreOutcome ReplaceConfigFile(const std::string& path, ConfigHold* hold, const std::string& target,
                               const platform::Bytes& bytes, const ConfigSnapshot& expected) {
    ExclusiveFile opened;
    ExclusiveFile* held = HeldFile(hold);
    if (held != nullptr && hold->write_error() != 0) {
        return Failure(StoreResult::CannotOpen, path, hold->write_error());
    }
    platform::WriterLock lock;
    if (held == nullptr || !hold->KeepsWritersOut()) {
        if (const ErrorCode error =
                platform::WriterLock::Take(target, std::chrono::milliseconds(0), lock)) {
            StoreOutcome failure =
                Failure(StoreResult::CannotOpen, platform::WriterLock::FileOf(target), error);
            failure.lock_owner = platform::WriterLock::OwnerOf(target);
            return failure;
        }
    }
    // Where files are shared with nobody, the file must be read before it is opened to be written.
    if (ChangedFrom(path, hold, expected)) {
        return Failure(StoreResult::ChangedMeanwhile, path);
    }
    if (held == nullptr) {
        if (const ErrorCode error =
                ExclusiveFile::Open(path, FileAccess::Write, FileCreation::OpenExisting, opened)) {
            return Failure(StoreResult::CannotOpen, path, error);
        }
    }
    ExclusiveFile& original = held != nullptr ? *held : opened;
    // A save that was killed halfway left its file here; it is of no use to anyone.
    platform::RemoveStalePartialFiles(target);
    const std::string partial = platform::PartialFilePrefix(target);
    ExclusiveFile fresh;
    std::string fresh_path;
    if (const ErrorCode error = CreateOwnFile(partial + std::to_string(platform::ProcessNumber()),
                                              partial, FileAccess::Write, fresh, fresh_path)) {
        return Failure(StoreResult::CannotCreate, fresh_path, error);
    }
    ErrorCode error = fresh.CopyPermissionsFrom(original);
    if (error == 0) {
        error = fresh.WriteAll(bytes);
    }
    if (error == 0) {
        error = fresh.FlushToDisk();
    }
    if (error == 0) {
        error = platform::ReplaceFileWith(target, original, fresh, fresh_path);
    }
    if (error != 0) {
        original.Close();
        fresh.Close();
        platform::RemoveFile(fresh_path);
        return Failure(StoreResult::CannotWrite, target, error);
    }
    return {};
}

// Under a hold, true while `path` still names the file that was read; otherwise the hold ends.
bool HeldFileStillNamed(const std::string& path, ConfigHold* hold) {
    ExclusiveFile* held = HeldFile(hold);
    if (held == nullptr || held->IsNamedBy(path)) {
        return true;
    }
    hold->Release();
    return false;
}

StoreOutcome WriteDirectly(const std::string& path, ConfigHold* hold, const std::string& target,
                           const platform::Bytes& bytes, const ConfigSnapshot& expected) {
    if (!HeldFileStillNamed(path, hold)) {
        return Failure(StoreResult::ChangedMeanwhile, path);
    }
    return ReplaceConfigFile(path, hold, target, bytes, expected);
}

StoreOutcome WriteTempFile(const std::string& path, const platform::Bytes& bytes) {
    ExclusiveFile file;
    if (const ErrorCode error =
            ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::CreateNew, file)) {
        return Failure(StoreResult::CannotCreate, path, error);
    }
    ErrorCode error = file.WriteAll(bytes);
    const ErrorCode close_error = file.Close();
    if (error == 0) {
        error = close_error;
    }
    return error == 0 ? StoreOutcome() : Failure(StoreResult::CannotWrite, path, error);
}

// A folder of this save's own in the user's temporary folder, made anew, so that no other save
// and no other user writes the file in it.
StoreOutcome CreateSaveFolder(std::string& folder) {
    std::string temp;
    if (const ErrorCode error = GetTempFolder(temp)) {
        folder = temp;
        return Failure(StoreResult::CannotCreate, temp, error);
    }
    const std::string stem = AddTrailingSeparator(temp) + kSaveFolderStem +
                             std::to_string(platform::ProcessNumber()) + "-";
    ErrorCode error = 0;
    for (int attempt = 0; attempt < platform::kNameAttempts; ++attempt) {
        folder = stem + std::to_string(attempt);
        error = platform::CreatePrivateFolder(folder);
        if (!platform::IsAlreadyExistsError(error)) {
            break;
        }
    }
    return error == 0 ? StoreOutcome() : Failure(StoreResult::CannotCreate, folder, error);
}

// The save stops where it needs the administrator's rights, so that the caller can say so before
// they are asked for.
StoreOutcome StopForRights(const std::string& path, ConfigHold* hold, const std::string& target,
                           platform::Bytes bytes, const ConfigSnapshot& expected,
                           std::optional<RightsSave>& rights_save) {
    if (!HeldFileStillNamed(path, hold)) {
        return Failure(StoreResult::ChangedMeanwhile, path);
    }
    // The administrator's helper, or the shell, opens the file itself; a hold would keep it out.
    if (HeldFile(hold) != nullptr) {
        hold->Release();
    }
    rights_save = RightsSave{
        target,
        std::move(bytes),
        {expected.file, platform::Sha256Hex(expected.bytes.data(), expected.bytes.size())}};
    StoreOutcome outcome = Failure(StoreResult::NeedsRights, target);
    outcome.with_rights = true;
    return outcome;
}

}  // namespace

// The new file goes into a folder of its own under the config file's name, which the move's
// password prompt shows; whatever the outcome, neither is left behind.
StoreOutcome WriteWithRights(const RightsSave& save, const platform::FileMover& move) {
    const std::string& target = save.target;
    std::string folder;
    StoreOutcome outcome = CreateSaveFolder(folder);
    if (outcome.Succeeded()) {
        const std::string temp_file = AddTrailingSeparator(folder) + FileNamePart(target);
        outcome = WriteTempFile(temp_file, save.bytes);
        const platform::MoveOutcome moved =
            outcome.Succeeded() ? ShellMoveFile(move, temp_file, target, save.replaced)
                                : platform::MoveOutcome(platform::MoveResult::NotMoved);
        platform::RemoveFile(temp_file);
        platform::RemoveFolder(folder);
        if (outcome.Succeeded() && moved.result != platform::MoveResult::Moved) {
            outcome = Failure(moved == platform::MoveResult::ReplacedFileChanged
                                  ? StoreResult::ChangedMeanwhile
                                  : StoreResult::MoveFailed,
                              target);
            outcome.no_agent = moved == platform::MoveResult::NoAuthenticationAgent;
            outcome.mover_said = moved.said;
        }
    }
    outcome.with_rights = true;
    return outcome;
}

namespace {

StoreOutcome NotPlain(const std::string& target, platform::UnplainCharacter character,
                      std::string temp_folder) {
    StoreOutcome outcome = Failure(StoreResult::PathNotPlain, target);
    outcome.unplain = character;
    outcome.unplain_temp_folder = std::move(temp_folder);
    return outcome;
}

// Where a new file cannot be made whatever the rights, or the system's mover would refuse the
// file, asking for the rights is in vain: the outcome says why. The administrator reads both
// paths in the prompt, and the administrator's write must take no more than a user's would.
// Done when asking may help.
StoreOutcome WhetherRightsCanHelp(const std::string& target, ErrorCode probe_error,
                                  std::uint64_t size) {
    if (const ErrorCode error =
            probe_error == 0 ? 0 : platform::WhyNoRightsCanHelp(FolderPart(target), probe_error)) {
        return Failure(StoreResult::FolderTakesNoFile, target, error);
    }
    if (!platform::CanMoveWithElevation(target)) {
        return Failure(StoreResult::NotMovableWithRights, target);
    }
    if (const std::optional<platform::UnplainCharacter> character =
            platform::FirstUnplainCharacter(target)) {
        return NotPlain(target, *character, {});
    }
    std::string temp;
    if (GetTempFolder(temp) == 0) {
        if (const std::optional<platform::UnplainCharacter> character =
                platform::FirstUnplainCharacter(temp)) {
            return NotPlain(target, *character, temp);
        }
    }
    if (size > kMaxConfigBytes) {
        return Failure(StoreResult::TooLarge, target);
    }
    if (!platform::HasRoomForUsers(FolderPart(target), size)) {
        return Failure(StoreResult::FolderTakesNoFile, target, platform::NoRoomError());
    }
    return {};
}

// Creates and removes a file of our own in the folder of `target`: 0 when that worked, else why
// not. Where the scratch name is taken, the probe's file is named as a save's own new file, so that
// one left by a killed save is swept like those, here or by the next save, and none piles up.
ErrorCode ProbeFolder(const std::string& target) {
    ExclusiveFile scratch;
    std::string scratch_path;
    platform::RemoveStalePartialFiles(target);
    if (const ErrorCode error =
            CreateOwnFile(FolderPart(target) + kScratchName, platform::PartialFilePrefix(target),
                          FileAccess::ReadWrite, scratch, scratch_path)) {
        return error;
    }
    const ErrorCode error = scratch.Close();
    platform::RemoveFile(scratch_path);
    return error;
}

// Reads the file `path` names, through the hold if there is one: its bytes and which file it
// is, or why it could not.
StoreOutcome ReadConfigFile(const std::string& path, ConfigHold* hold, ConfigSnapshot& snapshot) {
    ExclusiveFile opened;
    ExclusiveFile* file = HeldFile(hold);
    if (file == nullptr) {
        if (const ErrorCode error =
                ExclusiveFile::Open(path, FileAccess::Read, FileCreation::OpenExisting, opened)) {
            return Failure(StoreResult::CannotOpen, path, error);
        }
        file = &opened;
    }
    std::uint64_t size = 0;
    ErrorCode error = file->Size(size);
    if (error == 0 && size > kMaxConfigBytes) {
        return Failure(StoreResult::TooLarge, path);
    }
    if (error == 0) {
        error = file->Rewind();
    }
    if (error == 0) {
        error = file->ReadAll(snapshot.bytes);
    }
    if (error == 0) {
        error = file->Identify(snapshot.file);
    }
    return error == 0 ? StoreOutcome() : Failure(StoreResult::CannotRead, path, error);
}

// A file that cannot be read now may have been changed: only a read tells it was not.
bool ChangedFrom(const std::string& path, ConfigHold* hold, const ConfigSnapshot& snapshot) {
    ConfigSnapshot now;
    return !ReadConfigFile(path, hold, now).Succeeded() || now.file != snapshot.file ||
           now.bytes != snapshot.bytes;
}

// What the save is to replace: what the caller read, or else the file as it is now.
StoreOutcome ExpectedFile(const std::string& path, ConfigHold* hold, const ConfigSnapshot* expected,
                          ConfigSnapshot& snapshot) {
    if (expected != nullptr) {
        snapshot = *expected;
        return {};
    }
    return ReadConfigFile(path, hold, snapshot);
}

}  // namespace

ConfigHold::ConfigHold(const std::string& path, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // A user who may not write the folder takes no lock; the administrator's helper takes it.
    if (const ErrorCode error = platform::WriterLock::Take(path, patience, lock_);
        platform::IsInUseError(error)) {
        return;
    }
    for (;;) {
        write_error_ = 0;
        ErrorCode error =
            ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::OpenExisting, file_);
        if (error != 0 && !platform::IsInUseError(error)) {
            // A file that only the administrator may write is held for reading.
            write_error_ = error;
            error = ExclusiveFile::Open(path, FileAccess::Read, FileCreation::OpenExisting, file_);
        }
        // A file held by another step until it replaced it is no longer the file of that name.
        if (error == 0 && file_.IsNamedBy(path)) {
            break;
        }
        file_.Close();
        if ((error != 0 && !platform::IsInUseError(error)) ||
            std::chrono::steady_clock::now() >= deadline) {
            // Holding nothing, it keeps no other save waiting, the administrator's helper
            // among them.
            lock_.Release();
            return;
        }
        std::this_thread::sleep_for(kHoldRetry);
    }
}

ConfigHold::~ConfigHold() { Release(); }

void ConfigHold::Release() {
    file_.Close();
    lock_.Release();
}

// A file that is gone is left to the save, which says so.
bool ConfigChangedSinceAt(const std::string& path, const ConfigSnapshot& snapshot,
                          ConfigHold* hold) {
    return ConfigFileExists(path) && ChangedFrom(path, hold, snapshot);
}

bool SnapshotConfigAt(const std::string& path, ConfigSnapshot& snapshot, ConfigHold* hold) {
    return ReadConfigFile(path, hold, snapshot).Succeeded();
}

StoreOutcome ReadConfigFileAt(const std::string& path, LineList& lines,
                              std::optional<std::size_t>& cut_line, ConfigSnapshot& snapshot,
                              platform::CodePage code_page, ConfigHold* hold) {
    if (!ConfigFileExists(path)) {
        return Failure(StoreResult::Missing, path);
    }
    try {
        ConfigSnapshot read;
        if (StoreOutcome outcome = ReadConfigFile(path, hold, read); !outcome.Succeeded()) {
            return outcome;
        }
        LineList decoded = DecodeConfigLines(read.bytes, cut_line, code_page);
        // Only a whole read changes the list; running out of memory leaves it as it was.
        lines = std::move(decoded);
        snapshot = std::move(read);
    } catch (const std::bad_alloc&) {
        return Failure(StoreResult::CannotRead, path, platform::OutOfMemoryError());
    }
    return {};
}

StoreOutcome WriteConfigFileAt(const std::string& path, const LineList& lines,
                               platform::CodePage code_page, const ConfigSnapshot* expected,
                               ConfigHold* hold, std::optional<RightsSave>& rights_save) {
    if (!ConfigFileExists(path)) {
        return Failure(StoreResult::Missing, path);
    }
    ConfigSnapshot replaced;
    if (StoreOutcome outcome = ExpectedFile(path, hold, expected, replaced); !outcome.Succeeded()) {
        return outcome;
    }
    platform::Bytes bytes = EncodeConfigLines(lines, code_page);
    // Replacing a link would cut it: the file it leads to is the one replaced, and its folder is
    // the one that must take the new file.
    const std::string target = platform::ResolveLinks(path);
    const ErrorCode probe_error = ProbeFolder(target);
    // A file of another user's keeps its owner only when the administrator's move puts the new
    // one in place; writing into the file instead would keep the owner but could leave it torn.
    if (probe_error == 0 && platform::CanKeepOwner(target)) {
        return WriteDirectly(path, hold, target, bytes, replaced);
    }
    if (StoreOutcome outcome = WhetherRightsCanHelp(target, probe_error, bytes.size());
        !outcome.Succeeded()) {
        return outcome;
    }
    return StopForRights(path, hold, target, std::move(bytes), replaced, rights_save);
}

bool ConfigFileExists(const std::string& path) {
    return platform::FolderExists(FolderPart(path)) && platform::FileExists(path);
}

bool CanWriteConfigFolder(const std::string& path) {
    return ProbeFolder(platform::ResolveLinks(path)) == 0;
}

platform::ErrorCode GetTempFolder(std::string& folder) {
    return platform::PrivateTempFolder(folder);
}

platform::MoveOutcome ShellMoveFile(const platform::FileMover& move, const std::string& source,
                                    const std::string& destination,
                                    const platform::ReplacedFile& expected) {
    if (!ConfigFileExists(source)) {
        return platform::MoveResult::NotMoved;
    }
    platform::MoveOutcome moved = move(source, destination, expected);
    if (moved == platform::MoveResult::Moved && ConfigFileExists(source)) {
        moved.result = platform::MoveResult::NotMoved;
    }
    return moved;
}

std::string TrimErrorText(std::string text) {
    // The full stops of the East Asian systems' own words: the ideographic and the fullwidth.
    constexpr std::string_view kWideFullStops[] = {"\xE3\x80\x82", "\xEF\xBC\x8E"};
    for (;;) {
        if (!text.empty() &&
            (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) {
            text.pop_back();
            continue;
        }
        const auto wide_stop = std::ranges::find_if(
            kWideFullStops, [&text](std::string_view stop) { return text.ends_with(stop); });
        if (wide_stop == std::end(kWideFullStops)) {
            return text;
        }
        text.resize(text.size() - wide_stop->size());
    }
}

}  // namespace config
