// The store's core, one row for each outcome of a read or a write: the file and its folder made as
// a player may find them, read or written as the player, and the file left as it was by all but a
// successful write.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/codec.h"
#include "config/store.h"
#include "platform/code_page.h"
#include "support/fake_mover.h"
#include "support/file_contents.h"
#include "support/memory_limit.h"
#include "support/mounts.h"
#include "support/needs_root.h"
#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using config::LineList;
using config::StoreResult;
using test_support::FakeMover;
using test_support::ReadFile;
using test_support::WriteFile;

// Long enough that a file-size limit of a few kilobytes stops its write halfway.
LineList ManyLines() {
    LineList lines{u"[Kelvra]", u"version=3", u"lang=en"};
    for (int i = 0; i < 2000; ++i) {
        lines.push_back(u"key" + std::u16string(20, u'v'));
    }
    return lines;
}

enum class Operation { Read, Write };

// Where a row's file lies; `folder` is the test's own, and the player's to write in.
struct Place {
    std::string folder;
    std::string path;
    // A file system of the row's own, mounted for the row (as root).
    std::unique_ptr<test_support::Tmpfs> mount;
    // The file as the editor holds it from its read to its write, for a row that holds it.
    std::optional<config::ConfigHold> hold;
    // The administrator's move, for a row whose save asks for it.
    platform::FileMover mover = platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly);
};

struct OutcomeCase {
    const char* name;
    Operation operation;
    StoreResult expected;
    // As root where the tests run as root: makes the file and its folder.
    std::function<void(Place&)> arrange;
    // As the player, just before the read or the write.
    std::function<void(Place&)> as_player = [](Place&) {};
    bool needs_root = false;
    // AddressSanitizer's allocator does not throw std::bad_alloc.
    bool runs_out_of_memory = false;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

// A config file of the player's own.
void StoredFile(const std::string& path, mode_t mode) {
    WriteFile(path, config::EncodeConfigLines({u"[Kelvra]", u"version=3", u"lang=en", u"old=1"},
                                              platform::CodePage::Windows1252()));
    chmod(path.c_str(), mode);
    if (geteuid() == 0) {
        chown(path.c_str(), test_support::kUnprivilegedUser, test_support::kUnprivilegedGroup);
    }
}

// A folder that only its owner, root in CI, may add files to, holding a config file the player
// may write.
std::string LockedFolderWith(const Place& place, const char* name) {
    const std::string locked = place.folder + "/locked";
    mkdir(locked.c_str(), 0755);
    StoredFile(locked + "/" + name, 0666);
    chmod(locked.c_str(), 0555);
    return locked + "/" + name;
}

// The player's temporary folder, where a save that needs the administrator's move writes first.
void UseTempFolder(const Place& place, mode_t mode) {
    const std::string temp = place.folder + "/runtime";
    mkdir(temp.c_str(), 0700);
    chmod(temp.c_str(), mode);
    setenv("XDG_RUNTIME_DIR", temp.c_str(), 1);
}

class StoreCore : public testing::TestWithParam<OutcomeCase> {};

TEST_P(StoreCore, EachOutcome) {
    const OutcomeCase& c = GetParam();
    if (c.needs_root) {
        SKIP_UNLESS_ROOT();
    }
#if defined(__SANITIZE_ADDRESS__)
    if (c.runs_out_of_memory) {
        GTEST_SKIP() << "AddressSanitizer's allocator does not throw std::bad_alloc";
    }
#endif
    test_support::ScratchFolder scratch;
    Place place{scratch.path(), scratch / "system.cfg", nullptr, std::nullopt,
                platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly)};
    c.arrange(place);
    const std::string outcome = test_support::RunUnprivileged([&] {
        c.as_player(place);
        const std::optional<platform::Bytes> before =
            c.operation == Operation::Write && access(place.path.c_str(), F_OK) == 0
                ? std::optional(ReadFile(place.path))
                : std::nullopt;
        const LineList lines = ManyLines();
        LineList read{u"left alone"};
        StoreResult result;
        if (c.operation == Operation::Read) {
            std::optional<std::size_t> cut_line;
            config::ConfigSnapshot snapshot;
            result = config::ReadConfigFileAt(place.path, read, cut_line, snapshot,
                                              platform::CodePage::Windows1252())
                         .result;
        } else {
            std::optional<config::RightsSave> rights_save;
            result =
                config::WriteConfigFileAt(place.path, lines, platform::CodePage::Windows1252(),
                                          nullptr, place.hold ? &*place.hold : nullptr, rights_save)
                    .result;
            if (result == StoreResult::NeedsRights) {
                result = config::WriteWithRights(*rights_save, place.mover).result;
            }
        }
        std::string text = std::to_string(static_cast<int>(result));
        if (c.operation == Operation::Read) {
            text += read == LineList{u"left alone"} ? " / list left alone" : " / list replaced";
        } else if (access(place.path.c_str(), F_OK) == 0 && !before.has_value()) {
            text += " / file made";
        } else if (before.has_value()) {
            const platform::Bytes now = ReadFile(place.path);
            text += now == *before ? " / file as it was"
                    : now == config::EncodeConfigLines(lines, platform::CodePage::Windows1252())
                        ? " / file holds the lines"
                        : " / file torn";
        }
        return text;
    });
    const bool done = c.expected == StoreResult::Done;
    const std::string effect = c.operation == Operation::Read
                                   ? (done ? " / list replaced" : " / list left alone")
                               : c.expected == StoreResult::Missing ? ""
                               : done                               ? " / file holds the lines"
                                                                    : " / file as it was";
    EXPECT_EQ(outcome, std::to_string(static_cast<int>(c.expected)) + effect);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreCore,
    testing::Values(
        OutcomeCase{"ReadDone", Operation::Read, StoreResult::Done,
                    [](Place& place) { StoredFile(place.path, 0644); }},
        OutcomeCase{"ReadMissing", Operation::Read, StoreResult::Missing, [](Place&) {}},
        OutcomeCase{"ReadTooLarge", Operation::Read, StoreResult::TooLarge,
                    [](Place& place) {
                        StoredFile(place.path, 0644);
                        truncate(place.path.c_str(),
                                 static_cast<off_t>(config::kMaxConfigBytes + 1));
                    }},
        OutcomeCase{"ReadCannotOpen", Operation::Read, StoreResult::CannotOpen,
                    [](Place& place) { StoredFile(place.path, 0); }},
        // The reader's memory runs out before the text is whole.
        OutcomeCase{"ReadCannotRead", Operation::Read, StoreResult::CannotRead,
                    [](Place& place) {
                        StoredFile(place.path, 0644);
                        truncate(place.path.c_str(), off_t{60} << 20);
                    },
                    [](Place&) { test_support::LeaveRoomForOnly(16u << 20); }, false, true},
        OutcomeCase{"WriteDone", Operation::Write, StoreResult::Done,
                    [](Place& place) { StoredFile(place.path, 0666); }},
        OutcomeCase{"WriteMissing", Operation::Write, StoreResult::Missing, [](Place&) {}},
        OutcomeCase{"WriteCannotOpen", Operation::Write, StoreResult::CannotOpen,
                    [](Place& place) { StoredFile(place.path, 0444); }},
        // The folder takes no file of the player's, and nor does the player's temporary folder.
        OutcomeCase{"WriteCannotCreate", Operation::Write, StoreResult::CannotCreate,
                    [](Place& place) { place.path = LockedFolderWith(place, "system.cfg"); },
                    [](Place& place) { UseTempFolder(place, 0500); }},
        // A file-size limit stops the new file a few kilobytes in.
        OutcomeCase{"WriteCannotWrite", Operation::Write, StoreResult::CannotWrite,
                    [](Place& place) { StoredFile(place.path, 0666); },
                    [](Place&) {
                        const rlimit limit{4096, 4096};
                        setrlimit(RLIMIT_FSIZE, &limit);
                    }},
        // Another program put a new file in its place while the editor held the one it read.
        OutcomeCase{"WriteChangedMeanwhile", Operation::Write, StoreResult::ChangedMeanwhile,
                    [](Place& place) {
                        StoredFile(place.path, 0666);
                        StoredFile(place.folder + "/new.cfg", 0666);
                    },
                    [](Place& place) {
                        place.hold.emplace(place.path);
                        rename((place.folder + "/new.cfg").c_str(), place.path.c_str());
                    }},
        // A folder whose name holds a right-to-left override, which would make the path in the
        // administrator's password prompt read as another: refused before anything is asked.
        OutcomeCase{"WritePathNotPlain", Operation::Write, StoreResult::PathNotPlain,
                    [](Place& place) {
                        const std::string game = place.folder + "/game\u202Egfc";
                        mkdir(game.c_str(), 0755);
                        place.path = game + "/system.cfg";
                        StoredFile(place.path, 0666);
                        chmod(game.c_str(), 0555);
                    },
                    [](Place& place) { UseTempFolder(place, 0700); }},
        // The root folder and the file take the file system's only two nodes.
        OutcomeCase{"WriteFolderTakesNoFile", Operation::Write, StoreResult::FolderTakesNoFile,
                    [](Place& place) {
                        const std::string user = std::to_string(test_support::kUnprivilegedUser);
                        place.mount = std::make_unique<test_support::Tmpfs>(
                            place.folder + "/full", "size=96k,nr_inodes=2,mode=0755,uid=" + user);
                        place.path = *place.mount / "system.cfg";
                        StoredFile(place.path, 0666);
                    },
                    [](Place&) {}, true},
        OutcomeCase{"WriteNotMovableWithRights", Operation::Write,
                    StoreResult::NotMovableWithRights,
                    [](Place& place) { place.path = LockedFolderWith(place, "settings.cfg"); }},
        OutcomeCase{"WriteMoveFailed", Operation::Write, StoreResult::MoveFailed,
                    [](Place& place) { place.path = LockedFolderWith(place, "system.cfg"); },
                    [](Place& place) {
                        UseTempFolder(place, 0700);
                        // The administrator's move, cancelled at the password prompt.
                        static std::optional<FakeMover> mover;
                        mover.emplace(FakeMover::Behaviour::Cancel);
                        place.mover = mover->Mover();
                    }}),
    [](const testing::TestParamInfo<OutcomeCase>& param_info) { return param_info.param.name; });

}  // namespace
