// What a save tells the administrator's save helpers of the file it expects to replace, read back
// as the helpers read it, on both systems.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/file_mover.h"
#include "platform/save_helper_protocol.h"

namespace {

// Sixty-four lower-case hex digits: the digest form that the parser accepts (upper case is refused
// in the next test).
const std::string kDigest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(SaveHelperProtocol, TheExpectedFileComesBackAsItWasGiven) {
    // Zero, ordinary values and the largest uint64 for both numbers, so that the round trip loses
    // nothing at either end.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    for (const platform::ReplacedFile& given :
         {platform::ReplacedFile{{0, 0}, kDigest}, platform::ReplacedFile{{2049, 1234567}, kDigest},
          platform::ReplacedFile{{kLargest, kLargest}, kDigest}}) {
        const std::string argument = platform::ExpectedFileArgument(given);
        const std::optional<platform::ReplacedFile> read =
            platform::ParseExpectedFileArgument(argument);
        ASSERT_TRUE(read) << argument;
        EXPECT_EQ(read->file, given.file) << argument;
        EXPECT_EQ(read->sha256, given.sha256) << argument;
    }
    // The argument is the decimal device, then the decimal inode, then the digest, joined by
    // colons.
    EXPECT_EQ(platform::ExpectedFileArgument({{7, 42}, kDigest}), "7:42:" + kDigest);
}

TEST(SaveHelperProtocol, AnyOtherTextIsNoExpectedFile) {
    const std::string upper = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    // Each text breaks one rule: empty or missing parts, a sign or blank, a digest one digit long
    // or short or in upper case, an extra field, a device of 2^64 (one past the largest uint64),
    // or a 21-digit inode.
    const std::string texts[] = {
        std::string(),
        "7:42:",
        "7:42",
        "7:" + kDigest,
        ":42:" + kDigest,
        "7::" + kDigest,
        "-7:42:" + kDigest,
        "+7:42:" + kDigest,
        " 7:42:" + kDigest,
        "7:42:" + kDigest + "0",
        "7:42:" + kDigest.substr(1),
        "7:42:" + upper,
        "7:42:" + kDigest + ":1",
        "7:42:1:" + kDigest,
        "18446744073709551616:42:" + kDigest,
        "7:123456789012345678901:" + kDigest,
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(platform::ParseExpectedFileArgument(text)) << text;
    }
}

// Each status means the same to the callers on both systems.
TEST(SaveHelperProtocol, EachExitStatusSaysWhatCameOfTheMove) {
    using platform::MoveResult;
    // Only the replaced status maps to Moved, and only the found-changed status maps to
    // ReplacedFileChanged.
    EXPECT_EQ(platform::MoveResultOfHelperStatus(platform::kHelperReplaced), MoveResult::Moved);
    EXPECT_EQ(platform::MoveResultOfHelperStatus(platform::kHelperFoundFileChanged),
              MoveResult::ReplacedFileChanged);
    // Failed and refused statuses, -1, and the shell's 126 and 127 for a program that cannot run
    // or is not found all mean NotMoved.
    for (const int status : {platform::kHelperFailed, platform::kHelperRefused, -1, 126, 127}) {
        EXPECT_EQ(platform::MoveResultOfHelperStatus(status), MoveResult::NotMoved) << status;
    }
}

}  // namespace
