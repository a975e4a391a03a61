#include "config/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/codec.h"
#include "config/store_text.h"
#include "editor/config_file.h"
#include "editor/messages.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "support/bytes.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/fake_mover.h"
#include "support/file_metadata.h"
#include "support/memory_limit.h"
#include "support/message_log.h"
#include "support/mounts.h"
#include "support/needs_root.h"
#include "support/read_error.h"
#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using test_support::FileFlags;
using test_support::Metadata;
using namespace test_support::expected;

using config::LineList;
using platform::Bytes;
using test_support::FakeMover;
using test_support::MessageLog;
using test_support::ReadFile;
using test_support::RunUnprivileged;
using test_support::ScratchFolder;
using test_support::WriteFile;

const LineList kLines{u"[Kelvra]", u"version=3", u"lang=en", u"width=1920", u"height=1080"};

std::string Expected(bool result, const std::vector<std::string>& messages) {
    std::string text = result ? "true" : "false";
    for (const std::string& message : messages) {
        text += " | " + message;
    }
    return text;
}

std::string Outcome(bool result, const MessageLog& log) { return Expected(result, log.messages()); }

std::set<std::string> FolderContent(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class Store : public testing::Test {
protected:
    ScratchFolder folder_;
    const std::string config_path_ = folder_ / "system.cfg";
    // The file the editor's calls read and write.
    std::string edited_path_ = config_path_;
    const std::string temp_folder_ = folder_ / "runtime";
    MessageLog log_;
};

// Inside an unprivileged child: the temporary folder is one of the test's own.
void UseTempFolder(const std::string& folder) {
    mkdir(folder.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

TEST_F(Store, ReadReplacesTheListWithTheFileLines) {
    WriteFile(config_path_, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    LineList lines{u"left over"};
    EXPECT_TRUE(editor::ReadConfig(log_.Sink(), test_support::kEnglish, edited_path_, lines,
                                   platform::CodePage::Windows1252()));
    EXPECT_EQ(lines, kLines);
    EXPECT_TRUE(log_.messages().empty());
}

// A real config file holds a few kilobytes: a file far larger is refused before anything of it is
// read, so that its size cannot fill the memory.
TEST_F(Store, ReadRefusesAFileFarLargerThanAConfigFile) {
    WriteFile(config_path_, {});
    ASSERT_EQ(truncate(config_path_.c_str(), off_t{4} << 30), 0);
    LineList lines{u"left over"};
    EXPECT_EQ(test_support::ReadConfigError(log_.Sink(), edited_path_, lines),
              "Cannot read file \"" + config_path_ +
                  "\". It holds more than 64 MiB, far more than any system.cfg, and is not read");
    EXPECT_EQ(lines, LineList{u"left over"});
}

TEST_F(Store, ReadOfAMissingFileOrFolderLeavesTheListAlone) {
    for (const std::string& path :
         {folder_ / "missing.cfg", folder_ / "missing/system.cfg", std::string("system.cfg")}) {
        MessageLog log;
        edited_path_ = path;
        LineList lines{u"kept"};
        EXPECT_EQ(Outcome(editor::ReadConfig(log.Sink(), test_support::kEnglish, edited_path_,
                                             lines, platform::CodePage::Windows1252())
                              .read,
                          log),
                  Expected(false, {kNotFoundOnLoad}))
            << path;
        EXPECT_EQ(lines, LineList{u"kept"});
    }
}

// Another program, or another account that may only read the file, holds it open and locked in
// every way a reader can, for as long as it likes: Load, the look for a change since Load and the
// save all go on, and a change made since Load is seen, never taken for none.
// A hold that cannot open the file holds nothing, the writers' lock included, so that it keeps no
// other save waiting: the administrator's helper, which takes that lock, among them.
TEST_F(Store, AHoldThatCannotOpenTheFileKeepsNobodyWaiting) {
    ASSERT_EQ(mkdir(config_path_.c_str(), 0755), 0);
    const config::ConfigHold hold(config_path_, std::chrono::milliseconds(0));
    EXPECT_FALSE(hold.IsHeld());
    platform::WriterLock other;
    EXPECT_EQ(platform::WriterLock::Take(config_path_, std::chrono::milliseconds(0), other), 0);
}

TEST_F(Store, AReaderHoldingTheFileStopsNeitherLoadNorSave) {
    SKIP_UNLESS_ROOT();
    const std::string path = config_path_;
    for (const bool other_account : {false, true}) {
        SCOPED_TRACE(other_account ? "another account" : "another program");
        WriteFile(path, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
        chmod(path.c_str(), 0644);
        edited_path_ = path;
        LineList lines;
        config::ConfigSnapshot loaded;
        std::optional<std::size_t> cut_line;
        ASSERT_TRUE(editor::ReadConfig(log_.Sink(), test_support::kEnglish, edited_path_, lines,
                                       cut_line, loaded, platform::CodePage::Windows1252()));
        WriteFile(path, config::EncodeConfigLines({u"changed", u"since", u"load"},
                                                  platform::CodePage::Windows1252()));

        int held[2];
        int done[2];
        ASSERT_EQ(pipe(held), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            if (other_account) {
                static_cast<void>(!setgid(test_support::kUnprivilegedGroup));
                static_cast<void>(!setuid(test_support::kUnprivilegedUser));
            }
            const int fd = open(path.c_str(), O_RDONLY);
            struct flock whole {};
            whole.l_type = F_RDLCK;
            const bool locked =
                fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && fcntl(fd, F_SETLK, &whole) == 0;
            static_cast<void>(!write(held[1], locked ? "y" : "n", 1));
            char byte = 0;
            static_cast<void>(!read(done[0], &byte, 1));
            _exit(0);
        }
        char answer = 0;
        ASSERT_EQ(read(held[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        {
            config::ConfigHold hold(edited_path_);
            EXPECT_TRUE(config::ConfigChangedSinceAt(edited_path_, loaded, &hold));
        }
        LineList now;
        EXPECT_TRUE(editor::ReadConfig(log_.Sink(), test_support::kEnglish, edited_path_, now,
                                       platform::CodePage::Windows1252()));
        EXPECT_EQ(now, (LineList{u"changed", u"since", u"load"}));
        EXPECT_TRUE(
            editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                                platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                                edited_path_, kLines, platform::CodePage::Windows1252()));
        EXPECT_EQ(ReadFile(path),
                  config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
        ASSERT_EQ(write(done[1], "d", 1), 1);
        waitpid(holder, nullptr, 0);
        for (const int fd : {held[0], held[1], done[0], done[1]}) {
            close(fd);
        }
    }
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(Store, ReadOfAFileWithoutReadRightsRaisesTheOpenError) {
    const std::string path = config_path_;
    EXPECT_EQ(RunUnprivileged([&] {
                  WriteFile(path, {});
                  chmod(path.c_str(), 0200);
                  edited_path_ = path;
                  LineList lines;
                  return test_support::ReadConfigError(log_.Sink(), edited_path_, lines);
              }),
              "Cannot open file \"" + path + "\". Permission denied");
}

// Memory running out at any stage of reading ends the Load with the read error, never with a
// bare std::bad_alloc. AddressSanitizer's allocator ends the program instead of throwing, so this
// holds for the ordinary builds only.
TEST_F(Store, ReadWithoutEnoughMemoryRaisesTheReadError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator does not throw std::bad_alloc";
#endif
    const std::string path = config_path_;
    constexpr std::size_t kSize = 64u << 20;
    WriteFile(path, Bytes(kSize, 'x'));
    // Room for none of it, and room for the bytes but not the text.
    for (const std::size_t room : {kSize / 4, kSize + kSize / 2}) {
        EXPECT_EQ(RunUnprivileged([&] {
                      edited_path_ = path;
                      test_support::LeaveRoomForOnly(room);
                      LineList lines{u"kept"};
                      const std::string error =
                          test_support::ReadConfigError(log_.Sink(), edited_path_, lines);
                      return error + (lines == LineList{u"kept"} ? " / kept" : " / changed");
                  }),
                  "Cannot read file \"" + path + "\". Cannot allocate memory / kept")
            << room;
    }
}

TEST_F(Store, ReadGivesWhereANulCutTheText) {
    WriteFile(config_path_, config::FlipConfigBytes(test_support::Concat(
                                {test_support::Bytes("a\r\nb\r\nc\r\nd"), test_support::Bytes({0}),
                                 test_support::Bytes("lost\r\n")})));
    LineList lines;
    std::optional<std::size_t> cut_line;
    EXPECT_TRUE(editor::ReadConfig(log_.Sink(), test_support::kEnglish, edited_path_, lines,
                                   cut_line, platform::CodePage::Windows1252()));
    EXPECT_EQ(lines, (LineList{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(cut_line, 4u);
}

TEST_F(Store, SaveOfAMissingFileOrFolderWritesNothing) {
    for (const std::string& path : {folder_ / "missing.cfg", folder_ / "missing/system.cfg"}) {
        MessageLog log;
        FakeMover mover(FakeMover::Behaviour::Move);
        edited_path_ = path;
        EXPECT_EQ(
            Outcome(editor::WriteConfig(log.Sink(), test_support::kEnglish, mover.Mover(),
                                        edited_path_, kLines, platform::CodePage::Windows1252()),
                    log),
            Expected(false, {kNotFoundOnSave}));
        EXPECT_EQ(FolderContent(folder_.path()), std::set<std::string>{}) << path;
        EXPECT_EQ(mover.Calls(), "");
    }
}

TEST_F(Store, DirectSaveLeavesExactlyTheEncodedBytes) {
    const Bytes long_file(10000, 'x');
    const struct {
        const char* name;
        LineList lines;
    } cases[] = {{"longer", kLines}, {"shorter", {u"a"}}, {"empty", {}}};
    for (const auto& c : cases) {
        WriteFile(config_path_, long_file);
        MessageLog log;
        EXPECT_EQ(Outcome(editor::WriteConfig(
                              log.Sink(), test_support::kEnglish,
                              platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                              edited_path_, c.lines, platform::CodePage::Windows1252()),
                          log),
                  Expected(true, {}))
            << c.name;
        EXPECT_EQ(ReadFile(config_path_),
                  config::EncodeConfigLines(c.lines, platform::CodePage::Windows1252()))
            << c.name;
    }
    EXPECT_TRUE(ReadFile(config_path_).empty());
}

TEST_F(Store, DirectSaveKeepsPermissionsAndLinks) {
    const std::string real = folder_ / "real.cfg";
    WriteFile(real, test_support::Bytes("old\r\n"));
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), config_path_.c_str()), 0);

    EXPECT_TRUE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));

    struct stat info {};
    ASSERT_EQ(lstat(config_path_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(real), config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
}

void RunShell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

TEST_F(Store, DirectSaveKeepsOwnerGroupAclAndAttributes) {
    SKIP_UNLESS_ROOT();
    // The folder hands a default ACL to new files; the config file has an ACL of its own.
    RunShell("setfacl -d -m u:4343:rwx '" + folder_.path() + "'");
    const std::string with_acl = folder_ / "with-acl.cfg";
    const std::string without_acl = folder_ / "without-acl.cfg";
    for (const std::string& path : {with_acl, without_acl}) {
        WriteFile(path, test_support::Bytes("old\r\n"));
        ASSERT_EQ(chown(path.c_str(), 1234, 2345), 0);
        RunShell("setfacl -b '" + path + "'");
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        RunShell("setfattr -n user.origin -v game '" + path + "'");
    }
    RunShell("setfacl -m u:4242:rw,g:4343:r,m::rw '" + with_acl + "'");
    for (const std::string& path : {with_acl, without_acl}) {
        const std::string before = Metadata(path);
        edited_path_ = path;
        EXPECT_TRUE(
            editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                                platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                                edited_path_, kLines, platform::CodePage::Windows1252()))
            << path;
        EXPECT_EQ(ReadFile(path),
                  config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()))
            << path;
        EXPECT_EQ(Metadata(path), before) << path;
    }
}

// A group the user is no member of, or another user's file: a new file of the user's could not
// take it on, so the save goes through the administrator's move, which keeps owner and group.
TEST_F(Store, SaveWhereTheOwnerCannotBeGivenOnGoesThroughTheAdministratorsMove) {
    SKIP_UNLESS_ROOT();
    const std::string path = config_path_;
    const std::string temp = temp_folder_;
    for (const auto& [owner, group] :
         {std::pair<uid_t, gid_t>{test_support::kUnprivilegedUser, 2345},
          std::pair<uid_t, gid_t>{4242, 4343}}) {
        WriteFile(path, test_support::Bytes("old\r\n"));
        ASSERT_EQ(chown(path.c_str(), owner, group), 0);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        const std::string before = Metadata(path);
        EXPECT_EQ(RunUnprivileged([&] {
                      UseTempFolder(temp);
                      edited_path_ = path;
                      MessageLog log;
                      FakeMover mover(FakeMover::Behaviour::Move);
                      const bool saved = editor::WriteConfig(log.Sink(), test_support::kEnglish,
                                                             mover.Mover(), edited_path_, kLines,
                                                             platform::CodePage::Windows1252());
                      return Outcome(saved, log) + " / " + std::to_string(!mover.Calls().empty());
                  }),
                  Expected(true, {kNoDirectAccess}) + " / 1");
        EXPECT_EQ(ReadFile(path),
                  config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
        EXPECT_EQ(Metadata(path), before);
    }
}

// The file flags that chattr sets stay with the file, but for immutable and append-only, with
// which no file can be replaced.
TEST_F(Store, DirectSaveKeepsTheFileFlags) {
    SKIP_UNLESS_ROOT();
    const test_support::Ext4Image disk(folder_ / "disk.img", folder_ / "disk");
    edited_path_ = disk / "system.cfg";
    WriteFile(edited_path_, test_support::Bytes("old\r\n"));
    ASSERT_EQ(std::system(("chattr +s +d +A '" + edited_path_ + "'").c_str()), 0);
    const int before = FileFlags(edited_path_);
    ASSERT_EQ(before & (FS_SECRM_FL | FS_NODUMP_FL | FS_NOATIME_FL),
              FS_SECRM_FL | FS_NODUMP_FL | FS_NOATIME_FL);
    EXPECT_TRUE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));
    EXPECT_EQ(ReadFile(edited_path_),
              config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    EXPECT_EQ(FileFlags(edited_path_), before);
}

// A save killed halfway leaves its new file beside the config file; the next save removes it,
// and only it: not a file that merely looks alike, nor the file of a save still running.
TEST_F(Store, DirectSaveSweepsOnlyStaleFilesOfKilledSaves) {
    WriteFile(config_path_, {});
    const std::string prefix = folder_ / ".system.cfg.saving-";
    WriteFile(prefix + "4321", Bytes(1000, 'x'));
    WriteFile(prefix + "4321-7", Bytes(1000, 'x'));
    WriteFile(folder_ / "system.cfg.saving-1", Bytes(1, 'x'));
    WriteFile(folder_ / ".other.cfg.saving-1", Bytes(1, 'x'));
    WriteFile(prefix + "notes", Bytes(1, 'x'));
    WriteFile(prefix + "1-2-3", Bytes(1, 'x'));
    WriteFile(prefix + "55", Bytes(1, 'x'));
    const int held = open((prefix + "55").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_EQ(symlink(config_path_.c_str(), (prefix + "56").c_str()), 0);

    EXPECT_TRUE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));
    close(held);
    EXPECT_EQ(FolderContent(folder_.path()),
              (std::set<std::string>{"system.cfg", "system.cfg.saving-1", ".other.cfg.saving-1",
                                     ".system.cfg.saving-notes", ".system.cfg.saving-1-2-3",
                                     ".system.cfg.saving-55", ".system.cfg.saving-56"}));
    EXPECT_EQ(ReadFile(config_path_),
              config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
}

std::size_t PartialFiles(const std::string& folder) {
    const std::set<std::string> names = FolderContent(folder);
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const auto& name) {
        return name.rfind(".system.cfg.saving-", 0) == 0;
    }));
}

// Saves killed at random moments leave at most the one new file of the last, and the next save
// none. A kill within the folder probe may leave its empty scratch file, which no later save can
// tell from someone else's and so leaves alone; once one is there, the next probes' files take
// the name of a save's new file and go as those do.
TEST_F(Store, KilledSavesDoNotPileUpFiles) {
    SKIP_UNLESS_ROOT();
    LineList big;
    for (int i = 0; i < 20000; ++i) {
        big.push_back(u"key_" + std::u16string(40, u'v'));
    }
    const Bytes old = config::EncodeConfigLines(kLines, platform::CodePage::Windows1252());
    WriteFile(config_path_, old);
    const Bytes expected = config::EncodeConfigLines(big, platform::CodePage::Windows1252());
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;) {
                editor::WriteConfig(
                    log_.Sink(), test_support::kEnglish,
                    platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                    edited_path_, big, platform::CodePage::Windows1252());
            }
        }
        usleep(static_cast<useconds_t>(2000 + 1500 * kill));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const Bytes now = ReadFile(config_path_);
        EXPECT_TRUE(now == old || now == expected) << kill;
        EXPECT_LE(PartialFiles(folder_.path()), 1u) << kill;
    }
    EXPECT_TRUE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));
    EXPECT_EQ(PartialFiles(folder_.path()), 0u);
    std::set<std::string> left = FolderContent(folder_.path());
    if (left.count("testdummyfile") != 0) {
        EXPECT_TRUE(ReadFile(folder_ / "testdummyfile").empty());
        left.erase("testdummyfile");
    }
    EXPECT_EQ(left, std::set<std::string>{"system.cfg"});
}

TEST_F(Store, SaveNeverTouchesSomeoneElsesScratchFileAndLeavesNothingBehind) {
    WriteFile(config_path_, {});
    WriteFile(folder_ / "testdummyfile", test_support::Bytes("not ours"));
    EXPECT_TRUE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));
    EXPECT_EQ(ReadFile(folder_ / "testdummyfile"), test_support::Bytes("not ours"));
    EXPECT_EQ(FolderContent(folder_.path()),
              (std::set<std::string>{"system.cfg", "testdummyfile"}));
}

TEST_F(Store, ScratchProbeTellsWritableFoldersFromReadOnlyOnes) {
    WriteFile(config_path_, {});
    EXPECT_TRUE(config::CanWriteConfigFolder(edited_path_));
    EXPECT_EQ(FolderContent(folder_.path()), std::set<std::string>{"system.cfg"});

    const std::string read_only = folder_ / "read-only";
    EXPECT_EQ(RunUnprivileged([&] {
                  mkdir(read_only.c_str(), 0555);
                  edited_path_ = read_only + "/system.cfg";
                  return std::to_string(config::CanWriteConfigFolder(edited_path_));
              }),
              "0");
}

// A save that fails tells why, leaves the old file whole and nothing beside it, and asks for the
// administrator's move only where that could help.
struct FailedSaveCase {
    const char* name;
    // Run as the player once the file is there: what stops the save.
    std::function<void(const std::string& path, const std::string& temp)> obstacle;
    // The file's folder takes no new file from the player.
    bool locked_folder;
    LineList lines;
    // "{path}" stands for the file's path, "{temp}" for the temporary folder, "{pid}" for the
    // saving process's number.
    std::vector<std::string> messages;
};

void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }

class StoreFailedSave : public Store, public testing::WithParamInterface<FailedSaveCase> {};

// A save leaves the process's handling of SIGXFSZ as it was, blocks it in no thread and leaves
// none pending.
bool FileSizeSignalAsItWas() {
    struct sigaction handling {};
    sigset_t blocked;
    sigset_t pending;
    return sigaction(SIGXFSZ, nullptr, &handling) == 0 && handling.sa_handler == SIG_DFL &&
           pthread_sigmask(SIG_BLOCK, nullptr, &blocked) == 0 && !sigismember(&blocked, SIGXFSZ) &&
           sigpending(&pending) == 0 && !sigismember(&pending, SIGXFSZ);
}

TEST_P(StoreFailedSave, SaysWhyAndLeavesTheOldFileWhole) {
    const FailedSaveCase& c = GetParam();
    const std::string game = folder_ / "game";
    const std::string path = game + "/system.cfg";
    const std::string temp = temp_folder_;
    const Bytes old = config::EncodeConfigLines(kLines, platform::CodePage::Windows1252());
    std::string outcome = RunUnprivileged([&] {
        UseTempFolder(temp);
        mkdir(game.c_str(), 0755);
        WriteFile(path, old);
        c.obstacle(path, temp);
        if (c.locked_folder) {
            chmod(game.c_str(), 0555);
        }
        edited_path_ = path;
        MessageLog log;
        FakeMover mover(FakeMover::Behaviour::Move);
        const bool result =
            editor::WriteConfig(log.Sink(), test_support::kEnglish, mover.Mover(), edited_path_,
                                c.lines, platform::CodePage::Windows1252());
        std::string text =
            Outcome(result, log) + " / the system asked: " + mover.Calls() +
            (ReadFile(path) == old ? " / old file whole" : " / file changed") +
            (FolderContent(game) == std::set<std::string>{"system.cfg"}
                 ? ""
                 : " / files left beside it") +
            (std::filesystem::is_empty(temp) ? "" : " / temp left") +
            (FileSizeSignalAsItWas() ? "" : " / the file-size signal's handling changed");
        const std::string pid = std::to_string(getpid());
        if (const std::size_t at = text.find(pid); at != std::string::npos) {
            text.replace(at, pid.size(), "{pid}");
        }
        return text;
    });
    std::string expected = Expected(false, c.messages) + " / the system asked:  / old file whole";
    for (const auto& [name, value] : {std::pair{"{path}", path}, std::pair{"{temp}", temp}}) {
        for (std::size_t at; (at = expected.find(name)) != std::string::npos;) {
            expected.replace(at, std::string(name).size(), value);
        }
    }
    EXPECT_EQ(outcome, expected);
}

LineList ManyLines() {
    LineList lines;
    for (int i = 0; i < 2000; ++i) {
        lines.push_back(u"key" + std::u16string(20, u'v'));
    }
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreFailedSave,
    testing::Values(
        // A read-only file fails at once: the temporary folder's way would not help.
        FailedSaveCase{
            "ReadOnlyFile",
            [](const std::string& path, const std::string&) { chmod(path.c_str(), 0444); },
            false,
            kLines,
            {kNoWriteAccess + "Cannot open file \"{path}\". Permission denied"}},
        // A file-size limit stops the new file a few kilobytes in; the save must fail with the
        // message, not end the program with SIGXFSZ.
        FailedSaveCase{"StoppedHalfway",
                       [](const std::string&, const std::string&) {
                           const rlimit limit{4096, 4096};
                           setrlimit(RLIMIT_FSIZE, &limit);
                       },
                       false,
                       ManyLines(),
                       {kNoWriteAccess + "Cannot write file \"{path}\". File too large"}},
        // The temporary folder takes no new folder: the save stops before the move.
        FailedSaveCase{
            "TemporaryFolderTakesNoFolder",
            [](const std::string&, const std::string& temp) { chmod(temp.c_str(), 0500); },
            true,
            kLines,
            {kNoDirectAccess, kCannotContinue + "Cannot create file \"{temp}"
                                                "/syseditor-save-{pid}-0\". Permission "
                                                "denied"}}),
    [](const testing::TestParamInfo<FailedSaveCase>& param_info) { return param_info.param.name; });

// The folder refuses new files while the config file itself could be written: the save goes
// through the temporary folder and the elevated move.
struct TempRouteCase {
    const char* name;
    FakeMover::Behaviour mover;
    LineList lines;
    std::vector<std::string> messages;
    bool result;
    bool file_replaced;
};

// Test names carry the case name; the values would only be noise there.
void PrintTo(const TempRouteCase& c, std::ostream* out) { *out << c.name; }

class StoreTempRoute : public Store, public testing::WithParamInterface<TempRouteCase> {};

TEST_P(StoreTempRoute, ShowsTheNoticeThenMovesTheFile) {
    const TempRouteCase& c = GetParam();
    const std::string locked = folder_ / "locked";
    // The temporary file takes the config file's own name, in a folder of the save's own.
    const std::string path = locked + "/system.cfg";
    const std::string temp = temp_folder_;
    const Bytes old = test_support::Bytes("old content that is longer than the new one\r\n");
    const std::string outcome = RunUnprivileged([&] {
        UseTempFolder(temp);
        mkdir(locked.c_str(), 0755);
        WriteFile(path, old);
        chmod(path.c_str(), 0666);
        chmod(locked.c_str(), 0555);
        edited_path_ = path;
        MessageLog log;
        FakeMover mover(c.mover);
        const bool result =
            editor::WriteConfig(log.Sink(), test_support::kEnglish, mover.Mover(), edited_path_,
                                c.lines, platform::CodePage::Windows1252());
        const Bytes now = ReadFile(path);
        const Bytes expected =
            config::EncodeConfigLines(c.lines, platform::CodePage::Windows1252());
        std::string calls = mover.Calls();
        const std::string save_folder = temp + "/syseditor-save-" + std::to_string(getpid());
        if (calls.starts_with(save_folder)) {
            calls.replace(0, save_folder.size(), "{save folder}");
        }
        return Outcome(result, log) + " / " + calls +
               (now == expected ? " / replaced"
                : now == old    ? " / unchanged"
                                : " / torn") +
               (std::filesystem::is_empty(temp) ? "" : " / temp left");
    });
    EXPECT_EQ(outcome, Expected(c.result, c.messages) + " / {save folder}-0/system.cfg -> " + path +
                           ";" + (c.file_replaced ? " / replaced" : " / unchanged"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreTempRoute,
    testing::Values(
        TempRouteCase{"Moved", FakeMover::Behaviour::Move, kLines, {kNoDirectAccess}, true, true},
        TempRouteCase{
            "EmptyListMoved", FakeMover::Behaviour::Move, {}, {kNoDirectAccess}, true, true},
        // Whatever the outcome, the temporary file and its folder are gone.
        TempRouteCase{"Cancelled",
                      FakeMover::Behaviour::Cancel,
                      kLines,
                      {kNoDirectAccess, kMoveFailed},
                      false,
                      false},
        TempRouteCase{"SourceStillThere",
                      FakeMover::Behaviour::ClaimButLeaveSource,
                      kLines,
                      {kNoDirectAccess, kMoveFailed},
                      false,
                      false},
        // No polkit agent could ask for the password: the user is told so, before the failure.
        TempRouteCase{"NoAgent",
                      FakeMover::Behaviour::NoAgent,
                      kLines,
                      {kNoDirectAccess, std::string(config::kNoAgentMessage), kMoveFailed},
                      false,
                      false}),
    [](const testing::TestParamInfo<TempRouteCase>& param_info) { return param_info.param.name; });

TEST_F(Store, MoveOfAVanishedFileFailsWithoutAskingTheSystem) {
    WriteFile(config_path_, {});
    FakeMover mover(FakeMover::Behaviour::Move);
    EXPECT_EQ(config::ShellMoveFile(mover.Mover(), folder_ / "gone.cfg", config_path_, {}),
              platform::MoveResult::NotMoved);
    EXPECT_EQ(mover.Calls(), "");
}

}  // namespace
