// The save through the temporary folder from end to end: the editor's side runs as an unprivileged
// user with its temporary folder on one tmpfs and the game's folder on another; the test's root
// stands in for pkexec (which cannot run here) and runs the save helper on the command line that
// the editor would hand to pkexec.
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "editor/config_file.h"
#include "editor/editor_commands.h"
#include "editor/editor_view.h"
#include "editor/messages.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "platform/posix/pkexec_move.h"
#include "platform/sha256.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/message_log.h"
#include "support/mounts.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using namespace test_support::expected;
using platform::Bytes;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::Tmpfs;
using test_support::WriteFile;

std::string ReadText(int fd) {
    std::string text;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\0') {
        text += c;
    }
    return text;
}

std::set<std::string> FolderContent(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Root's side of a socket: each request is the source and the destination of one move, answered
// with one byte, the helper's exit status. `before_helper` runs, if given, when a request has come
// and before the helper starts, as the password prompt's wait would.
class PasswordPromptLeftOut {
public:
    explicit PasswordPromptLeftOut(std::function<void()> before_helper = {})
        : before_helper_(std::move(before_helper)) {
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
        server_ = std::thread([this] { Serve(); });
    }
    ~PasswordPromptLeftOut() {
        shutdown(fds_[0], SHUT_RDWR);
        server_.join();
        close(fds_[0]);
        close(fds_[1]);
    }
    PasswordPromptLeftOut(const PasswordPromptLeftOut&) = delete;
    PasswordPromptLeftOut& operator=(const PasswordPromptLeftOut&) = delete;

    // For the unprivileged child: a mover that asks root's side.
    platform::FileMover Mover() const {
        const int fd = fds_[1];
        return [fd](const std::string& source, const std::string& destination,
                    const platform::ReplacedFile& expected) {
            const std::string request =
                source + '\0' + destination + '\0' + std::to_string(expected.file.volume) + '\0' +
                std::to_string(expected.file.index) + '\0' + expected.sha256 + '\0';
            if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
                return platform::MoveResult::NotMoved;
            }
            unsigned char status = platform::kHelperFailed;
            if (read(fd, &status, 1) != 1) {
                return platform::MoveResult::NotMoved;
            }
            return platform::MoveResultOfHelperStatus(status);
        };
    }

    const std::vector<std::string>& commands() const { return commands_; }

private:
    void Serve() {
        for (;;) {
            const std::string source = ReadText(fds_[0]);
            const std::string destination = ReadText(fds_[0]);
            if (source.empty()) {
                return;
            }
            platform::ReplacedFile expected;
            expected.file.volume = std::stoull(ReadText(fds_[0]));
            expected.file.index = std::stoull(ReadText(fds_[0]));
            expected.sha256 = ReadText(fds_[0]);
            std::vector<std::string> command = platform::PkexecMoveCommand(
                source, destination, expected, platform::RightsPrompt::DesktopOnly);
            std::string shown;
            for (const std::string& argument : command) {
                shown += (shown.empty() ? "" : " ") + argument;
            }
            commands_.push_back(shown);
            if (before_helper_) {
                before_helper_();
            }
            // pkexec runs the helper named by its first argument after its own options, with the
            // caller's number.
            command.erase(command.begin(), command.begin() + 2);
            command[0] = SYSEDITOR_SAVE_HELPER_BUILT;
            const unsigned char status =
                static_cast<unsigned char>(test_support::RunWithEnvironment(
                    command, {"PKEXEC_UID=" + std::to_string(test_support::kUnprivilegedUser)}));
            write(fds_[0], &status, 1);
        }
    }

    std::function<void()> before_helper_;
    int fds_[2] = {-1, -1};
    std::thread server_;
    std::vector<std::string> commands_;
};

config::LineList ManyLines(char16_t first = u'a') {
    config::LineList lines;
    for (int i = 0; i < 600; ++i) {
        lines.push_back(u"option_" + std::u16string(30, first + static_cast<char16_t>(i % 26)));
    }
    return lines;
}

// Saves `lines` into `path` as the unprivileged user would, with `temp` as the runtime folder:
// the result and the messages shown, separated by " | ".
std::string SaveAsPlayer(const std::string& path, const config::LineList& lines,
                         const std::string& temp, const platform::FileMover& mover) {
    return test_support::RunUnprivileged([&] {
        setenv("XDG_RUNTIME_DIR", temp.c_str(), 1);
        test_support::MessageLog log;
        std::string text = editor::WriteConfig(log.Sink(), test_support::kEnglish, mover, path,
                                               lines, platform::CodePage::Windows1252())
                               ? "true"
                               : "false";
        for (const std::string& message : log.messages()) {
            text += " | " + message;
        }
        return text;
    });
}

struct HelperRouteCase {
    const char* name;
    std::size_t filler;  // bytes taken on the game's file system beforehand
    std::vector<std::string> messages;
    bool replaced;
};

void PrintTo(const HelperRouteCase& c, std::ostream* out) { *out << c.name; }

class StoreThroughHelper : public testing::TestWithParam<HelperRouteCase> {};

TEST_P(StoreThroughHelper, ReplacesTheFileWholeOrNotAtAll) {
    const HelperRouteCase& c = GetParam();
    ScratchFolder scratch;
    const std::string user = std::to_string(test_support::kUnprivilegedUser);
    const Tmpfs temp(scratch / "runtime", "size=1m,mode=0700,uid=" + user + ",gid=" + user);
    const Tmpfs game(scratch / "game", "size=96k,mode=0755");
    // The player reaches the game's file through a link in a folder of their own, which they
    // could write to: the folder that counts is the game's.
    const std::string real = game / "system.cfg";
    const std::string path = scratch / "system.cfg";
    const Bytes old =
        config::EncodeConfigLines({u"old", u"content"}, platform::CodePage::Windows1252());
    WriteFile(real, old);
    ASSERT_EQ(chown(real.c_str(), 1234, 2345), 0);
    ASSERT_EQ(chmod(real.c_str(), 0664), 0);
    ASSERT_EQ(std::system(("setfacl -m u:4242:rw '" + real + "'").c_str()), 0);
    ASSERT_EQ(symlink(real.c_str(), path.c_str()), 0);
    if (c.filler > 0) {
        WriteFile(game / "filler", Bytes(c.filler, 'f'));
    }
    struct stat before {};
    stat(real.c_str(), &before);
    char acl_before[256];
    const ssize_t acl_size =
        getxattr(real.c_str(), "system.posix_acl_access", acl_before, sizeof acl_before);

    PasswordPromptLeftOut prompt;
    const config::LineList lines = ManyLines();
    const std::string outcome = SaveAsPlayer(path, lines, temp.path(), prompt.Mover());
    std::string expected = c.replaced ? "true" : "false";
    for (const std::string& message : c.messages) {
        expected += " | " + message;
    }
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(
        ReadFile(real),
        c.replaced ? config::EncodeConfigLines(lines, platform::CodePage::Windows1252()) : old);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    struct stat after {};
    stat(real.c_str(), &after);
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 2345u);
    EXPECT_EQ(after.st_mode, before.st_mode);
    char acl_after[256];
    ASSERT_EQ(getxattr(real.c_str(), "system.posix_acl_access", acl_after, sizeof acl_after),
              acl_size);
    EXPECT_EQ(std::string(acl_after, static_cast<std::size_t>(acl_size)),
              std::string(acl_before, static_cast<std::size_t>(acl_size)));
    // Whatever the outcome, the save's own folder and file are gone.
    EXPECT_EQ(FolderContent(temp.path()), std::set<std::string>{});
    // The prompt shows the real file's path, and the new file under the same name in a folder
    // of the save's own.
    ASSERT_EQ(prompt.commands().size(), 1u);
    const std::string command = prompt.commands()[0];
    const std::string start = "/usr/bin/pkexec --disable-internal-agent " +
                              platform::SaveHelperPath() + " " + temp.path() + "/syseditor-save-";
    EXPECT_EQ(command.substr(0, start.size()), start) << command;
    // And the file it replaces as the player read it: which file, and the digest of its bytes.
    EXPECT_TRUE(command.ends_with(
        "/system.cfg " + platform::ResolveLinks(real) + " " + std::to_string(before.st_dev) + ":" +
        std::to_string(before.st_ino) + ":" + platform::Sha256Hex(old.data(), old.size())))
        << command;
}

INSTANTIATE_TEST_SUITE_P(Store, StoreThroughHelper,
                         testing::Values(HelperRouteCase{"Saved", 0, {kNoDirectAccess}, true}),
                         [](const testing::TestParamInfo<HelperRouteCase>& param_info) {
                             return param_info.param.name;
                         });

// Where the administrator's rights cannot make the save succeed, the user is told why and no
// password is asked for; nothing is left in the temporary folder.
struct NoPromptCase {
    const char* name;
    const char* file_name;
    const char* game_options;
    bool game_is_the_players;
    bool read_only;
    std::string message;
    std::size_t filler = 0;  // bytes taken on the game's file system beforehand
    std::string subfolder;   // where the file lies in the game's folder, if not at its top
};

void PrintTo(const NoPromptCase& c, std::ostream* out) { *out << c.name; }

class StoreWithoutPrompt : public testing::TestWithParam<NoPromptCase> {};

TEST_P(StoreWithoutPrompt, SaysWhyAndAsksNothing) {
    const NoPromptCase& c = GetParam();
    ScratchFolder scratch;
    const std::string user = std::to_string(test_support::kUnprivilegedUser);
    const Tmpfs temp(scratch / "runtime", "size=1m,mode=0700,uid=" + user + ",gid=" + user);
    const Tmpfs game(scratch / "game", std::string(c.game_options) + ",mode=0755" +
                                           (c.game_is_the_players ? ",uid=" + user : ""));
    if (!c.subfolder.empty()) {
        ASSERT_EQ(mkdir((game / c.subfolder).c_str(), 0755), 0);
    }
    const std::string path =
        c.subfolder.empty() ? game / c.file_name : game / c.subfolder + "/" + c.file_name;
    const Bytes old =
        config::EncodeConfigLines({u"old", u"content"}, platform::CodePage::Windows1252());
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    if (c.filler > 0) {
        WriteFile(game / "filler", Bytes(c.filler, 'f'));
    }
    if (c.read_only) {
        ASSERT_EQ(mount(nullptr, game.path().c_str(), nullptr,
                        MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr),
                  0);
    }
    PasswordPromptLeftOut prompt;
    const std::string outcome = SaveAsPlayer(path, ManyLines(), temp.path(), prompt.Mover());
    EXPECT_EQ(outcome, "false | \"" + platform::ResolveLinks(path) + c.message);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(prompt.commands().empty());
    EXPECT_EQ(FolderContent(temp.path()), std::set<std::string>{});
}

// A program without the administrator's move, as the portable download is, says in one message
// which folder needs the rights and how to get them, before anything is asked or written.
TEST(StoreWithoutMover, NamesTheFolderAndHowToGetTheRights) {
    ScratchFolder scratch;
    const std::string user = std::to_string(test_support::kUnprivilegedUser);
    const Tmpfs temp(scratch / "runtime", "size=1m,mode=0700,uid=" + user + ",gid=" + user);
    const Tmpfs game(scratch / "game", "size=96k,mode=0755");
    const std::string path = game / "system.cfg";
    const Bytes old =
        config::EncodeConfigLines({u"old", u"content"}, platform::CodePage::Windows1252());
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    const std::string outcome = SaveAsPlayer(path, ManyLines(), temp.path(), platform::FileMover());
    const std::string file = platform::ResolveLinks(path);
    const std::string folder = std::filesystem::path(file).parent_path().string();
    EXPECT_TRUE(outcome.starts_with("false | \"" + file + "\" cannot be saved: its folder \"" +
                                    folder + "\" needs the administrator's rights"))
        << outcome;
    EXPECT_EQ(outcome.find(" | ", 8), std::string::npos) << "more than one message: " << outcome;
    EXPECT_NE(outcome.find("install the editor's Debian package"), std::string::npos);
    EXPECT_NE(outcome.find("sudo chown \"$USER\" \"" + folder + "\" \"" + file + "\""),
              std::string::npos);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderContent(temp.path()), std::set<std::string>{});
    EXPECT_EQ(FolderContent(game.path()), std::set<std::string>{"system.cfg"});
}

const std::string kNoNewFile = "\" cannot be saved: its folder takes no new file (";
const std::string kRightsNoHelp = "), and an administrator's rights would not change that.";

INSTANTIATE_TEST_SUITE_P(
    Store, StoreWithoutPrompt,
    testing::Values(
        NoPromptCase{"ReadOnly", "system.cfg", "size=96k", false, true,
                     kNoNewFile + "Read-only file system" + kRightsNoHelp, 0, ""},
        // The root folder and the file take the only two nodes; the player may write
        // the folder, or only the administrator may.
        NoPromptCase{"OutOfInodes", "system.cfg", "size=96k,nr_inodes=2", true, false,
                     kNoNewFile + "No space left on device" + kRightsNoHelp, 0, ""},
        NoPromptCase{"OutOfInodesInTheAdministratorsFolder", "system.cfg", "size=96k,nr_inodes=2",
                     false, false, kNoNewFile + "No space left on device" + kRightsNoHelp, 0, ""},
        NoPromptCase{"NotNamedSystemCfg", "settings.cfg", "size=96k", false, false,
                     "\" cannot be saved with an administrator's rights: only a file named "
                     "system.cfg can be.",
                     0, ""},
        // Room for the new file in the administrator's reserve only counts for nothing; on tmpfs
        // the room left is all users'.
        NoPromptCase{"NoRoomLeft", "system.cfg", "size=96k", false, false,
                     kNoNewFile + "No space left on device" + kRightsNoHelp, 80 * 1024, ""},
        // The path the administrator would read holds a character that would hide part of it.
        NoPromptCase{"RightToLeftOverrideInThePath", "system.cfg", "size=96k", false, false,
                     "\" cannot be saved with an administrator's rights: its path holds U+202E, "
                     "which the password prompt would not show as it is; nothing was written.",
                     0, "saves\u202Eevas"}),
    [](const testing::TestParamInfo<NoPromptCase>& param_info) { return param_info.param.name; });

// Two players save two games at the same moment, each through the temporary folder: each game's
// file holds its own lines. Both saves have written their new files before either helper runs.
TEST(StoreThroughHelperTwice, EachSaveWritesItsOwnFile) {
    ScratchFolder scratch;
    const std::string user = std::to_string(test_support::kUnprivilegedUser);
    const Tmpfs temp(scratch / "runtime", "size=4m,mode=0700,uid=" + user + ",gid=" + user);
    const Tmpfs game(scratch / "game", "size=1m,mode=0755");
    const std::string first = game / "first";
    const std::string second = game / "second";
    for (const std::string& folder : {first, second}) {
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        WriteFile(folder + "/system.cfg",
                  config::EncodeConfigLines({u"old"}, platform::CodePage::Windows1252()));
    }
    // Each helper waits for the other save to reach its prompt, or a while at most.
    std::mutex mutex;
    std::condition_variable arrived;
    int waiting = 0;
    const auto wait_for_both = [&] {
        std::unique_lock lock(mutex);
        ++waiting;
        arrived.notify_all();
        arrived.wait_for(lock, std::chrono::seconds(20), [&] { return waiting == 2; });
    };
    PasswordPromptLeftOut first_prompt(wait_for_both);
    PasswordPromptLeftOut second_prompt(wait_for_both);
    const config::LineList first_lines = ManyLines(u'a');
    const config::LineList second_lines = ManyLines(u'A');
    std::string first_outcome;
    std::string second_outcome;
    std::thread first_save([&] {
        first_outcome =
            SaveAsPlayer(first + "/system.cfg", first_lines, temp.path(), first_prompt.Mover());
    });
    std::thread second_save([&] {
        second_outcome =
            SaveAsPlayer(second + "/system.cfg", second_lines, temp.path(), second_prompt.Mover());
    });
    first_save.join();
    second_save.join();
    EXPECT_EQ(first_outcome, "true | " + kNoDirectAccess);
    EXPECT_EQ(second_outcome, "true | " + kNoDirectAccess);
    EXPECT_EQ(ReadFile(first + "/system.cfg"),
              config::EncodeConfigLines(first_lines, platform::CodePage::Windows1252()));
    EXPECT_EQ(ReadFile(second + "/system.cfg"),
              config::EncodeConfigLines(second_lines, platform::CodePage::Windows1252()));
    EXPECT_EQ(FolderContent(temp.path()), std::set<std::string>{});
}

// Another user's file that the player may write, in a folder the player may write: a new file of
// the player's could not take its owner, so the save goes through the administrator's move, which
// keeps owner and group. So does a file of the player's in a group the player is not in.
TEST(StoreThroughHelperForOwner, AFileOfAnotherOwnerOrGroupKeepsThem) {
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
    } cases[] = {
        {"another user's", 4242, 4343},
        {"another group's", test_support::kUnprivilegedUser, 4343},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string user = std::to_string(test_support::kUnprivilegedUser);
        const Tmpfs temp(scratch / "runtime", "size=1m,mode=0700,uid=" + user + ",gid=" + user);
        const Tmpfs game(scratch / "game", "size=96k,mode=0755,uid=" + user + ",gid=" + user);
        const std::string path = game / "system.cfg";
        WriteFile(path, config::EncodeConfigLines({u"old"}, platform::CodePage::Windows1252()));
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        PasswordPromptLeftOut prompt;
        const config::LineList lines = ManyLines();
        EXPECT_EQ(SaveAsPlayer(path, lines, temp.path(), prompt.Mover()),
                  "true | " + kNoDirectAccess);
        EXPECT_EQ(ReadFile(path),
                  config::EncodeConfigLines(lines, platform::CodePage::Windows1252()));
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        EXPECT_EQ(prompt.commands().size(), 1u);
        EXPECT_EQ(FolderContent(game.path()), std::set<std::string>{"system.cfg"});
    }
}

// A window without widgets for the editor's Save: its text, and answers to its questions.
class AnsweringView : public editor::EditorView {
public:
    explicit AnsweringView(bool answer) : answer_(answer) {}
    std::optional<std::string> ChooseFile(const std::string&) override { return std::nullopt; }
    void ShowMessage(const std::string& message) override { log->Show(message); }
    void ShowError(const std::string& message) override { shown.push_back("error: " + message); }
    config::LineList TextLines() const override { return text; }
    void ShowLines(const config::LineList& lines) override { text = lines; }
    void SetSaveEnabled(bool) override {}
    bool AskYesNo(const std::string& question) override {
        shown.push_back("asked: " + question);
        return answer_;
    }

    config::LineList text;
    std::vector<std::string> shown;
    test_support::MessageLog* log = nullptr;

private:
    bool answer_;
};

// The editor's Save through the helper while another program changes the file as the password
// prompt waits: the helper keeps that change, and the player is asked the question of a change
// since Load. No keeps the other program's file; Yes saves anew, with a new prompt.
TEST(StoreThroughHelper, AChangeWhileThePromptWaitsIsAskedAbout) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "Yes" : "No");
        ScratchFolder scratch;
        const std::string user = std::to_string(test_support::kUnprivilegedUser);
        const Tmpfs temp(scratch / "runtime", "size=1m,mode=0700,uid=" + user + ",gid=" + user);
        const Tmpfs game(scratch / "game", "size=96k,mode=0755");
        const std::string path = game / "system.cfg";
        WriteFile(path, config::EncodeConfigLines({u"old"}, platform::CodePage::Windows1252()));
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        const Bytes theirs = config::EncodeConfigLines({u"another", u"program's"},
                                                       platform::CodePage::Windows1252());
        bool changed = false;
        PasswordPromptLeftOut prompt([&] {
            if (!changed) {
                WriteFile(path, theirs);
                changed = true;
            }
        });
        const std::string outcome = test_support::RunUnprivileged([&] {
            setenv("XDG_RUNTIME_DIR", temp.path().c_str(), 1);
            test_support::MessageLog log;
            AnsweringView view(overwrite);
            view.log = &log;
            editor::EditorCommands commands(view, test_support::kEnglish,
                                            platform::CodePage::Windows1252(), prompt.Mover());
            commands.LoadFile(path);
            view.text = {u"the", u"player's"};
            commands.Save();
            std::string text;
            for (const std::string& message : view.shown) {
                text += message + " | ";
            }
            for (const std::string& message : log.messages()) {
                text += message + " | ";
            }
            return text;
        });
        const std::string asked =
            "asked: " + editor::messages::ChangedSinceLoadQuestion(test_support::kEnglish, path);
        EXPECT_EQ(outcome, asked + " | " + kNoDirectAccess + " | " +
                               (overwrite ? kNoDirectAccess + " | File saved. | " : ""));
        EXPECT_EQ(ReadFile(path), overwrite
                                      ? config::EncodeConfigLines({u"the", u"player's"},
                                                                  platform::CodePage::Windows1252())
                                      : theirs);
        EXPECT_EQ(prompt.commands().size(), overwrite ? 2u : 1u);
    }
}

}  // namespace
