#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/file.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix/pkexec_move.h"
#include "support/bytes.h"
#include "support/needs_root.h"
#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using platform::ExclusiveFile;
using platform::FileAccess;
using platform::FileCreation;
using test_support::ScratchFolder;

TEST(PkexecMove, EveryPathIsAnAbsoluteArgumentOfItsOwnForOurHelper) {
    const std::string hostile = "/tmp/a b; rm -rf ~ $(reboot) \"'`";
    const std::string digest(64, 'e');
    const std::vector<std::string> helper_call{platform::SaveHelperPath(), hostile,
                                               platform::AbsolutePath("-rf /games/system.cfg"),
                                               "7:42:" + digest};
    // A window's program never lets pkexec ask in a terminal; a command-line program does.
    std::vector<std::string> from_window{"/usr/bin/pkexec", "--disable-internal-agent"};
    from_window.insert(from_window.end(), helper_call.begin(), helper_call.end());
    std::vector<std::string> from_terminal{"/usr/bin/pkexec"};
    from_terminal.insert(from_terminal.end(), helper_call.begin(), helper_call.end());
    EXPECT_EQ(platform::PkexecMoveCommand(hostile, "-rf /games/system.cfg", {{7, 42}, digest},
                                          platform::RightsPrompt::DesktopOnly),
              from_window);
    EXPECT_EQ(platform::PkexecMoveCommand(hostile, "-rf /games/system.cfg", {{7, 42}, digest},
                                          platform::RightsPrompt::DesktopOrTerminal),
              from_terminal);
    EXPECT_EQ(platform::AbsolutePath("-rf /games/system.cfg").front(), '/');
    // The helper is named by the absolute path it is installed at.
    EXPECT_EQ(platform::SaveHelperPath().front(), '/');
    EXPECT_TRUE(platform::SaveHelperPath().ends_with("/syseditor/syseditor-save-helper"));
}

// ".." after a linked folder leads where the link leads, not back to the link's own folder: the
// helper must be handed the very file the editor looked at, relative paths included.
TEST(PkexecMove, PathsNameTheFilesTheKernelFinds) {
    ScratchFolder folder;
    ASSERT_EQ(mkdir((folder / "game").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "game/data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "other").c_str(), 0755), 0);
    test_support::WriteFile(folder / "game/system.cfg", test_support::Bytes("game"));
    test_support::WriteFile(folder / "other/system.cfg", test_support::Bytes("other"));
    ASSERT_EQ(symlink("../game/data", (folder / "other/data").c_str()), 0);
    const auto same_file = [](const std::string& left, const std::string& right) {
        struct stat a {
        }, b{};
        return stat(left.c_str(), &a) == 0 && stat(right.c_str(), &b) == 0 &&
               a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    };
    const std::string through_link = folder / "other/data/../system.cfg";
    ASSERT_TRUE(same_file(through_link, folder / "game/system.cfg"));

    const std::vector<std::string> absolute = platform::PkexecMoveCommand(
        through_link, through_link, {}, platform::RightsPrompt::DesktopOrTerminal);
    EXPECT_TRUE(same_file(absolute.at(2), folder / "game/system.cfg")) << absolute.at(2);
    EXPECT_TRUE(same_file(absolute.at(3), folder / "game/system.cfg")) << absolute.at(3);

    const std::string previous = std::filesystem::current_path().string();
    ASSERT_EQ(chdir((folder / "other").c_str()), 0);
    const std::vector<std::string> relative = platform::PkexecMoveCommand(
        "data/../system.cfg", "data/../system.cfg", {}, platform::RightsPrompt::DesktopOrTerminal);
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(relative.at(3).front(), '/');
    EXPECT_TRUE(same_file(relative.at(2), folder / "game/system.cfg")) << relative.at(2);
    EXPECT_TRUE(same_file(relative.at(3), folder / "game/system.cfg")) << relative.at(3);
}

TEST(PkexecMove, ExitStatusOfTheProgramIsReported) {
    EXPECT_EQ(platform::RunProgramReadingErrors({"/bin/sh", "-c", "exit 0"}).status, 0);
    EXPECT_EQ(platform::RunProgramReadingErrors({"/bin/sh", "-c", "exit 126"}).status,
              platform::kPkexecNotAuthorized);
    EXPECT_EQ(platform::RunProgramReadingErrors({"/bin/sh", "-c", "kill -9 $$"}).status, -1);
    EXPECT_NE(platform::RunProgramReadingErrors({"/nonexistent/pkexec", "/usr/bin/mv"}).status, 0);
    EXPECT_EQ(platform::RunProgramReadingErrors({}).status, -1);
}

TEST(PkexecMove, StandardErrorIsReadAndTheStatusKept) {
    const platform::ProgramOutcome outcome =
        platform::RunProgramReadingErrors({"/bin/sh", "-c", "echo one >&2; echo two >&2; exit 3"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.error_output, "one\ntwo\n");
    EXPECT_EQ(platform::RunProgramReadingErrors({"/nonexistent/pkexec"}).status, -1);
}

// pkexec's words when no agent can ask for the password: from a terminal, where its own text
// agent failed too, and from a menu, where it had no terminal to ask in.
const std::string kNoAgentInTerminal =
    "Error executing command as another user: No authentication agent found.\n";
const std::string kNoAgentWithoutTerminal =
    "Error creating textual authentication agent: Error opening current controlling terminal for "
    "the process (`/dev/tty'): No such device or address (polkit-error-quark, 0)\n";

// pkexec's words and status when no agent can ask for the password, and its other failures.
TEST(PkexecMove, OnlyTheMissingAgentIsTakenForOne) {
    const std::string no_agent = kNoAgentInTerminal;
    const struct {
        int status;
        std::string said;
        bool no_agent;
    } cases[] = {
        {platform::kPkexecFailed, no_agent, true},
        {platform::kPkexecFailed, kNoAgentWithoutTerminal, true},
        {platform::kPkexecNotAuthorized, kNoAgentWithoutTerminal, false},
        {platform::kPkexecNotAuthorized,
         "Error executing command as another user: Request dismissed\n", false},
        {platform::kPkexecFailed,
         "Error executing command as another user: Not authorized\n\nThis incident has been "
         "reported.\n",
         false},
        {0, no_agent, false},
        {-1, "", false},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(platform::ReportsNoAgent({example.status, example.said}), example.no_agent)
            << example.status << " " << example.said;
    }
}

// pkexec itself cannot run without polkit's daemon here: a stand-in says what it says without an
// agent, with a terminal and without, and the move tells the missing agent apart from any other
// failure, for the editor to tell the user; the helper's answer that the file changed comes
// through as such.
TEST(PkexecMove, AMissingAgentIsToldApart) {
    const auto saying = [](const std::string& text, int status) {
        return std::vector<std::string>{
            "/bin/sh", "-c", "printf '%s' \"$0\" >&2; exit " + std::to_string(status), text};
    };
    using platform::MoveResult;
    EXPECT_EQ(platform::RunPkexecMove(saying(kNoAgentInTerminal, 127)),
              MoveResult::NoAuthenticationAgent);
    EXPECT_EQ(platform::RunPkexecMove(saying(kNoAgentWithoutTerminal, 127)),
              MoveResult::NoAuthenticationAgent);
    EXPECT_EQ(platform::RunPkexecMove({"/bin/sh", "-c", "exit 126"}), MoveResult::NotMoved);
    EXPECT_EQ(platform::RunPkexecMove({"/bin/sh", "-c", "exit 3"}),
              MoveResult::ReplacedFileChanged);
    EXPECT_EQ(platform::RunPkexecMove({"/bin/sh", "-c", "exit 0"}), MoveResult::Moved);
    // pkexec's words come back as it said them, for the caller to pass on or not.
    EXPECT_EQ(platform::RunPkexecMove(saying(kNoAgentInTerminal, 127)).said, kNoAgentInTerminal);
}

// Readers never wait, and writers wait for each other; the lock leaves nothing behind.
TEST(WriterLock, KeepsOutOtherWritersButNoReader) {
    ScratchFolder folder;
    const std::string path = folder / "system.cfg";
    test_support::WriteFile(path, test_support::Bytes("x"));
    platform::WriterLock first, second;
    ASSERT_EQ(platform::WriterLock::Take(path, std::chrono::milliseconds(0), first), 0);
    ExclusiveFile reader;
    EXPECT_EQ(ExclusiveFile::Open(path, FileAccess::Read, FileCreation::OpenExisting, reader), 0);
    EXPECT_TRUE(platform::IsInUseError(
        platform::WriterLock::Take(path, std::chrono::milliseconds(30), second)));
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(platform::WriterLock::Take(path, std::chrono::milliseconds(0), second), 0);
    second.Release();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Whoever may write the folder could put a second name of another file where the lock file goes:
// it is neither given an owner nor rights, and no lock is taken through it.
TEST(WriterLock, GivesNothingToAFileFoundInItsPlace) {
    ScratchFolder folder;
    const std::string path = folder / "system.cfg";
    test_support::WriteFile(path, test_support::Bytes("x"));
    const std::string other = folder / "other";
    test_support::WriteFile(other, test_support::Bytes("secret"));
    ASSERT_EQ(chmod(other.c_str(), 0600), 0);
    ASSERT_EQ(link(other.c_str(), (folder / ".system.cfg.lock").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(other.c_str(), &before), 0);
    platform::WriterLock lock;
    const platform::ErrorCode error =
        platform::WriterLock::Take(path, std::chrono::milliseconds(0), lock);
    EXPECT_NE(error, 0);
    EXPECT_FALSE(platform::IsInUseError(error));
    struct stat after {};
    ASSERT_EQ(stat(other.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_nlink, 2u);
}

// Another account that may read the file but not write it, holding it open and locked in every
// way a reader can, keeps no writer out; it cannot take the writers' lock either, and cannot
// open the lock file while a writer holds it.
TEST(WriterLock, AReaderOfAnotherAccountCannotHoldItUp) {
    SKIP_UNLESS_ROOT();
    ScratchFolder scratch;
    const std::string game = scratch / "game";
    ASSERT_EQ(mkdir(game.c_str(), 0755), 0);
    ASSERT_EQ(chown(game.c_str(), 0, 0), 0);
    const std::string path = game + "/system.cfg";
    test_support::WriteFile(path, test_support::Bytes("x"));
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    std::string reader_said;
    std::thread reader([&] {
        reader_said = test_support::RunUnprivileged([&] {
            std::string said;
            const int fd = open(path.c_str(), O_RDONLY);
            struct flock whole {};
            whole.l_type = F_RDLCK;
            said += flock(fd, LOCK_EX | LOCK_NB) == 0 ? "flock " : "no-flock ";
            said += fcntl(fd, F_SETLK, &whole) == 0 ? "fcntl " : "no-fcntl ";
            platform::WriterLock lock;
            said += platform::WriterLock::Take(path, std::chrono::milliseconds(0), lock) == 0
                        ? "writer-lock"
                        : "no-writer-lock";
            char byte = 0;
            static_cast<void>(!write(ready[1], "r", 1));
            static_cast<void>(!read(done[0], &byte, 1));
            return said;
        });
    });
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    platform::WriterLock lock;
    EXPECT_EQ(platform::WriterLock::Take(path, std::chrono::milliseconds(0), lock), 0);
    const std::string lock_file = game + "/.system.cfg.lock";
    const std::string opened_lock = test_support::RunUnprivileged(
        [&] { return open(lock_file.c_str(), O_RDONLY) < 0 ? std::string("refused") : "opened"; });
    lock.Release();
    ASSERT_EQ(write(done[1], "d", 1), 1);
    reader.join();
    EXPECT_EQ(reader_said, "flock fcntl no-writer-lock");
    EXPECT_EQ(opened_lock, "refused");
    for (const int fd : {ready[0], ready[1], done[0], done[1]}) {
        close(fd);
    }
}

TEST(ExclusiveFile, CreationRulesOfEachOpen) {
    ScratchFolder folder;
    const std::string path = folder / "file";
    ExclusiveFile file;
    EXPECT_NE(ExclusiveFile::Open(path, FileAccess::Write, FileCreation::OpenExisting, file), 0);
    ASSERT_EQ(ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::CreateNew, file), 0);
    ASSERT_EQ(file.WriteAll(test_support::Bytes("abc")), 0);
    file.Close();
    EXPECT_TRUE(platform::IsAlreadyExistsError(
        ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::CreateNew, file)));
    EXPECT_EQ(test_support::ReadFile(path), test_support::Bytes("abc"));
    ASSERT_EQ(ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::CreateAlways, file),
              0);
    file.Close();
    EXPECT_TRUE(test_support::ReadFile(path).empty());

    // A link planted where a file is to be created is not followed.
    const std::string victim = folder / "victim";
    test_support::WriteFile(victim, test_support::Bytes("keep"));
    ASSERT_EQ(symlink(victim.c_str(), (folder / "link").c_str()), 0);
    EXPECT_NE(ExclusiveFile::Open(folder / "link", FileAccess::ReadWrite,
                                  FileCreation::CreateAlways, file),
              0);
    EXPECT_EQ(test_support::ReadFile(victim), test_support::Bytes("keep"));
}

// A pipe or a folder swapped in for the file after its existence was checked: every open refuses
// it at once instead of waiting for a peer, with or without one on the other end.
TEST(ExclusiveFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    ScratchFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    alarm(20);  // a blocking open would hang the test; this ends it instead
    for (const bool reader : {false, true}) {
        const int peer = reader ? open(pipe.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        for (const auto& [access, creation] :
             {std::pair{FileAccess::Read, FileCreation::OpenExisting},
              std::pair{FileAccess::Write, FileCreation::OpenExisting},
              std::pair{FileAccess::ReadWrite, FileCreation::CreateAlways}}) {
            ExclusiveFile file;
            const platform::ErrorCode error = ExclusiveFile::Open(pipe, access, creation, file);
            EXPECT_NE(error, 0);
            EXPECT_FALSE(file.IsOpen());
            if (reader) {
                EXPECT_EQ(platform::DescribeError(error), "Operation not supported");
            }
        }
        if (peer >= 0) {
            close(peer);
        }
    }
    ExclusiveFile file;
    EXPECT_EQ(platform::DescribeError(ExclusiveFile::Open(folder.path(), FileAccess::Read,
                                                          FileCreation::OpenExisting, file)),
              "Is a directory");
    alarm(0);
}

// Exactly what the file holds, from where the reading starts.
TEST(ExclusiveFile, ReadAllReadsTheWholeFileAndNoMore) {
    ScratchFolder folder;
    const std::string path = folder / "file";
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{(1u << 20) + 3}}) {
        platform::Bytes content(size);
        for (std::size_t i = 0; i < size; ++i) {
            content[i] = static_cast<std::uint8_t>(i * 7);
        }
        test_support::WriteFile(path, content);
        ExclusiveFile file;
        ASSERT_EQ(ExclusiveFile::Open(path, FileAccess::Read, FileCreation::OpenExisting, file), 0);
        platform::Bytes read;
        ASSERT_EQ(file.ReadAll(read), 0);
        EXPECT_EQ(read, content) << size;
        EXPECT_EQ(read.capacity(), size) << size;
    }
}

TEST(ExistenceChecks, FollowLinksAndTellFilesFromFolders) {
    ScratchFolder folder;
    test_support::WriteFile(folder / "file", {});
    ASSERT_EQ(symlink((folder / "file").c_str(), (folder / "link").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_TRUE(platform::FileExists(folder / "file"));
    EXPECT_TRUE(platform::FileExists(folder / "link"));
    EXPECT_FALSE(platform::FileExists(folder.path()));
    EXPECT_FALSE(platform::FileExists(folder / "pipe"));
    EXPECT_FALSE(platform::FileExists(folder / "missing"));
    EXPECT_TRUE(platform::FolderExists(folder.path()));
    EXPECT_FALSE(platform::FolderExists(folder / "file"));
    EXPECT_FALSE(platform::FolderExists(""));
}

// Environment variables are process-wide; each case runs in a child of its own.
std::string TempFolderWith(const std::string& runtime, const std::string& temp) {
    return test_support::RunUnprivileged([&] {
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("TMPDIR", temp.c_str(), 1);
        std::string folder;
        const platform::ErrorCode error = platform::PrivateTempFolder(folder);
        struct stat info {};
        lstat(folder.c_str(), &info);
        return folder + (error == 0 ? " ok " : " refused ") + std::to_string(info.st_mode & 0777);
    });
}

TEST(PrivateTempFolder, OnlyAFolderNobodyElseCanWriteTo) {
    SKIP_UNLESS_ROOT();
    ScratchFolder folder;
    const std::string runtime = folder / "runtime";
    const std::string temp = folder / "tmp";
    const std::string own =
        temp + "/syseditor-" +
        std::to_string(geteuid() == 0 ? test_support::kUnprivilegedUser : geteuid());
    test_support::RunUnprivileged([&] {
        mkdir(runtime.c_str(), 0700);
        mkdir(temp.c_str(), 0777);
        return std::string();
    });

    EXPECT_EQ(TempFolderWith(runtime, temp), runtime + " ok 448");

    // A runtime folder that others may enter is passed over for one of our own under TMPDIR.
    test_support::RunUnprivileged([&] { return std::to_string(chmod(runtime.c_str(), 0755)); });
    EXPECT_EQ(TempFolderWith(runtime, temp), own + " ok 448");

    // Someone else's link or folder in that place is neither followed nor used, nor does it
    // block us: a fresh folder of our own is made beside it.
    test_support::RunUnprivileged([&] {
        rmdir(own.c_str());
        return std::to_string(symlink(runtime.c_str(), own.c_str()));
    });
    const std::string beside_link = TempFolderWith(runtime, temp);
    EXPECT_TRUE(beside_link.starts_with(own + "-")) << beside_link;
    EXPECT_TRUE(beside_link.ends_with(" ok 448")) << beside_link;
    unlink(own.c_str());
    // Root's folder stands for another user's.
    ASSERT_EQ(geteuid(), 0u) << "the tests run as root, as CI runs them";
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    const std::string beside_folder = TempFolderWith(runtime, temp);
    EXPECT_TRUE(beside_folder.starts_with(own + "-")) << beside_folder;
    EXPECT_TRUE(beside_folder.ends_with(" ok 448")) << beside_folder;
    // Every save takes the same one again, leaving no trail of folders.
    EXPECT_EQ(beside_folder, beside_link);
    EXPECT_EQ(TempFolderWith(runtime, temp), beside_folder);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
