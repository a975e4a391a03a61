// Every Save, in each common code page, of random text drawn from the code page's own characters,
// those whose codes the stored form turns into line breaks and some it has no code for: either
// the text comes back from the file exactly as it was shown, or the Save is refused naming the
// first line that would not and its characters, and the file keeps its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "config/codec.h"
#include "config/storable.h"
#include "config/store.h"
#include "editor/editor_commands.h"
#include "editor/messages.h"
#include "platform/code_page.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/fake_view.h"
#include "support/file_contents.h"
#include "support/message_log.h"
#include "support/scratch_folder.h"

namespace {

using config::LineList;
using config::StorageFault;
using config::UnstorableCharacter;
using config::UnstorableLine;
using platform::CodePage;

constexpr int kTextsPerCodePage = 60;

bool IsDoubleByte(CodePage code_page) { return code_page.Number() < 1000; }

platform::Bytes CodeOf(CodePage code_page, std::u16string_view character) {
    platform::Bytes code;
    platform::AppendUnicodeAsCodePage(code_page, character, code);
    return code;
}

std::u16string CharacterOf(CodePage code_page, const platform::Bytes& code) {
    platform::Utf16Buffer text;
    platform::AppendCodePageAsUnicode(code_page, code, text);
    return {text.begin(), text.end()};
}

// What the test draws from, found through the code page's own conversions.
struct Repertoire {
    std::vector<std::u16string> plain;  // characters that come back whatever line they are on
    // Their code holds 0xF2 or 0xF5, and what that does from the fourth line on: a line break,
    // or, as the second byte of two, another character.
    std::vector<UnstorableCharacter> breaking;
    std::vector<std::u16string> missing;  // the code page has no code for them
};

// The code page's printable characters: each one whose code is one byte, or two in East Asia,
// and gives back that character.
Repertoire RepertoireOf(CodePage code_page) {
    Repertoire repertoire;
    std::vector<platform::Bytes> codes;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        codes.push_back({static_cast<std::uint8_t>(byte)});
    }
    if (IsDoubleByte(code_page)) {
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                codes.push_back(
                    {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)});
            }
        }
    }
    for (const platform::Bytes& code : codes) {
        const std::u16string character = CharacterOf(code_page, code);
        if (character.size() != 1 || character[0] < 0x20 ||
            (character[0] >= 0x7F && character[0] <= 0x9F) ||
            CodeOf(code_page, character) != code) {
            continue;
        }
        const auto breaks = [](std::uint8_t byte) { return byte == 0xF2 || byte == 0xF5; };
        if (breaks(code[0])) {
            repertoire.breaking.push_back({character, StorageFault::BecomesLineBreak});
        } else if (code.size() == 2 && breaks(code[1])) {
            repertoire.breaking.push_back({character, StorageFault::BecomesOtherCharacter});
        } else {
            repertoire.plain.push_back(character);
        }
    }
    // Letters of many scripts, an emoji and a lone surrogate: each code page lacks some.
    for (const std::u16string_view character :
         {u"\u0442", u"\u0445", u"\u6F22", u"\u5B57", u"\u0101", u"\u20AC", u"\U0001F600",
          u"\u0151", u"\u0105", u"\u03C2", u"\uD55C", u"\u00FF", u"\u0E01", u"\u05D0",
          u"\u0628", u"\u01CE", u"\u03A9", u"\u00F2", u"\u00E9", u"\u30C6"}) {
        if (CharacterOf(code_page, CodeOf(code_page, character)) != character) {
            repertoire.missing.emplace_back(character);
        }
    }
    repertoire.missing.push_back(std::u16string(1, char16_t{0xD800}));
    return repertoire;
}

struct RandomText {
    LineList lines;
    // What the Save must say, worked out from how the text was drawn.
    std::optional<UnstorableLine> refusal;
};

// Lines of the code page's characters; at `bad_rate`, one that turns into a line break or one it
// lacks. A character of the first kind in the first three lines is stored plain and comes back.
RandomText DrawText(std::mt19937& random, const Repertoire& repertoire, double bad_rate) {
    std::uniform_int_distribution<std::size_t> line_count(0, 7);
    std::uniform_int_distribution<std::size_t> line_length(0, 10);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    auto pick = [&random](const auto& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    RandomText text;
    const std::size_t count = line_count(random);
    for (std::size_t number = 1; number <= count; ++number) {
        std::u16string line;
        UnstorableLine faults{number, {}};
        for (std::size_t length = line_length(random); length > 0; --length) {
            const double roll = chance(random);
            std::optional<StorageFault> fault;
            std::u16string character;
            if (roll < bad_rate / 2 && !repertoire.breaking.empty()) {
                const UnstorableCharacter breaking = pick(repertoire.breaking);
                character = breaking.character;
                if (number > 3) {
                    fault = breaking.fault;
                }
            } else if (roll < bad_rate) {
                character = pick(repertoire.missing);
                fault = StorageFault::NotInCodePage;
            } else {
                character = pick(repertoire.plain);
            }
            line += character;
            const UnstorableCharacter unstorable{character, fault.value_or(StorageFault::Nul)};
            if (fault &&
                std::ranges::find(faults.characters, unstorable) == faults.characters.end()) {
                faults.characters.push_back(unstorable);
            }
        }
        text.lines.push_back(line);
        if (!text.refusal && !faults.characters.empty()) {
            text.refusal = faults;
        }
    }
    return text;
}

// The number of the first line that the stored form gives back otherwise, the file's own way.
std::optional<std::size_t> FirstLineComingBackOtherwise(const LineList& lines, CodePage code_page) {
    const LineList back =
        config::DecodeConfigLines(config::EncodeConfigLines(lines, code_page), code_page);
    auto read = back.begin();
    std::size_t number = 1;
    for (const std::u16string_view line : lines) {
        if (read == back.end() || *read != line) {
            return number;
        }
        ++read;
        ++number;
    }
    return std::nullopt;
}

class UnstorableText : public testing::TestWithParam<unsigned> {};

TEST_P(UnstorableText, EverySaveComesBackAsShownOrIsRefusedNamingLineAndCharacters) {
    const std::optional<CodePage> code_page = platform::CodePageOfNumber(GetParam());
    ASSERT_TRUE(code_page);
    const Repertoire repertoire = RepertoireOf(*code_page);
    ASSERT_GT(repertoire.plain.size(), 150u);
    ASSERT_FALSE(repertoire.missing.empty());

    test_support::ScratchFolder folder;
    const std::string path = folder / "system.cfg";
    test_support::WriteFile(path, config::EncodeConfigLines({u"[Kelvra]"}, *code_page));
    test_support::FakeView view;
    editor::EditorCommands commands(view, test_support::kEnglish, *code_page);
    test_support::MessageLog log;
    view.log = &log;
    commands.LoadFile(path);
    ASSERT_EQ(commands.state(), editor::EditorState::Loaded);

    std::mt19937 random(GetParam());
    int saved = 0;
    int refused = 0;
    for (int i = 0; i < kTextsPerCodePage; ++i) {
        const RandomText text = DrawText(random, repertoire, std::vector{0.0, 0.05, 0.3}[i % 3]);
        SCOPED_TRACE("text " + std::to_string(i));
        const platform::Bytes before = test_support::ReadFile(path);
        const std::size_t shown = log.messages().size();
        view.text = text.lines;
        commands.Save();
        const std::vector<std::string> messages(log.messages().begin() + static_cast<long>(shown),
                                                log.messages().end());

        EXPECT_EQ(FirstLineComingBackOtherwise(text.lines, *code_page),
                  text.refusal ? std::optional(text.refusal->number) : std::nullopt);
        if (text.refusal) {
            ++refused;
            EXPECT_EQ(messages, (std::vector<std::string>{
                                    editor::messages::UnstorableLineText(test_support::kEnglish,
                                                                         *text.refusal, *code_page),
                                    test_support::expected::kEditFailed}));
            EXPECT_EQ(test_support::ReadFile(path), before);
        } else {
            ++saved;
            EXPECT_EQ(messages, std::vector<std::string>{test_support::expected::kSaved});
            const platform::Bytes stored = test_support::ReadFile(path);
            EXPECT_EQ(stored, config::EncodeConfigLines(text.lines, *code_page));
            EXPECT_EQ(config::DecodeConfigLines(stored, *code_page), text.lines);
        }
        EXPECT_EQ(view.text, text.lines);
    }
    // The table holds both kinds, each many times.
    EXPECT_GT(saved, kTextsPerCodePage / 6);
    EXPECT_GT(refused, kTextsPerCodePage / 6);
}

// What the refusal says of each character: a second byte that the stored form turns into a line
// break's makes the character another one, not a line break; a character that shows nothing on
// its own, such as a combining mark, is named by its code point.
TEST(UnstorableTextMessage, TellsWhatEachCharacterWouldBecome) {
    const std::string head =
        "Line 4 would not come back from the file as it is shown, so nothing was saved:\r\n";
    const struct {
        unsigned code_page;
        std::u16string line;
        std::string expected;
    } cases[] = {
        {932, u"k=\u5149",
         head + "\xE5\x85\x89 (U+5149) would come back as another character, since from the fourth "
                "line on the "
                "stored form turns a byte of its code in Shift JIS (code page 932) into that of a "
                "line break."},
        {936, u"k=\u9889\u8180",
         head + "\xE9\xA2\x89 (U+9889) would become a line break, since from the fourth line on "
                "the stored "
                "form "
                "turns its code in GBK (code page 936) into one;\r\n\xE8\x86\x80 (U+8180) would "
                "come back as "
                "another character, since from the fourth line on the stored form turns a byte of "
                "its code in GBK (code page 936) into that of a line break."},
        {1258, u"k=a\u0323",
         head + "U+0323 would become a line break, since from the fourth line on the stored form "
                "turns its code in Windows-1258 into one."},
        {1251, u"k=\u0435\u0301\u200B\u00E9",
         head + "Windows-1251 has no U+0301, U+200B or \xC3\xA9 (U+00E9), which would be stored as "
                "other "
                "characters."},
    };
    for (const auto& c : cases) {
        const CodePage code_page = *platform::CodePageOfNumber(c.code_page);
        const std::optional<UnstorableLine> refusal =
            config::FirstUnstorableLine({u"a", u"b", u"c", c.line}, code_page);
        ASSERT_TRUE(refusal) << c.expected;
        EXPECT_EQ(editor::messages::UnstorableLineText(test_support::kEnglish, *refusal, code_page),
                  c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(CommonCodePages, UnstorableText,
                         testing::Values(1250u, 1251u, 1252u, 1253u, 1255u, 932u, 936u, 949u, 950u),
                         [](const testing::TestParamInfo<unsigned>& param_info) {
                             return "CodePage" + std::to_string(param_info.param);
                         });

}  // namespace
