#include "config/store.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/codec.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "support/bytes.h"
#include "support/expected_messages.h"
#include "support/fake_mover.h"
#include "support/message_log.h"
#include "support/read_error.h"
#include "support/scratch_folder.h"
#include "support/unprivileged.h"

namespace {

using namespace test_support::expected;

using config::ConfigPath;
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
    void SetUp() override { ConfigPath = config_path_; }

    ScratchFolder folder_;
    const std::string config_path_ = folder_ / "system.cfg";
    const std::string temp_folder_ = folder_ / "runtime";
    MessageLog log_;
};

// Inside an unprivileged child: the temporary folder is one of the test's own.
void UseTempFolder(const std::string& folder) {
    mkdir(folder.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

TEST_F(Store, ReadReplacesTheListWithTheFileLines) {
    WriteFile(config_path_, config::EncodeConfigLines(kLines));
    LineList lines{u"left over"};
    EXPECT_TRUE(config::ReadConfig(lines));
    EXPECT_EQ(lines, kLines);
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(Store, ReadOfAMissingFileOrFolderLeavesTheListAlone) {
    for (const std::string& path :
         {folder_ / "missing.cfg", folder_ / "missing/system.cfg", std::string("system.cfg")}) {
        MessageLog log;
        ConfigPath = path;
        LineList lines{u"kept"};
        EXPECT_EQ(Outcome(config::ReadConfig(lines), log), Expected(false, {kNotFoundOnLoad}))
            << path;
        EXPECT_EQ(lines, LineList{u"kept"});
    }
}

TEST_F(Store, ReadOfAFileHeldByAnotherProgramRaisesTheOpenError) {
    WriteFile(config_path_, config::EncodeConfigLines(kLines));
    platform::ExclusiveFile held;
    ASSERT_EQ(platform::ExclusiveFile::Open(config_path_, platform::FileAccess::Read,
                                            platform::FileCreation::OpenExisting, held),
              0);
    // A relative path is named in full in the error.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    ConfigPath = "./system.cfg";
    LineList lines{u"kept"};
    EXPECT_EQ(test_support::ReadConfigError(lines),
              "Cannot open file \"" + config_path_ + "\". Resource temporarily unavailable");
    std::filesystem::current_path(before);
    EXPECT_EQ(lines, LineList{u"kept"});
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(Store, ReadOfAFileWithoutReadRightsRaisesTheOpenError) {
    const std::string path = config_path_;
    EXPECT_EQ(RunUnprivileged([&] {
                  WriteFile(path, {});
                  chmod(path.c_str(), 0200);
                  ConfigPath = path;
                  LineList lines;
                  return test_support::ReadConfigError(lines);
              }),
              "Cannot open file \"" + path + "\". Permission denied");
}

TEST_F(Store, SaveOfAMissingFileOrFolderWritesNothing) {
    for (const std::string& path : {folder_ / "missing.cfg", folder_ / "missing/system.cfg"}) {
        MessageLog log;
        FakeMover mover(FakeMover::Behaviour::Move);
        ConfigPath = path;
        EXPECT_EQ(Outcome(config::WriteConfig(kLines), log), Expected(false, {kNotFoundOnSave}));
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
        EXPECT_EQ(Outcome(config::WriteConfig(c.lines), log), Expected(true, {})) << c.name;
        EXPECT_EQ(ReadFile(config_path_), config::EncodeConfigLines(c.lines)) << c.name;
    }
    EXPECT_TRUE(ReadFile(config_path_).empty());
}

TEST_F(Store, DirectSaveKeepsPermissionsAndLinks) {
    const std::string real = folder_ / "real.cfg";
    WriteFile(real, test_support::Bytes("old\r\n"));
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), config_path_.c_str()), 0);

    EXPECT_TRUE(config::WriteConfig(kLines));

    struct stat info {};
    ASSERT_EQ(lstat(config_path_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(real), config::EncodeConfigLines(kLines));
}

TEST_F(Store, SaveNeverTouchesSomeoneElsesScratchFileAndLeavesNothingBehind) {
    WriteFile(config_path_, {});
    WriteFile(folder_ / "testdummyfile", test_support::Bytes("not ours"));
    EXPECT_TRUE(config::WriteConfig(kLines));
    EXPECT_EQ(ReadFile(folder_ / "testdummyfile"), test_support::Bytes("not ours"));
    EXPECT_EQ(FolderContent(folder_.path()),
              (std::set<std::string>{"system.cfg", "testdummyfile"}));
}

TEST_F(Store, ScratchProbeTellsWritableFoldersFromReadOnlyOnes) {
    WriteFile(config_path_, {});
    EXPECT_TRUE(config::CanWriteConfigFolder());
    EXPECT_EQ(FolderContent(folder_.path()), std::set<std::string>{"system.cfg"});

    const std::string read_only = folder_ / "read-only";
    EXPECT_EQ(RunUnprivileged([&] {
                  mkdir(read_only.c_str(), 0555);
                  ConfigPath = read_only + "/system.cfg";
                  return std::to_string(config::CanWriteConfigFolder());
              }),
              "0");
}

TEST_F(Store, DirectSaveOfAReadOnlyFileFailsWithoutTryingTheTemporaryFolder) {
    const std::string path = config_path_;
    const std::string temp = temp_folder_;
    EXPECT_EQ(
        RunUnprivileged([&] {
            UseTempFolder(temp);
            WriteFile(path, test_support::Bytes("old"));
            chmod(path.c_str(), 0444);
            ConfigPath = path;
            MessageLog log;
            FakeMover mover(FakeMover::Behaviour::Move);
            const bool result = config::WriteConfig(kLines);
            return Outcome(result, log) + " / " + mover.Calls() +
                   (ReadFile(path) == test_support::Bytes("old") ? " / unchanged" : "");
        }),
        Expected(false, {kNoWriteAccess + "Cannot open file \"" + path + "\". Permission denied"}) +
            " /  / unchanged");
}

TEST_F(Store, DirectSaveThatFailsHalfwayLeavesTheOldFileWhole) {
    const std::string path = config_path_;
    const std::string folder = folder_.path();
    EXPECT_EQ(
        RunUnprivileged([&] {
            const Bytes old = config::EncodeConfigLines(kLines);
            WriteFile(path, old);
            // The disk fills up a few kilobytes into the new file.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            LineList big;
            for (int i = 0; i < 2000; ++i) {
                big.push_back(u"key" + std::u16string(20, u'v'));
            }
            ConfigPath = path;
            MessageLog log;
            const bool result = config::WriteConfig(big);
            return Outcome(result, log) + (ReadFile(path) == old ? " / old file whole" : "") +
                   " / " + std::to_string(FolderContent(folder).size()) + " file";
        }),
        Expected(false, {kNoWriteAccess + "Cannot write file \"" + path + "\". File too large"}) +
            " / old file whole / 1 file");
}

// The folder refuses new files while the config file itself could be written: the save goes
// through the temporary folder and the elevated move.
struct TempRouteCase {
    const char* name;
    FakeMover::Behaviour mover;
    LineList lines;
    std::vector<std::string> messages;
    bool result;
    bool file_replaced;
    bool temp_file_left;
};

// Test names carry the case name; the values would only be noise there.
void PrintTo(const TempRouteCase& c, std::ostream* out) { *out << c.name; }

class StoreTempRoute : public Store, public testing::WithParamInterface<TempRouteCase> {};

TEST_P(StoreTempRoute, ShowsTheNoticeThenMovesTheFile) {
    const TempRouteCase& c = GetParam();
    const std::string locked = folder_ / "locked";
    // Any name: the temporary file takes the config file's own.
    const std::string path = locked + "/client settings.cfg";
    const std::string temp = temp_folder_;
    const Bytes old = test_support::Bytes("old content that is longer than the new one\r\n");
    const std::string outcome = RunUnprivileged([&] {
        UseTempFolder(temp);
        mkdir(locked.c_str(), 0755);
        WriteFile(path, old);
        chmod(path.c_str(), 0666);
        chmod(locked.c_str(), 0555);
        ConfigPath = path;
        MessageLog log;
        FakeMover mover(c.mover);
        const bool result = config::WriteConfig(c.lines);
        const Bytes now = ReadFile(path);
        const Bytes expected = config::EncodeConfigLines(c.lines);
        return Outcome(result, log) + " / " + mover.Calls() +
               (now == expected ? " / replaced"
                : now == old    ? " / unchanged"
                                : " / torn") +
               (test_support::PathExists(temp + "/client settings.cfg") ? " / temp left" : "");
    });
    EXPECT_EQ(outcome, Expected(c.result, c.messages) + " / " + temp + "/client settings.cfg -> " +
                           path + ";" + (c.file_replaced ? " / replaced" : " / unchanged") +
                           (c.temp_file_left ? " / temp left" : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreTempRoute,
    testing::Values(
        TempRouteCase{
            "Moved", FakeMover::Behaviour::Move, kLines, {kNoDirectAccess}, true, true, false},
        TempRouteCase{
            "EmptyListMoved", FakeMover::Behaviour::Move, {}, {kNoDirectAccess}, true, true, false},
        TempRouteCase{"Cancelled",
                      FakeMover::Behaviour::Cancel,
                      kLines,
                      {kNoDirectAccess, kMoveFailed},
                      false,
                      false,
                      true},
        TempRouteCase{"SourceStillThere",
                      FakeMover::Behaviour::ClaimButLeaveSource,
                      kLines,
                      {kNoDirectAccess, kMoveFailed},
                      false,
                      false,
                      true}),
    [](const testing::TestParamInfo<TempRouteCase>& param_info) { return param_info.param.name; });

TEST_F(Store, TemporaryFileThatCannotBeCreatedStopsBeforeTheMove) {
    const std::string locked = folder_ / "locked";
    const std::string path = locked + "/system.cfg";
    const std::string temp = temp_folder_;
    EXPECT_EQ(RunUnprivileged([&] {
                  UseTempFolder(temp);
                  // A folder squats on the temporary file's name.
                  mkdir((temp + "/system.cfg").c_str(), 0700);
                  mkdir(locked.c_str(), 0755);
                  WriteFile(path, test_support::Bytes("old"));
                  chmod(locked.c_str(), 0555);
                  ConfigPath = path;
                  MessageLog log;
                  FakeMover mover(FakeMover::Behaviour::Move);
                  const bool result = config::WriteConfig(kLines);
                  return Outcome(result, log) + " / " + mover.Calls();
              }),
              Expected(false, {kNoDirectAccess, kCannotContinue + "Cannot create file \"" + temp +
                                                    "/system.cfg\". Is a directory"}) +
                  " / ");
}

TEST_F(Store, MoveOfAVanishedFileFailsWithoutAskingTheSystem) {
    WriteFile(config_path_, {});
    FakeMover mover(FakeMover::Behaviour::Move);
    EXPECT_FALSE(config::ShellMoveFile(folder_ / "gone.cfg", config_path_));
    EXPECT_EQ(mover.Calls(), "");
}

}  // namespace
