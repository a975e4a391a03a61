// What a save and the administrator's helper check alike: the digest of the bytes a save expects
// to replace, and whether a path reads as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/plain_path.h"
#include "platform/sha256.h"

namespace {

// FIPS 180-4's examples, a block's worth split across two calls, and a million bytes.
TEST(Sha256, GivesTheStandardsDigests) {
    // Zero length over an empty string gives the standard digest of the empty message.
    EXPECT_EQ(platform::Sha256Hex("", 0),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(platform::Sha256Hex("abc", 3),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Fifty-six bytes: with the padding byte and the eight-byte length, they take two 64-byte
    // blocks.
    const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(platform::Sha256Hex(two_blocks.data(), two_blocks.size()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Adds 13 bytes and then the other 43. Since the split is not at a block boundary, the digest
    // from buffered input must equal the one-shot result.
    platform::Sha256 split;
    split.Add(two_blocks.data(), 13);
    split.Add(two_blocks.data() + 13, two_blocks.size() - 13);
    EXPECT_EQ(split.HexDigest(), platform::Sha256Hex(two_blocks.data(), two_blocks.size()));
    // One million 'a' bytes span 15625 full blocks.
    const std::string million(1000000, 'a');
    EXPECT_EQ(platform::Sha256Hex(million.data(), million.size()),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The character as the messages name it: by its code point, or as a byte that is not UTF-8.
std::optional<std::string> Named(const std::optional<platform::UnplainCharacter>& character) {
    // No character passes through as nullopt, so a plain path compares equal to a case whose
    // `unplain` is nullopt.
    if (!character) {
        return std::nullopt;
    }
    // Big enough for the longer form: "the byte 0xFF, which is not UTF-8" takes 33 characters plus
    // the terminator.
    char named[48];
    // %04X pads to at least four digits: 0x9 prints "U+0009", while 0xE0021 prints "U+E0021".
    std::snprintf(named, sizeof named,
                  character->not_utf8 ? "the byte 0x%02X, which is not UTF-8" : "U+%04X",
                  static_cast<unsigned>(character->code));
    return named;
}

// "The first of two" shows that the first offender wins, U+2029 before U+202E. Malformed UTF-8,
// whether overlong, a surrogate or cut short, is named by the sequence's first byte.
TEST(PlainPath, NamesTheFirstCharacterThatWouldHidePartOfIt) {
    const struct {
        const char* name;
        std::string path;
        std::optional<std::string> unplain;
    } cases[] = {
        {"plain", "/home/zoë/Games/Kelvra 日本/system.cfg", std::nullopt},
        {"a tab (Cc)", "/games/a\tb/system.cfg", "U+0009"},
        {"a line break (Cc)", "/games/a\nb/system.cfg", "U+000A"},
        {"delete (Cc)", "/games/a\x7F/system.cfg", "U+007F"},
        {"a C1 control (Cc)", "/games/a\xC2\x9B/system.cfg", "U+009B"},
        {"a soft hyphen (Cf)", "/games/a\xC2\xAD/system.cfg", "U+00AD"},
        {"a zero-width joiner (Cf)", "/games/a\xE2\x80\x8D/system.cfg", "U+200D"},
        {"a right-to-left override (Cf)", "/games/\xE2\x80\xAEgfc.metsys", "U+202E"},
        {"a byte order mark (Cf)", "/games/\xEF\xBB\xBF/system.cfg", "U+FEFF"},
        {"a tag (Cf)", "/games/\xF3\xA0\x80\xA1/system.cfg", "U+E0021"},
        {"the first of two", "/games/\xE2\x80\xA9\xE2\x80\xAE/system.cfg", "U+2029"},
        {"a line separator (Zl)", "/games/a\xE2\x80\xA8/system.cfg", "U+2028"},
        {"a paragraph separator (Zp)", "/games/a\xE2\x80\xA9/system.cfg", "U+2029"},
        {"a byte that starts nothing", "/games/\xFF/system.cfg",
         "the byte 0xFF, which is not UTF-8"},
        {"an overlong slash", "/games/\xC0\xAF/system.cfg", "the byte 0xC0, which is not UTF-8"},
        {"a surrogate", "/games/\xED\xA0\x80/system.cfg", "the byte 0xED, which is not UTF-8"},
        {"cut short", "/games/\xE2\x80", "the byte 0xE2, which is not UTF-8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Named(platform::FirstUnplainCharacter(c.path)), c.unplain) << c.name;
    }
}

}  // namespace
