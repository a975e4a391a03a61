// Makes the tables of Windows' ANSI code pages at build time: the C library's converter (iconv)
// gives each code page's characters, and a committed list per code page says where Windows'
// conversion differs from it (windows_differences/). The lists come from Windows' own conversion,
// as tests/win32/code_page_oracle prints it; scripts/code_page_differences.sh remakes them.
//   make_code_page_tables OUTPUT.cpp LIST...            the tables, one list per code page
//   make_code_page_tables --differences LIST DUMP       a list anew from the oracle's output
// A list is lines of hexadecimal, '#' starting a comment:
//   code-page N            which code page (the converter's "CPN")
//   lead BYTE...           the bytes that lead a pair (none: a single-byte code page)
//   undefined UNIT         what a lead byte alone, or a pair the code page lacks, becomes
//   decode BYTES UNIT      a byte or pair that Windows decodes otherwise than the converter
//   encode UNIT BYTES      a character that Windows encodes otherwise (best fit, mostly)
// Everything not listed follows the converter; where it has no answer, a byte becomes the
// character of the same number, a pair `undefined`, and a character '?'.
//   make_code_page_tables --twins OUTPUT.cpp LIST...    the code pages' twins (below)
// A twin: a character that the national standard behind a double-byte code page (Shift JIS and
// EUC-JP, GB 2312 and GB18030, KS X 1001 as EUC-KR, Big5, as the C library's converters have them)
// stores under a code that Windows reads as another character, and that Windows itself cannot
// store: the wave dash 〜 (U+301C), which Shift JIS stores as 81 60, is Windows' ～ (U+FF5E). Where
// Windows stores a character only by a best fit (ä as a), no standard stores it there: no twin;
// nor where Windows reads the code as a private-use character, which no font shows as a letter.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kQuestionMark = 0x3F;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "make_code_page_tables: %s\n", why.c_str());
    std::exit(1);
}

struct Differences {
    unsigned number = 0;
    std::array<bool, 256> lead{};
    char16_t undefined = kQuestionMark;
    std::map<std::uint16_t, char16_t> decode;  // a byte, or a pair as lead << 8 | trail
    std::map<char16_t, std::uint16_t> encode;  // one byte, or two as first << 8 | second
};

struct Tables {
    unsigned number = 0;
    std::array<bool, 256> lead{};
    char16_t undefined = kQuestionMark;
    std::array<char16_t, 256> bytes{};
    std::array<std::array<char16_t, 256>, 256> pairs{};
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000, kQuestionMark);
};

unsigned Hex(const std::string& text) {
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 16);
    if (used != text.size()) {
        Fail("not hexadecimal: " + text);
    }
    return static_cast<unsigned>(value);
}

// One conversion direction of the C library, asked one piece of text at a time.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : descriptor_(iconv_open(to.c_str(), from.c_str())) {
        if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
            Fail("the C library cannot convert from " + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // nullopt when the converter refuses the input; `incomplete` when it wants more of it.
    std::optional<std::string> Convert(const std::string& input, bool& incomplete) {
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        std::string in = input;
        char out[64];
        char* in_at = in.data();
        std::size_t in_left = in.size();
        char* out_at = out;
        std::size_t out_left = sizeof out;
        incomplete = false;
        if (iconv(descriptor_, &in_at, &in_left, &out_at, &out_left) ==
            static_cast<std::size_t>(-1)) {
            incomplete = errno == EINVAL;
            return std::nullopt;
        }
        // Some converters hold a letter back in case a combining mark follows.
        if (iconv(descriptor_, nullptr, nullptr, &out_at, &out_left) ==
            static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(out, out_at);
    }

private:
    iconv_t descriptor_;
};

// The one UTF-16 code unit that `bytes` decode to, if that is what the converter gives.
std::optional<char16_t> OneUnit(Converter& decoder, const std::string& bytes, bool& incomplete) {
    const std::optional<std::string> units = decoder.Convert(bytes, incomplete);
    if (!units || units->size() != 2) {
        return std::nullopt;
    }
    return static_cast<char16_t>(static_cast<std::uint8_t>((*units)[0]) |
                                 static_cast<std::uint8_t>((*units)[1]) << 8);
}

Tables FromConverter(const Differences& differences) {
    Tables tables;
    tables.number = differences.number;
    tables.lead = differences.lead;
    tables.undefined = differences.undefined;
    const std::string name = "CP" + std::to_string(differences.number);
    Converter decoder("UTF-16LE", name);
    Converter encoder(name, "UTF-16LE");
    bool incomplete = false;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        if (!tables.lead[byte]) {
            tables.bytes[byte] =
                OneUnit(decoder, text, incomplete).value_or(static_cast<char16_t>(byte));
            continue;
        }
        tables.bytes[byte] = tables.undefined;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(byte), static_cast<char>(trail)};
            tables.pairs[byte][trail] =
                OneUnit(decoder, pair, incomplete).value_or(tables.undefined);
        }
    }
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const std::string text{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        const std::optional<std::string> bytes = encoder.Convert(text, incomplete);
        if (!bytes) {
            continue;
        }
        const auto first = static_cast<std::uint8_t>(bytes->empty() ? 0 : (*bytes)[0]);
        if (bytes->size() == 1 && !tables.lead[first]) {
            tables.encode[unit] = first;
        } else if (bytes->size() == 2 && tables.lead[first]) {
            tables.encode[unit] =
                static_cast<std::uint16_t>(first << 8 | static_cast<std::uint8_t>((*bytes)[1]));
        }
    }
    return tables;
}

void Apply(const Differences& differences, Tables& tables) {
    for (const auto& [bytes, unit] : differences.decode) {
        if (bytes < 0x100) {
            tables.bytes[bytes] = unit;
        } else {
            tables.pairs[bytes >> 8][bytes & 0xFF] = unit;
        }
    }
    for (const auto& [unit, bytes] : differences.encode) {
        tables.encode[unit] = bytes;
    }
}

// "FROM TO" or a run "FIRST-LAST TO": FIRST becomes TO, the next one TO + 1, and so on.
template <typename Each>
void ForRun(const std::string& from, const std::string& to, Each each) {
    const std::size_t dash = from.find('-');
    const unsigned first = Hex(from.substr(0, dash));
    const unsigned last = dash == std::string::npos ? first : Hex(from.substr(dash + 1));
    for (unsigned key = first, value = Hex(to); key <= last; ++key, ++value) {
        each(key, value);
    }
}

// Entries one after the other, keys and values alike, are written as one run.
void WriteRuns(const char* kind, const std::map<unsigned, unsigned>& entries, int key_digits,
               int value_digits) {
    for (auto at = entries.begin(); at != entries.end();) {
        auto last = at;
        for (auto next = std::next(at);
             next != entries.end() && next->first == std::prev(next)->first + 1 &&
             next->second == std::prev(next)->second + 1;
             ++next) {
            last = next;
        }
        if (last == at) {
            std::printf("%s %0*X %0*X\n", kind, key_digits, at->first, value_digits, at->second);
        } else {
            std::printf("%s %0*X-%0*X %0*X\n", kind, key_digits, at->first, key_digits, last->first,
                        value_digits, at->second);
        }
        at = std::next(last);
    }
}

Differences ReadDifferences(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Fail("cannot read " + path);
    }
    Differences differences;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind, first, second;
        if (!(words >> kind)) {
            continue;
        }
        if (kind == "code-page") {
            words >> first;
            differences.number = static_cast<unsigned>(std::stoul(first));
        } else if (kind == "lead") {
            while (words >> first) {
                differences.lead[Hex(first)] = true;
            }
        } else if (kind == "undefined" && words >> first) {
            differences.undefined = static_cast<char16_t>(Hex(first));
        } else if (kind == "decode" && words >> first >> second) {
            ForRun(first, second, [&](unsigned from, unsigned to) {
                differences.decode[static_cast<std::uint16_t>(from)] = static_cast<char16_t>(to);
            });
        } else if (kind == "encode" && words >> first >> second) {
            ForRun(first, second, [&](unsigned from, unsigned to) {
                differences.encode[static_cast<char16_t>(from)] = static_cast<std::uint16_t>(to);
            });
        } else {
            Fail(path + ": cannot read the line: " + line);
        }
    }
    if (differences.number == 0) {
        Fail(path + " names no code page");
    }
    return differences;
}

// The oracle's answers for one code page, as Tables; fails where Windows' conversion does not fit
// the shape the tables give it (a pair always two bytes unless a NUL follows the lead, and so on).
Tables FromOracle(unsigned number, const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Fail("cannot read " + path);
    }
    Tables tables;
    tables.number = number;
    std::map<std::string, std::string> decoded;
    const std::string prefix = std::to_string(number) + " ";
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        std::istringstream words(line.substr(prefix.size()));
        std::string kind, from, to;
        words >> kind >> from >> to;
        if (kind == "L") {
            for (std::size_t at = 0; from != "-" && at < from.size(); at += 2) {
                tables.lead[Hex(from.substr(at, 2))] = true;
            }
        } else if (kind == "D") {
            decoded[from] = to;
        } else if (kind == "E" && from.size() == 4) {
            tables.encode[Hex(from)] = static_cast<std::uint16_t>(to == "-" ? 0 : Hex(to));
        }
    }
    const auto answer = [&](const std::string& bytes) {
        const auto found = decoded.find(bytes);
        if (found == decoded.end()) {
            Fail(path + " lacks the bytes " + bytes + " of code page " + std::to_string(number));
        }
        return found->second;
    };
    const auto hex = [](unsigned value) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X", value);
        return std::string(text);
    };
    bool undefined_known = false;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::string units = answer(hex(byte));
        if (units.size() != 4) {
            Fail("byte " + hex(byte) + " does not become one unit: " + units);
        }
        tables.bytes[byte] = static_cast<char16_t>(Hex(units));
        if (!tables.lead[byte]) {
            continue;
        }
        if (undefined_known && tables.undefined != tables.bytes[byte]) {
            Fail("lead bytes alone do not all become one character");
        }
        tables.undefined = tables.bytes[byte];
        undefined_known = true;
        const std::string lone = units;
        if (answer(hex(byte) + "00") != lone + ".0000" ||
            answer("41" + hex(byte)) != "0041." + lone) {
            Fail("lead byte " + hex(byte) + " does not stand alone before a NUL or at the end");
        }
        for (unsigned trail = 1; trail < 256; ++trail) {
            const std::string pair = answer(hex(byte) + hex(trail));
            if (pair.size() != 4) {
                Fail("pair " + hex(byte) + hex(trail) + " does not become one unit: " + pair);
            }
            tables.pairs[byte][trail] = static_cast<char16_t>(Hex(pair));
        }
        tables.pairs[byte][0] = tables.undefined;
    }
    return tables;
}

int WriteDifferences(const std::string& list_path, const std::string& dump_path) {
    Differences differences = ReadDifferences(list_path);
    const Tables windows = FromOracle(differences.number, dump_path);
    differences.lead = windows.lead;
    differences.undefined = windows.undefined;
    differences.decode.clear();
    differences.encode.clear();
    const Tables converter = FromConverter(differences);
    std::printf(
        "# Where Windows converts code page %u otherwise than the C library's CP%u, as Windows'\n"
        "# own conversion shows it (tests/win32/code_page_oracle under Wine). Made by\n"
        "# scripts/code_page_differences.sh; see make_code_page_tables.cpp for the form.\n"
        "code-page %u\n",
        differences.number, differences.number, differences.number);
    std::printf("lead");
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (windows.lead[byte]) {
            std::printf(" %02X", byte);
        }
    }
    std::printf("\nundefined %04X\n", windows.undefined);
    std::map<unsigned, unsigned> bytes, pairs, encode;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (windows.bytes[byte] != converter.bytes[byte]) {
            bytes[byte] = windows.bytes[byte];
        }
        for (unsigned trail = 1; windows.lead[byte] && trail < 256; ++trail) {
            if (windows.pairs[byte][trail] != converter.pairs[byte][trail]) {
                pairs[byte << 8 | trail] = windows.pairs[byte][trail];
            }
        }
    }
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        if (windows.encode[unit] != converter.encode[unit]) {
            encode[unit] = windows.encode[unit];
        }
    }
    WriteRuns("decode", bytes, 2, 4);
    WriteRuns("decode", pairs, 4, 4);
    WriteRuns("encode", encode, 4, 2);
    return 0;
}

// The national standards behind a double-byte code page, as the C library's converters name them.
struct NationalStandard {
    unsigned code_page;
    const char* converter;
    // EUC-JP holds JIS X 0208 as Shift JIS does, under codes of its own.
    bool euc_jp = false;
};

constexpr NationalStandard kNationalStandards[] = {
    {932, "SHIFT_JIS"}, {932, "EUC-JP", true}, {936, "GB2312"},
    {936, "GB18030"},   {949, "EUC-KR"},       {950, "BIG5"},
};

// The code in the code page's own numbering (one byte, or two as first << 8 | second) of a
// standard's bytes; nullopt for bytes the code page has no place for.
std::optional<unsigned> CodeOf(const std::string& bytes, const NationalStandard& standard,
                               const Tables& tables) {
    std::vector<unsigned> code(bytes.begin(), bytes.end());
    for (unsigned& byte : code) {
        byte &= 0xFF;
    }
    if (standard.euc_jp && code.size() == 2 && code[0] == 0x8E) {
        code.erase(code.begin());  // a half-width katakana: its one byte in Shift JIS
    } else if (standard.euc_jp && code.size() == 2) {
        // JIS X 0208's row and cell, as Shift JIS numbers them.
        const unsigned row = code[0] & 0x7F;
        const unsigned cell = code[1] & 0x7F;
        const unsigned first = ((row - 0x21) >> 1) + 0x81;
        code[0] = first > 0x9F ? first + 0x40 : first;
        code[1] = (row & 1) != 0 ? cell + 0x1F + (cell + 0x1F >= 0x7F ? 1 : 0) : cell + 0x7E;
    }
    if (code.size() == 1 && !tables.lead[code[0]]) {
        return code[0];
    }
    if (code.size() == 2 && tables.lead[code[0]]) {
        return code[0] << 8 | code[1];
    }
    return std::nullopt;
}

// What Windows reads the code as.
char16_t WindowsReads(const Tables& tables, unsigned code) {
    return code < 0x100 ? tables.bytes[code] : tables.pairs[code >> 8][code & 0xFF];
}

bool WindowsStores(const Tables& tables, char32_t character) {
    return character < 0x10000 &&
           WindowsReads(tables, tables.encode[character]) == static_cast<char16_t>(character);
}

// Each code page's twins, character to twin, from every standard behind it; a character two
// standards give different twins would be a question the build cannot answer, and stops it.
std::map<char32_t, char32_t> TwinsOf(const Tables& tables) {
    std::map<char32_t, char32_t> twins;
    for (const NationalStandard& standard : kNationalStandards) {
        if (standard.code_page != tables.number) {
            continue;
        }
        Converter encoder(standard.converter, "UTF-32LE");
        bool incomplete = false;
        for (char32_t character = 1; character < 0x30000; ++character) {
            if ((character >= 0xD800 && character < 0xE000) || WindowsStores(tables, character)) {
                continue;
            }
            std::string text(4, '\0');
            for (int i = 0; i < 4; ++i) {
                text[static_cast<std::size_t>(i)] = static_cast<char>(character >> (8 * i) & 0xFF);
            }
            const std::optional<std::string> bytes = encoder.Convert(text, incomplete);
            const std::optional<unsigned> code =
                bytes ? CodeOf(*bytes, standard, tables) : std::nullopt;
            if (!code) {
                continue;
            }
            const char16_t twin = WindowsReads(tables, *code);
            if (twin == character || tables.encode[twin] != *code) {
                continue;  // the code is not where Windows keeps the character it reads there
            }
            if (twin >= 0xE000 && twin <= 0xF8FF) {
                continue;  // a private-use character reads as nothing to a player: no twin
            }
            const auto [found, added] = twins.emplace(character, twin);
            if (!added && found->second != twin) {
                Fail("the standards behind code page " + std::to_string(tables.number) +
                     " give U+" + std::to_string(character) + " two twins");
            }
        }
    }
    return twins;
}

int WriteTwinsSource(const std::string& output, const std::vector<std::string>& lists) {
    std::FILE* out = std::fopen(output.c_str(), "w");
    if (out == nullptr) {
        Fail("cannot write " + output);
    }
    std::fprintf(out,
                 "// Made by make_code_page_tables from the C library's converters of the national "
                 "standards and Windows' tables.\n"
                 "#include \"platform/code_page.h\"\n\n"
                 "namespace platform {\nnamespace {\n\n");
    std::vector<unsigned> numbers;
    for (const std::string& list : lists) {
        const Differences differences = ReadDifferences(list);
        Tables tables = FromConverter(differences);
        Apply(differences, tables);
        const std::map<char32_t, char32_t> twins = TwinsOf(tables);
        if (twins.empty()) {
            continue;
        }
        numbers.push_back(tables.number);
        std::fprintf(out, "// %zu twins\nconstexpr CodePageTwin kTwins%u[] = {\n", twins.size(),
                     tables.number);
        for (const auto& [character, twin] : twins) {
            std::fprintf(out, "    {0x%04X, 0x%04X},\n", static_cast<unsigned>(character),
                         static_cast<unsigned>(twin));
        }
        std::fprintf(out, "};\n\n");
    }
    std::fprintf(out,
                 "}  // namespace\n\n"
                 "std::span<const CodePageTwin> CodePageTwins(CodePage code_page) {\n"
                 "    switch (code_page.Number()) {\n");
    for (const unsigned number : numbers) {
        std::fprintf(out, "        case %u:\n            return kTwins%u;\n", number, number);
    }
    std::fprintf(out,
                 "        default:\n            return {};\n    }\n}\n\n"
                 "}  // namespace platform\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

void WriteArray(std::FILE* out, const char* type, const std::string& name,
                const std::vector<unsigned>& values, int digits) {
    std::fprintf(out, "constexpr %s %s[] = {", type, name.c_str());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::fprintf(out, "%s0x%0*X,", i % 12 == 0 ? "\n    " : " ", digits, values[i]);
    }
    std::fprintf(out, "\n};\n");
}

void WriteTables(std::FILE* out, const Tables& tables) {
    const std::string suffix = std::to_string(tables.number);
    std::vector<unsigned> bytes(tables.bytes.begin(), tables.bytes.end());
    std::vector<unsigned> lead_rows(256, 0);
    std::vector<unsigned> pairs;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (tables.lead[byte]) {
            pairs.insert(pairs.end(), tables.pairs[byte].begin(), tables.pairs[byte].end());
            lead_rows[byte] = static_cast<unsigned>(pairs.size() / 256);
        }
    }
    if (pairs.empty()) {
        pairs.push_back(0);
    }
    // Blocks of the encoding table that are alike are kept once: most of the plane is '?'.
    std::map<std::vector<unsigned>, unsigned> starts;
    std::vector<unsigned> blocks;
    std::vector<unsigned> encode;
    for (unsigned block = 0; block < 256; ++block) {
        std::vector<unsigned> entries(tables.encode.begin() + block * 256,
                                      tables.encode.begin() + (block + 1) * 256);
        const auto [found, added] = starts.emplace(entries, static_cast<unsigned>(encode.size()));
        if (added) {
            encode.insert(encode.end(), entries.begin(), entries.end());
        }
        blocks.push_back(found->second);
    }
    WriteArray(out, "char16_t", "kBytes" + suffix, bytes, 4);
    WriteArray(out, "std::uint8_t", "kLeadRows" + suffix, lead_rows, 2);
    WriteArray(out, "char16_t", "kPairs" + suffix, pairs, 4);
    WriteArray(out, "std::uint32_t", "kEncodeBlocks" + suffix, blocks, 5);
    WriteArray(out, "std::uint16_t", "kEncode" + suffix, encode, 4);
}

int WriteSource(const std::string& output, const std::vector<std::string>& lists) {
    std::vector<Tables> all;
    for (const std::string& list : lists) {
        const Differences differences = ReadDifferences(list);
        all.push_back(FromConverter(differences));
        Apply(differences, all.back());
    }
    std::FILE* out = std::fopen(output.c_str(), "w");
    if (out == nullptr) {
        Fail("cannot write " + output);
    }
    std::fprintf(out,
                 "// Made by make_code_page_tables from the C library's converter and the lists "
                 "of where Windows differs.\n"
                 "#include \"platform/posix/code_pages/code_page_table.h\"\n\n"
                 "namespace platform::code_pages {\nnamespace {\n\n");
    for (const Tables& tables : all) {
        WriteTables(out, tables);
    }
    std::fprintf(out, "\nconstexpr CodePageTable kTables[] = {\n");
    for (const Tables& tables : all) {
        const unsigned n = tables.number;
        std::fprintf(out,
                     "    {%u, %s, 0x%04X, kBytes%u, kLeadRows%u, kPairs%u, kEncodeBlocks%u, "
                     "kEncode%u},\n",
                     n, tables.lead == std::array<bool, 256>{} ? "false" : "true", tables.undefined,
                     n, n, n, n, n);
    }
    std::fprintf(out,
                 "};\n\n}  // namespace\n\n"
                 "std::span<const CodePageTable> CodePageTables() { return kTables; }\n\n"
                 "}  // namespace platform::code_pages\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == "--differences") {
        return WriteDifferences(arguments[1], arguments[2]);
    }
    if (arguments.size() >= 3 && arguments[0] == "--twins") {
        return WriteTwinsSource(arguments[1], {arguments.begin() + 2, arguments.end()});
    }
    if (arguments.size() >= 2) {
        return WriteSource(arguments[0], {arguments.begin() + 1, arguments.end()});
    }
    std::fprintf(stderr,
                 "usage: make_code_page_tables OUTPUT.cpp LIST...\n"
                 "       make_code_page_tables --twins OUTPUT.cpp LIST...\n"
                 "       make_code_page_tables --differences LIST DUMP\n");
    return 2;
}
