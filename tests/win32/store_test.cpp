// The store on real files through the real Win32 calls: share mode 0, Windows' own error texts,
// the replacing write, GetTempPathW and the move with an administrator's rights.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "editor/config_file.h"
#include "platform/error.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "platform/sha256.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/file_contents.h"
#include "support/message_log.h"
#include "support/read_error.h"

namespace {

using config::LineList;
using platform::Bytes;
using test_support::MessageLog;
using test_support::ReadFile;
using test_support::WriteFile;
using namespace test_support::expected;
namespace fs = std::filesystem;

// Encoded with Windows-1252 into the bytes most tests start from or expect to find back on disk.
const LineList kLines{u"[Kelvra]", u"version=3", u"lang=en", u"width=1920", u"height=1080"};

// A file held open with share mode 0, as the game or another editor may hold it.
class HeldFile {
public:
    // Share mode 0 makes every other open of the file fail with a sharing violation while this
    // handle lives. With OPEN_EXISTING, a missing file leaves INVALID_HANDLE_VALUE, which IsHeld
    // reports as not held.
    explicit HeldFile(const fs::path& path)
        : handle_(CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { CloseHandle(handle_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The file at `path` as a save that read it now would expect to replace it.
platform::ReplacedFile AsReadNow(const fs::path& path) {
    // Uses EXPECT rather than ASSERT because the gtest ASSERT macros cannot return from a function
    // that returns a value. The identity and the SHA-256 hex of the whole content are the pair the
    // move compares against the file it finds, as the changed-file cases show.
    platform::ExclusiveFile file;
    platform::FileIdentity identity;
    Bytes bytes;
    EXPECT_EQ(platform::ExclusiveFile::Open(path.string(), platform::FileAccess::Read,
                                            platform::FileCreation::OpenExisting, file),
              0);
    EXPECT_EQ(file.ReadAll(bytes), 0);
    EXPECT_EQ(file.Identify(identity), 0);
    return {identity, platform::Sha256Hex(bytes.data(), bytes.size())};
}

// Expected messages are built from the same trimmed text the store appends after "Cannot open
// file". The first test also checks that this text is not empty, has no final period and no
// trailing blank or control character.
std::string SharingViolationText() {
    return config::TrimErrorText(platform::DescribeError(ERROR_SHARING_VIOLATION));
}

class Win32Store : public testing::Test {
protected:
    // A random suffix gives each test its own folder under the temporary directory, and TearDown
    // removes it with everything in it. edited_path_ starts as the config file, but a test may
    // point it elsewhere.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("syseditor-test-" + std::to_string(std::random_device()()));
        fs::create_directories(folder_);
        config_ = folder_ / "system.cfg";
        edited_path_ = config_.string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Lists names only, without recursing. The save tests use it to prove that no new or scratch
    // file is left behind.
    std::set<std::string> FolderContent() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
    fs::path config_;
    // The file the editor's calls read and write.
    std::string edited_path_;
    MessageLog log_;
};

TEST_F(Win32Store, ReadOfAHeldFileRaisesTheOpenErrorWithWindowsOwnText) {
    WriteFile(config_, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    HeldFile held(config_);
    ASSERT_TRUE(held.IsHeld());
    // Starting with a non-empty list shows that a failed read leaves the caller's lines as they
    // were.
    LineList lines{u"kept"};
    EXPECT_EQ(test_support::ReadConfigError(log_.Sink(), edited_path_, lines),
              "Cannot open file \"" + config_.string() + "\". " + SharingViolationText());
    EXPECT_EQ(lines, LineList{u"kept"});
    const std::string reason = SharingViolationText();
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(reason.back(), '.');
    // The cast to unsigned char lets the non-ASCII bytes of a translated UTF-8 text count as above
    // a blank instead of as negative.
    EXPECT_GT(static_cast<unsigned char>(reason.back()), ' ');
}

TEST_F(Win32Store, ReadGivesTheLines) {
    WriteFile(config_, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    LineList lines;
    EXPECT_TRUE(editor::ReadConfig(log_.Sink(), test_support::kEnglish, edited_path_, lines,
                                   platform::CodePage::Windows1252()));
    EXPECT_EQ(lines, kLines);
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(Win32Store, DirectSaveLeavesExactlyTheBytesAndSparesAForeignScratchFile) {
    WriteFile(config_, Bytes(5000, 'x'));
    WriteFile(folder_ / "testdummyfile", Bytes{'m', 'i', 'n', 'e'});
    // Each content is shorter than the one before: 5000 bytes, then the five encoded lines, then
    // "short", then nothing. Matching the bytes exactly therefore shows that every save truncates
    // the file rather than only writing over its start.
    for (const LineList& lines : {kLines, LineList{u"short"}, LineList{}}) {
        EXPECT_TRUE(
            editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                                platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                                edited_path_, lines, platform::CodePage::Windows1252()));
        EXPECT_EQ(ReadFile(config_),
                  config::EncodeConfigLines(lines, platform::CodePage::Windows1252()));
    }
    EXPECT_TRUE(log_.messages().empty());
    EXPECT_EQ(ReadFile(folder_ / "testdummyfile"), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(FolderContent(), (std::set<std::string>{"system.cfg", "testdummyfile"}));
}

TEST_F(Win32Store, DirectSaveOfAHeldFileFailsAndLeavesIt) {
    const Bytes old = config::EncodeConfigLines(kLines, platform::CodePage::Windows1252());
    WriteFile(config_, old);
    {
        // The block closes the handle before the checks, so the folder listing and the read below
        // can open the file.
        HeldFile held(config_);
        EXPECT_FALSE(
            editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                                platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                                edited_path_, {u"new"}, platform::CodePage::Windows1252()));
    }
    // A single message: the no-write-access text followed by the open error with the system's own
    // reason.
    EXPECT_EQ(log_.messages(),
              std::vector<std::string>{kNoWriteAccess + "Cannot open file \"" + config_.string() +
                                       "\". " + SharingViolationText()});
    EXPECT_EQ(ReadFile(config_), old);
    // No new file is left beside the config file after the failed save.
    EXPECT_EQ(FolderContent(), std::set<std::string>{"system.cfg"});
}

// A save killed halfway leaves its new file beside the config file; the next save removes it, but
// not one that a running save still holds, nor a file that merely looks alike.
TEST_F(Win32Store, DirectSaveSweepsOnlyStaleFilesOfKilledSaves) {
    WriteFile(config_, {});
    // Three files: a stale new file in the killed-save form ".system.cfg.saving-" plus a suffix; a
    // second in the same form that stays held; and a third without the leading dot. Only the first
    // may be swept.
    WriteFile(folder_ / ".system.cfg.saving-4321", Bytes(1000, 'x'));
    WriteFile(folder_ / ".system.cfg.saving-live", Bytes(1, 'x'));
    WriteFile(folder_ / "system.cfg.saving-1", Bytes(1, 'x'));
    {
        HeldFile live(folder_ / ".system.cfg.saving-live");
        ASSERT_TRUE(live.IsHeld());
        EXPECT_TRUE(
            editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                                platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                                edited_path_, kLines, platform::CodePage::Windows1252()));
    }
    EXPECT_EQ(ReadFile(config_),
              config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    EXPECT_EQ(FolderContent(), (std::set<std::string>{".system.cfg.saving-live", "system.cfg",
                                                      "system.cfg.saving-1"}));
}

// The fixture never writes the config file here, so the save finds it missing. It reports the
// not-found message and creates nothing, not even a new file.
TEST_F(Win32Store, SaveOfAMissingFileWritesNothing) {
    EXPECT_FALSE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));
    EXPECT_EQ(log_.messages(), std::vector<std::string>{kNotFoundOnSave});
    EXPECT_TRUE(FolderContent().empty());
}

// The folder lets nobody create files while the config file itself could be written: the save
// goes through the temporary folder, and the administrator's helper, which finds the file as it
// was read, cannot put the new one in place without rights that Wine does not grant.
TEST_F(Win32Store, LockedFolderSendsTheSaveThroughTheTemporaryFolder) {
    // The runner script must provide a folder whose system.cfg holds "old" and in which no file
    // can be created.
    const char* locked = std::getenv("SYSEDITOR_LOCKED_FOLDER");
    ASSERT_NE(locked, nullptr) << "run through run_under_wine.sh";
    edited_path_ = std::string(locked) + "\\system.cfg";
    std::string temp_folder;
    ASSERT_EQ(config::GetTempFolder(temp_folder), 0);

    EXPECT_FALSE(
        editor::WriteConfig(log_.Sink(), test_support::kEnglish,
                            platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                            edited_path_, kLines, platform::CodePage::Windows1252()));

    // Two messages in this order: direct access failed, then the move failed. The file keeps its
    // old bytes.
    EXPECT_EQ(log_.messages(), (std::vector<std::string>{kNoDirectAccess, kMoveFailed}));
    EXPECT_EQ(ReadFile(edited_path_), (Bytes{'o', 'l', 'd'}));
    // The new file was written in a folder of the save's own, gone with it after the failed move.
    const std::string save_folder =
        temp_folder + "syseditor-save-" + std::to_string(GetCurrentProcessId()) + "-0";
    EXPECT_FALSE(fs::exists(save_folder));
    EXPECT_FALSE(fs::exists(temp_folder + "system.cfg"));
    // No "testdummyfile" is left in the locked folder either.
    EXPECT_FALSE(fs::exists(fs::path(locked) / "testdummyfile"));
}

// The folder must end in a backslash, exist, and come back unchanged from AddTrailingSeparator, so
// adding the separator twice does no harm.
TEST_F(Win32Store, TemporaryFolderIsTheUsersEndingInABackslash) {
    std::string folder;
    ASSERT_EQ(config::GetTempFolder(folder), 0);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(platform::FolderExists(folder));
    EXPECT_EQ(config::AddTrailingSeparator(folder), folder);
}

// The move runs syseditor-replace.exe, found beside this program, with the rights it asks for.
TEST_F(Win32Store, ShellMovesOverTheFileOrReportsWhyNot) {
    const Bytes old{'o', 'l', 'd'};
    const Bytes fresh = config::EncodeConfigLines(kLines, platform::CodePage::Windows1252());
    WriteFile(config_, old);
    const platform::ReplacedFile as_read = AsReadNow(config_);
    const fs::path source = folder_ / "moved.cfg";

    // The target's folder "gone" does not exist, so the move reports NotMoved and the source stays
    // where it was.
    WriteFile(source, fresh);
    EXPECT_EQ(
        config::ShellMoveFile(platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                              source.string(), (folder_ / "gone" / "system.cfg").string(), as_read),
        platform::MoveResult::NotMoved);
    EXPECT_TRUE(fs::exists(source));

    // Another program holding the file for a moment is waited out.
    {
        // The handle is released from another thread after one second, so Moved shows that
        // ShellMoveFile retried past the sharing violation. The join comes before the block ends,
        // because the thread refers to held.
        auto held = std::make_unique<HeldFile>(config_);
        ASSERT_TRUE(held->IsHeld());
        std::thread release([&held] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            held.reset();
        });
        EXPECT_EQ(config::ShellMoveFile(
                      platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                      source.string(), config_.string(), as_read),
                  platform::MoveResult::Moved);
        release.join();
    }
    // After the move the config file holds the new bytes, and the source name is gone rather than
    // copied.
    EXPECT_EQ(ReadFile(config_), fresh);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(FolderContent(), std::set<std::string>{"system.cfg"});

    // The identity is taken fresh here, so the only reason for NotMoved is that the source no
    // longer exists.
    EXPECT_EQ(
        config::ShellMoveFile(platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                              source.string(), config_.string(), AsReadNow(config_)),
        platform::MoveResult::NotMoved);
}

// What another program did to the config after the save read it, while the elevation prompt was
// up: the helper finds it, replaces nothing and leaves the new file to the save.
TEST_F(Win32Store, ShellMoveReplacesOnlyTheFileAsItWasRead) {
    const Bytes old{'o', 'l', 'd'};
    const Bytes theirs{'t', 'h', 'e', 'i', 'r', 's'};
    const fs::path source = folder_ / "moved.cfg";
    // Each case changes the config file between the read and the move. The second case writes the
    // same bytes through another file, so the hash still matches and only the file identity
    // differs; this shows that the identity is checked too. left is what the config file must
    // still hold.
    const struct {
        const char* what;
        std::function<void()> change;
        Bytes left;
    } cases[] = {
        {"other bytes written into it", [&] { WriteFile(config_, theirs); }, theirs},
        {"the same bytes in another file put in its place",
         [&] {
             WriteFile(folder_ / "other.cfg", old);
             fs::rename(folder_ / "other.cfg", config_);
         },
         old},
    };
    for (const auto& c : cases) {
        // Both files are written again each round, because a case leaves the source in place and
        // the config file changed.
        WriteFile(config_, old);
        WriteFile(source, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
        const platform::ReplacedFile as_read = AsReadNow(config_);
        c.change();
        EXPECT_EQ(config::ShellMoveFile(
                      platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly),
                      source.string(), config_.string(), as_read),
                  platform::MoveResult::ReplacedFileChanged)
            << c.what;
        EXPECT_EQ(ReadFile(config_), c.left) << c.what;
        EXPECT_TRUE(fs::exists(source)) << c.what;
        EXPECT_EQ(FolderContent(), (std::set<std::string>{"moved.cfg", "system.cfg"})) << c.what;
    }
}

// FolderPart keeps everything up to and including the last backslash, colon or slash, and
// FileNamePart keeps the rest. "C:system.cfg" splits into "C:" and "system.cfg", a bare name has
// an empty folder, and joining the two parts always gives the path back.
TEST(Win32Paths, SplitAfterTheLastBackslashColonOrSlash) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Games\\Kelvra\\system.cfg", "C:\\Games\\Kelvra\\"},
        {"C:system.cfg", "C:"},
        {"C:/Games/system.cfg", "C:/Games/"},
        {"system.cfg", ""},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(config::FolderPart(path), folder) << path;
        EXPECT_EQ(config::FolderPart(path) + config::FileNamePart(path), path) << path;
    }
    EXPECT_EQ(config::AddTrailingSeparator("C:\\Temp"), "C:\\Temp\\");
    // An empty folder stays empty rather than becoming a root separator.
    EXPECT_EQ(config::AddTrailingSeparator(""), "");
}

}  // namespace
