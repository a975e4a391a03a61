// The administrator's save helper on real file systems: the user's temporary folder on one tmpfs,
// the game's folder on another, as the tests' root runs it in pkexec's place.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/bytes.h"
#include "platform/sha256.h"
#include "support/bytes.h"
#include "support/file_metadata.h"
#include "support/mounts.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using platform::Bytes;
using test_support::FileFlags;
using test_support::Metadata;
using test_support::ReadFile;
using test_support::RunWithEnvironment;
using test_support::ScratchFolder;
using test_support::Tmpfs;
using test_support::WriteFile;

const std::string kHelper = SYSEDITOR_SAVE_HELPER_BUILT;
const std::string kCaller = std::to_string(test_support::kUnprivilegedUser);
constexpr uid_t kGameOwner = 1234;
constexpr gid_t kGameGroup = 2345;

// The writers' lock of the file at `target`, held as another save of ours holds it, until the
// helper comes to take it: the pause in which the player may change what the helper checked.
class LockHeldUntilTheHelperWaits {
public:
    explicit LockHeldUntilTheHelperWaits(const std::string& target)
        : path_(std::filesystem::path(target).parent_path() / ".system.cfg.lock") {
        lock_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        flock(lock_, LOCK_EX);
        watch_ = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watch_, path_.c_str(), IN_OPEN);
    }
    ~LockHeldUntilTheHelperWaits() {
        Release();
        close(watch_);
    }
    LockHeldUntilTheHelperWaits(const LockHeldUntilTheHelperWaits&) = delete;
    LockHeldUntilTheHelperWaits& operator=(const LockHeldUntilTheHelperWaits&) = delete;

    // True once the helper opened the lock file to take it, by then past its checks.
    bool WaitForTheHelper() {
        pollfd event{watch_, POLLIN, 0};
        return poll(&event, 1, 30000) == 1;
    }
    // As every holder lets go: the name first.
    void Release() {
        if (lock_ >= 0) {
            unlink(path_.c_str());
            close(lock_);
            lock_ = -1;
        }
    }

private:
    std::string path_;
    int lock_ = -1;
    int watch_ = -1;
};

// Every name under `folder`, links and all, with what each holds: a link's target, a file's
// bytes and node, so that a replaced file shows even when its bytes stayed.
std::map<std::string, std::string> TreeState(const std::string& folder) {
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        struct stat info {};
        lstat(path.c_str(), &info);
        std::string what = std::to_string(info.st_ino) + " " + std::to_string(info.st_mode);
        if (S_ISLNK(info.st_mode)) {
            what += " -> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (S_ISREG(info.st_mode)) {
            const Bytes bytes = ReadFile(path);
            what += " " + std::string(bytes.begin(), bytes.end());
        }
        state[path] = what;
    }
    return state;
}

std::set<std::string> FolderContent(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void RunShell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// The helper's last argument for the file at `path` as it is now: what a caller that read it
// last passes.
std::string AsReadNow(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    Bytes bytes;
    if (S_ISREG(info.st_mode)) {
        bytes = ReadFile(path);
    }
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           platform::Sha256Hex(bytes.data(), bytes.size());
}

// The helper's exit status and what it wrote to standard error.
struct HelperAnswer {
    int status;
    std::string said;
};

HelperAnswer RunHelperSaying(const std::vector<std::string>& arguments, const std::string& folder,
                             const std::string& caller) {
    const std::string said = folder + "/helper-said";
    std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>'" + said + "'", kHelper};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    HelperAnswer answer{RunWithEnvironment(argv, {"PKEXEC_UID=" + caller}), ""};
    const Bytes text = ReadFile(said);
    answer.said.assign(text.begin(), text.end());
    unlink(said.c_str());
    return answer;
}

// The game's folder, writable by the administrator only, with system.cfg belonging to someone
// else and carrying an ACL and a user attribute; the user's new file waits in the temporary
// folder, named like it.
class SaveHelper : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(target_, old_);
        ASSERT_EQ(chown(target_.c_str(), kGameOwner, kGameGroup), 0);
        ASSERT_EQ(chmod(target_.c_str(), 0640), 0);
        // The player may read the file, as a player who loaded it could.
        RunShell("setfacl -m u:4242:rw,g:4343:r,u:" + kCaller + ":r '" + target_ + "'");
        RunShell("setfattr -n user.origin -v game '" + target_ + "'");
        old_metadata_ = Metadata(target_);
        PutSource();
    }

    void PutSource() {
        WriteFile(source_, new_);
        ASSERT_EQ(chown(source_.c_str(), test_support::kUnprivilegedUser,
                        test_support::kUnprivilegedGroup),
                  0);
    }

    int RunHelper(const std::vector<std::string>& prefix = {}) {
        std::vector<std::string> argv = prefix;
        argv.insert(argv.end(), {kHelper, source_, target_, AsReadNow(target_)});
        // LeakSanitizer cannot work under strace; the sanitizer build's helper must not try.
        return RunWithEnvironment(argv, {"PKEXEC_UID=" + kCaller, "ASAN_OPTIONS=detect_leaks=0"});
    }

    // What the game's file holds now.
    std::string State() {
        const Bytes now = ReadFile(target_);
        return now == new_ ? "new" : now == old_ ? "old" : "torn";
    }

    ScratchFolder scratch_;
    Tmpfs temp_{scratch_ / "temp", "size=1m,mode=0700,uid=" + kCaller + ",gid=" + kCaller};
    Tmpfs game_{scratch_ / "game", "size=128k,mode=0755"};
    const std::string source_ = temp_ / "system.cfg";
    const std::string target_ = game_ / "system.cfg";
    const Bytes old_ = Bytes(30 * 1024, 'o');
    const Bytes new_ = Bytes(24 * 1024, 'n');
    std::string old_metadata_;
};

TEST_F(SaveHelper, ReplacesTheFileKeepingItsRightsAndRemovesTheSource) {
    EXPECT_EQ(RunHelper(), 0);
    EXPECT_EQ(State(), "new");
    EXPECT_EQ(Metadata(target_), old_metadata_);
    EXPECT_FALSE(test_support::PathExists(source_));
    EXPECT_EQ(FolderContent(game_.path()), (std::set<std::string>{"system.cfg"}));
}

// strace stops the helper with SIGKILL at the n-th call of each system call it makes, for every
// n, so that it dies once at each of its steps; the file holds the old or the new bytes every
// time, with its rights, and the run after each kill clears what the killed one left.
TEST_F(SaveHelper, KilledAtAnyStepLeavesTheOldOrTheNewFile) {
    const std::string trace = scratch_ / "trace";
    ASSERT_EQ(RunHelper({"/usr/bin/strace", "-f", "-qq", "-o", trace}), 0);
    std::map<std::string, int> calls;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        // "PID  call(arguments) = result", the number padded with blanks.
        const std::string::size_type name_start = line.find_first_not_of(' ', line.find(' '));
        const std::string::size_type paren = line.find('(', name_start);
        if (paren != std::string::npos && line.compare(name_start, 6, "execve") != 0) {
            ++calls[line.substr(name_start, paren - name_start)];
        }
    }
    ASSERT_GT(calls["renameat"] + calls["renameat2"], 0);
    std::map<std::string, int> outcomes;
    for (const auto& [call, count] : calls) {
        for (int n = 1; n <= count; ++n) {
            WriteFile(target_, old_);
            PutSource();
            const std::string inject = "inject=" + call + ":signal=KILL:when=" + std::to_string(n);
            const int status =
                RunHelper({"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", inject});
            const std::string state = State();
            ++outcomes[state];
            EXPECT_NE(state, "torn") << call << " #" << n;
            EXPECT_EQ(Metadata(target_), old_metadata_) << call << " #" << n;
            EXPECT_EQ(status, 128 + SIGKILL) << call << " #" << n;
            // The next save sweeps what this one left and succeeds.
            PutSource();
            ASSERT_EQ(RunHelper(), 0) << call << " #" << n;
            EXPECT_EQ(FolderContent(game_.path()), (std::set<std::string>{"system.cfg"}))
                << call << " #" << n;
        }
    }
    // Both ends were reached: kills before the rename and after it.
    EXPECT_GT(outcomes["old"], 20);
    EXPECT_GT(outcomes["new"], 0);
}

TEST_F(SaveHelper, FullDiskLeavesTheOldFileAndNothingElse) {
    // Fill the game's file system to within a few kilobytes.
    WriteFile(game_ / "filler", Bytes(80 * 1024, 'f'));
    EXPECT_NE(RunHelper(), 0);
    EXPECT_EQ(State(), "old");
    EXPECT_EQ(Metadata(target_), old_metadata_);
    EXPECT_TRUE(test_support::PathExists(source_));
    EXPECT_EQ(FolderContent(game_.path()), (std::set<std::string>{"filler", "system.cfg"}));
}

TEST_F(SaveHelper, PartialFilesOfOthersAreLeftAlone) {
    // Files of others that only look like ours, even by the start of their names, a folder and
    // a link by one of our names, and a partial file that a live save holds: none goes.
    const std::string prefix = game_ / ".system.cfg.saving-";
    WriteFile(game_ / "system.cfg.saving-1", Bytes(1, 'x'));
    WriteFile(prefix + "notes", Bytes(1, 'x'));
    WriteFile(prefix + "12-3.bak", Bytes(1, 'x'));
    ASSERT_EQ(mkdir((prefix + "11").c_str(), 0755), 0);
    ASSERT_EQ(symlink(target_.c_str(), (prefix + "12").c_str()), 0);
    WriteFile(prefix + "13-1", Bytes(1, 'x'));
    const int held = open((prefix + "13-1").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    WriteFile(prefix + "14-2", Bytes(1, 'x'));

    EXPECT_EQ(RunHelper(), 0);
    close(held);
    EXPECT_EQ(
        FolderContent(game_.path()),
        (std::set<std::string>{"system.cfg.saving-1", "system.cfg", ".system.cfg.saving-notes",
                               ".system.cfg.saving-12-3.bak", ".system.cfg.saving-11",
                               ".system.cfg.saving-12", ".system.cfg.saving-13-1"}));
}

// A second name of the administrator's set-user-id program, put into a folder of the user's where
// the kernel lets anyone link: the helper must not mint a copy of the user's bytes that keeps the
// program's owner and set-id bits.
TEST_F(SaveHelper, RefusesATargetWithOtherNames) {
    const std::string program = game_ / "program";
    WriteFile(program, Bytes(10, 'p'));
    ASSERT_EQ(chmod(program.c_str(), 04755), 0);
    const std::string users = game_ / "users";
    ASSERT_EQ(mkdir(users.c_str(), 0755), 0);
    ASSERT_EQ(
        chown(users.c_str(), test_support::kUnprivilegedUser, test_support::kUnprivilegedGroup), 0);
    const std::string second_name = users + "/system.cfg";
    ASSERT_EQ(link(program.c_str(), second_name.c_str()), 0);

    EXPECT_NE(RunWithEnvironment({kHelper, source_, second_name, AsReadNow(second_name)},
                                 {"PKEXEC_UID=" + kCaller}),
              0);
    struct stat named {
    }, original{};
    ASSERT_EQ(stat(second_name.c_str(), &named), 0);
    ASSERT_EQ(stat(program.c_str(), &original), 0);
    EXPECT_EQ(named.st_ino, original.st_ino);
    EXPECT_EQ(ReadFile(second_name), Bytes(10, 'p'));
    EXPECT_EQ(FolderContent(users), std::set<std::string>{"system.cfg"});
    EXPECT_TRUE(test_support::PathExists(source_));
}

// A link named like the config file may lead to a program that runs with special rights; its
// replacement would hand those rights to the caller's bytes.
TEST_F(SaveHelper, RefusesAProgramWithSpecialRightsAsTarget) {
    // A file capability of revision 2 that grants nothing: enough for the kernel to store it.
    const std::string no_capabilities = std::string("\x01\x00\x00\x02", 4) + std::string(16, '\0');
    const struct {
        const char* name;
        mode_t mode;
        bool capability;
    } cases[] = {
        {"set-user-id", 04755, false},
        {"set-group-id", 02755, false},
        {"capability", 0755, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chmod(target_.c_str(), c.mode), 0);
        if (c.capability) {
            ASSERT_EQ(setxattr(target_.c_str(), "security.capability", no_capabilities.data(),
                               no_capabilities.size(), 0),
                      0)
                << std::strerror(errno);
        }
        EXPECT_NE(RunHelper(), 0);
        EXPECT_EQ(State(), "old");
        EXPECT_TRUE(test_support::PathExists(source_));
        removexattr(target_.c_str(), "security.capability");
    }
}

// Whatever the caller hands over that is not theirs or not a plain file is refused before
// anything is written.
TEST_F(SaveHelper, RefusesWhatIsNotTheCallersOwnFileOrNotAFile) {
    const std::string elsewhere = scratch_ / "secret";
    WriteFile(elsewhere, Bytes(10, 's'));
    const std::string fifo = game_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(mkdir((game_ / "folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("/dev/zero", (game_ / "device").c_str()), 0);
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
    } cases[] = {
        {"source owned by someone else",
         [&] { chown(source_.c_str(), 0, 0); },
         {source_, target_},
         {"PKEXEC_UID=" + kCaller}},
        {"source a link to another's file",
         [&] {
             unlink(source_.c_str());
             symlink(elsewhere.c_str(), source_.c_str());
         },
         {source_, target_},
         {"PKEXEC_UID=" + kCaller}},
        {"source a pipe",
         [&] {
             unlink(source_.c_str());
             mkfifo(source_.c_str(), 0600);
             chown(source_.c_str(), test_support::kUnprivilegedUser, 0);
         },
         {source_, target_},
         {"PKEXEC_UID=" + kCaller}},
        {"source in another's folder", [] {}, {elsewhere, target_}, {"PKEXEC_UID=0"}},
        {"relative source", [] {}, {"system.cfg", target_}, {"PKEXEC_UID=" + kCaller}},
        {"relative target", [] {}, {source_, "system.cfg"}, {"PKEXEC_UID=" + kCaller}},
        {"target a pipe", [] {}, {source_, fifo}, {"PKEXEC_UID=" + kCaller}},
        {"target a folder", [] {}, {source_, game_ / "folder"}, {"PKEXEC_UID=" + kCaller}},
        {"target a link to a device",
         [] {},
         {source_, game_ / "device"},
         {"PKEXEC_UID=" + kCaller}},
        {"not through pkexec", [] {}, {source_, target_}, {}},
        {"caller not a number", [] {}, {source_, target_}, {"PKEXEC_UID=65534x"}},
        {"one path only", [] {}, {source_}, {"PKEXEC_UID=" + kCaller}},
    };
    for (const auto& c : cases) {
        PutSource();
        c.arrange();
        std::vector<std::string> argv{kHelper};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        if (c.arguments.size() == 2) {
            argv.push_back(AsReadNow(target_));
        }
        EXPECT_NE(RunWithEnvironment(argv, c.environment), 0) << c.name;
        EXPECT_EQ(State(), "old") << c.name;
        EXPECT_EQ(Metadata(target_), old_metadata_) << c.name;
        EXPECT_EQ(ReadFile(elsewhere), Bytes(10, 's')) << c.name;
        EXPECT_EQ(FolderContent(game_.path()),
                  (std::set<std::string>{"device", "folder", "pipe", "system.cfg"}))
            << c.name;
        unlink(source_.c_str());
    }
}

// The file flags that chattr sets stay with the file, but for immutable and append-only, with
// which no file can be replaced.
TEST_F(SaveHelper, KeepsTheFileFlags) {
    const test_support::Ext4Image disk(scratch_ / "disk.img", scratch_ / "disk");
    const std::string config = disk / "system.cfg";
    WriteFile(config, old_);
    RunShell("chattr +s +d +A '" + config + "'");
    const int before = FileFlags(config);
    ASSERT_EQ(before & (FS_SECRM_FL | FS_NODUMP_FL | FS_NOATIME_FL),
              FS_SECRM_FL | FS_NODUMP_FL | FS_NOATIME_FL);
    EXPECT_EQ(RunWithEnvironment({kHelper, source_, config, AsReadNow(config)},
                                 {"PKEXEC_UID=" + kCaller}),
              0);
    EXPECT_EQ(ReadFile(config), new_);
    EXPECT_EQ(FileFlags(config), before);
}

// The file replaced is exactly the one the password prompt named: a file called system.cfg, by
// its real path, with no link on any component, whatever is swapped in while the prompt waits.
// Anything else is refused before anything is written.
TEST_F(SaveHelper, ReplacesOnlyAFileNamedSystemCfgByItsRealPath) {
    const std::string shadow = game_ / "shadow";
    WriteFile(shadow, Bytes(10, 's'));
    ASSERT_EQ(chmod(shadow.c_str(), 0600), 0);
    const std::string other_name = game_ / "System.cfg";
    WriteFile(other_name, Bytes(10, 'c'));
    // A folder the second player owns: its system.cfg is real when the editor resolves the path
    // and turns into a link to the administrator's file while the prompt waits.
    const std::string players = game_ / "players";
    ASSERT_EQ(mkdir(players.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((players + "/root-only").c_str(), 0755), 0);
    WriteFile(players + "/root-only/system.cfg", Bytes(10, 'r'));
    const std::string swapped = game_ / "swapped";
    ASSERT_EQ(mkdir(swapped.c_str(), 0755), 0);
    ASSERT_EQ(symlink("../system.cfg", (swapped + "/system.cfg").c_str()), 0);
    ASSERT_EQ(symlink(game_.path().c_str(), (scratch_ / "alias").c_str()), 0);
    ASSERT_EQ(symlink(".", (game_ / "here").c_str()), 0);
    ASSERT_EQ(mkdir((game_ / "second").c_str(), 0755), 0);
    const std::string second_name = game_ / "second/system.cfg";
    const std::string other_source = temp_ / "other.cfg";
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> arguments;
        std::string caller;
    } cases[] = {
        {"a file of another name", [] {}, {source_, shadow}, kCaller},
        {"a name that differs in case only", [] {}, {source_, other_name}, kCaller},
        {"a new file of another name",
         [&] {
             WriteFile(other_source, new_);
             chown(other_source.c_str(), test_support::kUnprivilegedUser, 0);
         },
         {other_source, target_},
         kCaller},
        {"the last component a link", [] {}, {source_, swapped + "/system.cfg"}, kCaller},
        {"a folder a link", [] {}, {source_, game_ / "here/system.cfg"}, kCaller},
        {"a link far up the path", [] {}, {source_, scratch_ / "alias/system.cfg"}, kCaller},
        {"a link swapped in while the prompt waits",
         [&] {
             ASSERT_EQ(rename((players + "/root-only").c_str(), (players + "/kept").c_str()), 0);
             ASSERT_EQ(symlink("kept", (players + "/root-only").c_str()), 0);
         },
         {source_, players + "/root-only/system.cfg"},
         kCaller},
        {"the file with a second name",
         [&] { ASSERT_EQ(link(target_.c_str(), second_name.c_str()), 0); },
         {source_, target_},
         kCaller},
        {"a path with ..", [] {}, {source_, game_ / "players/../system.cfg"}, kCaller},
        {"a new file by a path with ..", [] {}, {temp_ / "../temp/system.cfg", target_}, kCaller},
        {"a path with .", [] {}, {source_, game_ / "./system.cfg"}, kCaller},
        {"a path with //", [] {}, {source_, game_.path() + "//system.cfg"}, kCaller},
        {"a path with a line break", [] {}, {source_, game_ / "x\n/system.cfg"}, kCaller},
        {"the caller's number after a blank", [] {}, {source_, target_}, " " + kCaller},
        {"the caller's number with a sign", [] {}, {source_, target_}, "+" + kCaller},
        {"the caller's number with a leading zero", [] {}, {source_, target_}, "0" + kCaller},
        {"the caller's number beyond any user", [] {}, {source_, target_}, "4294967295"},
        {"the caller's number empty", [] {}, {source_, target_}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutSource();
        c.arrange();
        const std::map<std::string, std::string> before = TreeState(game_.path());
        std::vector<std::string> argv{kHelper};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        argv.push_back(AsReadNow(c.arguments[1]));
        EXPECT_EQ(RunWithEnvironment(argv, {"PKEXEC_UID=" + c.caller}), 2);
        EXPECT_EQ(TreeState(game_.path()), before);
        EXPECT_EQ(Metadata(target_), old_metadata_);
        EXPECT_TRUE(test_support::PathExists(c.arguments[0]));
        unlink(second_name.c_str());
    }
    // The same path, real again, is saved.
    ASSERT_EQ(unlink((players + "/root-only").c_str()), 0);
    ASSERT_EQ(rename((players + "/kept").c_str(), (players + "/root-only").c_str()), 0);
    PutSource();
    EXPECT_EQ(RunWithEnvironment({kHelper, source_, players + "/root-only/system.cfg",
                                  AsReadNow(players + "/root-only/system.cfg")},
                                 {"PKEXEC_UID=" + kCaller}),
              0);
    EXPECT_EQ(ReadFile(players + "/root-only/system.cfg"), new_);
}

// What the player could never have saved there, or what the administrator could not read as it
// is, is refused, saying why, before anything is written: the helper's reach ends where the
// player's does.
TEST_F(SaveHelper, RefusesWhatThePlayerCouldNotHaveSavedThere) {
    const auto place = [](const std::string& folder, mode_t folder_mode, mode_t file_mode) {
        mkdir(folder.c_str(), folder_mode);
        chmod(folder.c_str(), folder_mode);
        const std::string file = folder + "/system.cfg";
        WriteFile(file, Bytes(64, 'o'));
        chmod(file.c_str(), file_mode);
        return file;
    };
    std::unique_ptr<Tmpfs> home;
    std::unique_ptr<test_support::Ext4Image> disk;
    const struct {
        const char* name;
        std::function<std::string()> arrange;  // the config file's path
        std::string said;
    } cases[] = {
        {"a folder the player may not enter", [&] { return place(game_ / "service", 0700, 0644); },
         "may not enter " + game_ / "service"},
        {"a file the player may not read", [&] { return place(game_ / "private", 0755, 0600); },
         "may not read"},
        {"root's home",
         [&] {
             home = std::make_unique<Tmpfs>("/root", "size=256k,mode=0700");
             return place("/root", 0700, 0644);
         },
         "may not enter /root"},
        {"a C0 control", [&] { return place(game_ / "a\x01z", 0755, 0644); }, "U+0001"},
        {"a C1 control", [&] { return place(game_ / "a\xC2\x9Bz", 0755, 0644); }, "U+009B"},
        {"a right-to-left override", [&] { return place(game_ / "a\xE2\x80\xAEz", 0755, 0644); },
         "U+202E"},
        {"a soft hyphen", [&] { return place(game_ / "a\xC2\xADz", 0755, 0644); }, "U+00AD"},
        {"a tag character", [&] { return place(game_ / "a\xF3\xA0\x80\x81z", 0755, 0644); },
         "U+E0001"},
        {"a line separator", [&] { return place(game_ / "a\xE2\x80\xA8z", 0755, 0644); }, "U+2028"},
        {"a paragraph separator", [&] { return place(game_ / "a\xE2\x80\xA9z", 0755, 0644); },
         "U+2029"},
        {"a byte that is not UTF-8", [&] { return place(game_ / "a\xFFz", 0755, 0644); },
         "0xFF, which is not UTF-8"},
        {"a new file of 65 MiB",
         [&] {
             truncate(source_.c_str(), 65 * 1024 * 1024);
             return target_;
         },
         "more than 64 MiB"},
        {"no room left for users",
         [&] {
             disk = std::make_unique<test_support::Ext4Image>(scratch_ / "disk.img",
                                                              scratch_ / "disk");
             const std::string file = place(disk->path(), 0755, 0644);
             // The administrator may still write into the reserve; users may not.
             struct statvfs room {};
             statvfs(disk->path().c_str(), &room);
             WriteFile(*disk / "filler", Bytes(room.f_bavail * room.f_frsize, 'f'));
             statvfs(disk->path().c_str(), &room);
             EXPECT_GT(room.f_bfree * room.f_frsize, 4 * new_.size());
             return file;
         },
         "its file system leaves users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutSource();
        const std::string config = c.arrange();
        const Bytes before = ReadFile(config);
        const std::string folder = config.substr(0, config.rfind('/'));
        const std::set<std::string> content = FolderContent(folder);
        const HelperAnswer answer =
            RunHelperSaying({source_, config, AsReadNow(config)}, scratch_.path(), kCaller);
        EXPECT_EQ(answer.status, 2);
        EXPECT_NE(answer.said.find(c.said), std::string::npos) << answer.said;
        EXPECT_EQ(ReadFile(config), before);
        EXPECT_EQ(FolderContent(folder), content);
        EXPECT_TRUE(test_support::PathExists(source_));
    }
}

// The file as the player read it is what the helper replaces: a change made while the password
// was asked for, or the file replaced by another with the same bytes, is kept, with the helper's
// own exit status.
TEST_F(SaveHelper, KeepsAChangeMadeSinceTheCallerRead) {
    const std::string as_read = AsReadNow(target_);
    const Bytes changed = Bytes(100, 'c');
    const struct {
        const char* name;
        std::function<void()> change;
        Bytes after;
    } cases[] = {
        {"other bytes", [&] { WriteFile(target_, changed); }, changed},
        {"another file with the same bytes",
         [&] {
             const std::string other = game_ / "other";
             WriteFile(other, old_);
             chmod(other.c_str(), 0644);
             rename(other.c_str(), target_.c_str());
         },
         old_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(target_, old_);
        PutSource();
        c.change();
        const HelperAnswer answer =
            RunHelperSaying({source_, target_, as_read}, scratch_.path(), kCaller);
        EXPECT_EQ(answer.status, 3);
        EXPECT_NE(answer.said.find("changed since it was read"), std::string::npos) << answer.said;
        EXPECT_EQ(ReadFile(target_), c.after);
        EXPECT_EQ(FolderContent(game_.path()), std::set<std::string>{"system.cfg"});
        EXPECT_TRUE(test_support::PathExists(source_));
    }
}

// Another save puts a new file in place again and again, as a second helper or the game does: a
// helper that meets one while it opens or checks the file says the file changed, so that the
// player's save reads it again, and never refuses it as no file or a file with other names.
TEST_F(SaveHelper, AFileReplacedWhileItIsOpenedIsAChangeNotARefusal) {
    std::atomic<bool> done{false};
    // Small, so that the game's small file system never runs out of room.
    const Bytes other = Bytes(64, 'x');
    std::thread other_saves([&] {
        const std::string next = game_ / "next";
        while (!done) {
            WriteFile(next, other);
            chmod(next.c_str(), 0644);
            rename(next.c_str(), target_.c_str());
        }
    });
    std::map<int, int> answers;
    for (int run = 0; run < 300; ++run) {
        PutSource();
        const HelperAnswer answer =
            RunHelperSaying({source_, target_, AsReadNow(target_)}, scratch_.path(), kCaller);
        ++answers[answer.status];
        if (answer.status != 0 && answer.status != 3) {
            ADD_FAILURE() << "status " << answer.status << ": " << answer.said;
            break;
        }
    }
    done = true;
    other_saves.join();
    EXPECT_GT(answers[3], 0) << "no run met a replaced file";
}

// A Ctrl+C at each call that makes a file of the helper's (its lock, its new file) or locks one:
// the handler removes whatever the helper made, however close to its making the signal came.
TEST_F(SaveHelper, InterruptedAsItMakesAFileItRemovesIt) {
    const std::string trace = scratch_ / "trace";
    ASSERT_EQ(RunHelper({"/usr/bin/strace", "-f", "-qq", "-o", trace, "-e", "trace=openat,flock"}),
              0);
    std::map<std::string, int> calls;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        for (const char* call : {"openat(", "flock("}) {
            if (line.find(call) != std::string::npos) {
                ++calls[std::string(call, std::strlen(call) - 1)];
            }
        }
    }
    ASSERT_GT(calls["flock"], 0);
    for (const auto& [call, count] : calls) {
        for (int n = 1; n <= count; ++n) {
            WriteFile(target_, old_);
            PutSource();
            const std::string inject = "inject=" + call + ":signal=INT:when=" + std::to_string(n);
            RunHelper({"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", inject});
            EXPECT_NE(State(), "torn") << call << " #" << n;
            EXPECT_EQ(FolderContent(game_.path()), std::set<std::string>{"system.cfg"})
                << call << " #" << n;
        }
    }
}

// The player's Ctrl+C, a closed terminal or a stop while the new file is being written: the
// helper removes its file and its lock before it ends, leaving the old file alone.
TEST_F(SaveHelper, InterruptedItRemovesItsOwnFiles) {
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        PutSource();
        // The partial file's first write is where the signal comes.
        const std::string inject = std::string("inject=write:signal=") + signal + ":when=1";
        const int status =
            RunHelper({"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", inject});
        EXPECT_EQ(status, 1);
        EXPECT_EQ(State(), "old");
        EXPECT_EQ(FolderContent(game_.path()), std::set<std::string>{"system.cfg"});
    }
}

// The new file lies in the player's folder: changed after the helper checked it, while the helper
// waits for another save, it is refused, and no byte of it is kept.
TEST_F(SaveHelper, CopiesOnlyTheSizeItChecked) {
    const struct {
        const char* name;
        Bytes now;
        const char* said;
    } cases[] = {
        {"grown", Bytes(200 * 1024, 'g'), "grew while it was copied"},
        {"shrunk", Bytes(10, 's'), "shrank while it was copied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutSource();
        LockHeldUntilTheHelperWaits other_save(target_);
        HelperAnswer answer{};
        std::thread helper([&] {
            answer =
                RunHelperSaying({source_, target_, AsReadNow(target_)}, scratch_.path(), kCaller);
        });
        ASSERT_TRUE(other_save.WaitForTheHelper());
        std::ofstream(source_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.now.data()),
                   static_cast<std::streamsize>(c.now.size()));
        other_save.Release();
        helper.join();
        EXPECT_EQ(answer.status, 2);
        EXPECT_NE(answer.said.find(c.said), std::string::npos) << answer.said;
        EXPECT_EQ(State(), "old");
        EXPECT_EQ(Metadata(target_), old_metadata_);
        EXPECT_EQ(FolderContent(game_.path()), std::set<std::string>{"system.cfg"});
    }
}

// Room that others take while the helper waits leaves users less than the new file needs, while
// root's reserve still holds it: the helper, which runs as root, writes into what users may take
// and no further.
TEST_F(SaveHelper, NeverWritesIntoRootsReserve) {
    const test_support::Ext4Image disk(scratch_ / "disk.img", scratch_ / "disk");
    const std::string target = disk / "system.cfg";
    WriteFile(target, old_);
    ASSERT_EQ(chown(target.c_str(), kGameOwner, kGameGroup), 0);
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    const Bytes bigger(200 * 1024, 'b');
    WriteFile(source_, bigger);
    ASSERT_EQ(
        chown(source_.c_str(), test_support::kUnprivilegedUser, test_support::kUnprivilegedGroup),
        0);
    const auto content = FolderContent(disk.path());

    LockHeldUntilTheHelperWaits other_save(target);
    HelperAnswer answer{};
    std::thread helper([&] {
        answer = RunHelperSaying({source_, target, AsReadNow(target)}, scratch_.path(), kCaller);
    });
    ASSERT_TRUE(other_save.WaitForTheHelper());
    struct statvfs room {};
    ASSERT_EQ(statvfs(disk.path().c_str(), &room), 0);
    const std::uint64_t for_users = room.f_bavail * room.f_frsize;
    WriteFile(disk / "filler", Bytes(for_users - bigger.size() / 2, 'f'));
    ASSERT_EQ(statvfs(disk.path().c_str(), &room), 0);
    ASSERT_LT(room.f_bavail * room.f_frsize, bigger.size());
    ASSERT_GT(room.f_bfree * room.f_frsize, 2 * bigger.size());
    other_save.Release();
    helper.join();

    EXPECT_EQ(answer.status, 2);
    EXPECT_NE(answer.said.find("room its file system leaves users"), std::string::npos)
        << answer.said;
    EXPECT_EQ(ReadFile(target), old_);
    auto with_filler = content;
    with_filler.insert("filler");
    EXPECT_EQ(FolderContent(disk.path()), with_filler);
}

// The user ids of the process `pid`: real, effective, saved, file system.
std::string UserIds(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Uid:")) {
            return line.substr(4);
        }
    }
    return "";
}

// The process running `program` whose environment holds `mark`, or 0.
pid_t FindProcess(const std::string& program, const std::string& mark) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path() / "exe", error) != program) {
            continue;
        }
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(environ)),
                               std::istreambuf_iterator<char>());
        if (text.find(mark) != std::string::npos) {
            return static_cast<pid_t>(std::stoi(name));
        }
    }
    return 0;
}

// While the helper checks what the player may reach, with the player's rights, the player may
// not stop or signal it: only its effective ids are the player's.
TEST_F(SaveHelper, ThePlayerCannotSignalItWhileItChecksTheirReach) {
    const std::string mark = "SYSEDITOR_TEST_RUN=" + std::to_string(getpid());
    int status = -1;
    // Each check of the player's reach is held up for a while.
    std::thread helper([&] {
        status = RunWithEnvironment(
            {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e",
             "inject=faccessat2:delay_enter=300000", kHelper, source_, target_, AsReadNow(target_)},
            {"PKEXEC_UID=" + kCaller, "ASAN_OPTIONS=detect_leaks=0", mark});
    });
    pid_t pid = 0;
    std::string ids;
    for (int look = 0; look < 3000 && pid == 0; ++look) {
        const pid_t found = FindProcess(kHelper, mark);
        ids = found != 0 ? UserIds(found) : "";
        if (ids.find(kCaller) != std::string::npos) {
            pid = found;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_NE(pid, 0) << "the helper never took the player's rights";
    const std::string answers = test_support::RunUnprivileged([pid] {
        std::string each;
        for (const int signal : {0, SIGSTOP}) {
            each += kill(pid, signal) == -1 && errno == EPERM ? "refused " : "delivered ";
        }
        return each;
    });
    kill(pid, SIGCONT);
    helper.join();
    EXPECT_EQ(answers, "refused refused ");
    EXPECT_EQ(ids, "\t0\t" + kCaller + "\t0\t" + kCaller) << "real, effective, saved, file system";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(State(), "new");
}

// Started with its standard descriptors closed, as a launcher may start it, the helper writes
// none of its words into a file it opens.
TEST_F(SaveHelper, StartedWithoutStandardDescriptorsWritesItsWordsNowhere) {
    const auto closed = [&](const std::string& source) {
        return RunWithEnvironment({"/bin/sh", "-c", "exec \"$0\" \"$@\" <&- >&- 2>&-", kHelper,
                                   source, target_, AsReadNow(target_)},
                                  {"PKEXEC_UID=" + kCaller});
    };
    // Refused: the config file's folder is no file of the player's.
    EXPECT_EQ(closed(target_), 2);
    EXPECT_EQ(State(), "old");
    EXPECT_EQ(ReadFile(source_), new_);
    EXPECT_EQ(closed(source_), 0);
    EXPECT_EQ(State(), "new");
    EXPECT_EQ(FolderContent(game_.path()), std::set<std::string>{"system.cfg"});
}

// In a game folder anyone may write, another account that may not write the config file holds a
// file by the writers' lock's name: the helper takes the lock all the same, and saves.
TEST_F(SaveHelper, ALockFileOfAnotherAccountStopsNoSave) {
    ASSERT_EQ(chmod(game_.path().c_str(), 01777), 0);
    const std::string planted = game_ / ".system.cfg.lock";
    WriteFile(planted, Bytes());
    ASSERT_EQ(chown(planted.c_str(), 4321, 4321), 0);
    ASSERT_EQ(chmod(planted.c_str(), 0666), 0);
    const int held = open(planted.c_str(), O_RDWR);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const HelperAnswer answer =
        RunHelperSaying({source_, target_, AsReadNow(target_)}, scratch_.path(), kCaller);
    close(held);
    EXPECT_EQ(answer.status, 0) << answer.said;
    EXPECT_EQ(State(), "new");
    EXPECT_EQ(FolderContent(game_.path()), std::set<std::string>{"system.cfg"});
}

}  // namespace
