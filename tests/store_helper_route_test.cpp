// The save through the temporary folder from end to end: the editor's side runs as an unprivileged
// user with its temporary folder on one tmpfs and the game's folder on another; the test's root
// stands in for pkexec (which cannot run here) and runs the save helper on the command line that
// the editor would hand to pkexec.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "platform/file_mover.h"
#include "platform/posix/pkexec_move.h"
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

// Root's side of a socket: each request is the source and the destination of one move, answered
// with one byte, the helper's exit status.
class PasswordPromptLeftOut {
public:
    PasswordPromptLeftOut() {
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
        return [fd](const std::string& source, const std::string& destination) {
            const std::string request = source + '\0' + destination + '\0';
            if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
                return false;
            }
            unsigned char status = 1;
            return read(fd, &status, 1) == 1 && status == 0;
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
            std::vector<std::string> command = platform::PkexecMoveCommand(source, destination);
            commands_.push_back(command.at(0) + " " + command.at(1));
            // pkexec runs the helper named by its first argument, with the caller's number.
            command.erase(command.begin());
            command[0] = SYSEDITOR_SAVE_HELPER_BUILT;
            const unsigned char status =
                static_cast<unsigned char>(test_support::RunWithEnvironment(
                    command, {"PKEXEC_UID=" + std::to_string(test_support::kUnprivilegedUser)}));
            write(fds_[0], &status, 1);
        }
    }

    int fds_[2] = {-1, -1};
    std::thread server_;
    std::vector<std::string> commands_;
};

config::LineList ManyLines() {
    config::LineList lines;
    for (int i = 0; i < 600; ++i) {
        lines.push_back(u"option_" + std::u16string(30, u'a' + static_cast<char16_t>(i % 26)));
    }
    return lines;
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
    const std::string real = game / "real.cfg";
    const std::string path = game / "system.cfg";
    const Bytes old = config::EncodeConfigLines({u"old", u"content"});
    WriteFile(real, old);
    ASSERT_EQ(chown(real.c_str(), 1234, 2345), 0);
    ASSERT_EQ(chmod(real.c_str(), 0664), 0);
    ASSERT_EQ(std::system(("setfacl -m u:4242:rw '" + real + "'").c_str()), 0);
    ASSERT_EQ(symlink("real.cfg", path.c_str()), 0);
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
    const std::string outcome = test_support::RunUnprivileged([&] {
        setenv("XDG_RUNTIME_DIR", temp.path().c_str(), 1);
        platform::SetFileMover(prompt.Mover());
        config::ConfigPath = path;
        test_support::MessageLog log;
        std::string text = config::WriteConfig(lines) ? "true" : "false";
        for (const std::string& message : log.messages()) {
            text += " | " + message;
        }
        return text;
    });
    std::string expected = c.replaced ? "true" : "false";
    for (const std::string& message : c.messages) {
        expected += " | " + message;
    }
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(ReadFile(real), c.replaced ? config::EncodeConfigLines(lines) : old);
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
    EXPECT_EQ(test_support::PathExists(temp / "system.cfg"), !c.replaced);
    EXPECT_EQ(prompt.commands(),
              std::vector<std::string>{"/usr/bin/pkexec " + platform::SaveHelperPath()});
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreThroughHelper,
    testing::Values(HelperRouteCase{"Saved", 0, {kNoDirectAccess}, true},
                    HelperRouteCase{"DiskFull", 80 * 1024, {kNoDirectAccess, kMoveFailed}, false}),
    [](const testing::TestParamInfo<HelperRouteCase>& param_info) {
        return param_info.param.name;
    });

}  // namespace
