// The Linux side's conversions of Windows' ANSI code pages, in the form in which
// tests/win32/code_page_oracle prints Windows' own (conversion_dump.h); compare_with_windows.sh
// holds the two to each other. Windows-1252 goes through its fast routines, as the editor's does.
//   code_page_dump [CODE_PAGE...]   the code pages given, or every one the build has tables for
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "code_pages/conversion_dump.h"
#include "platform/posix/code_pages/windows_conversion.h"
#include "platform/posix/windows_1252.h"

namespace {

namespace code_pages = platform::code_pages;
using code_page_dump::Bytes;

struct TableSide {
    const code_pages::CodePageTable& table;

    bool IsLeadByte(std::uint8_t byte) const { return table.lead_rows[byte] != 0; }

    std::u16string Decode(const Bytes& bytes) const {
        platform::Utf16Buffer text;
        code_pages::AppendDecoded(table, bytes, text);
        return std::u16string(text.begin(), text.end());
    }

    Bytes Encode(const std::u16string& text) const {
        platform::Bytes bytes;
        code_pages::AppendEncoded(table, text, bytes);
        return Bytes(bytes.begin(), bytes.end());
    }
};

struct Windows1252Side {
    bool IsLeadByte(std::uint8_t) const { return false; }

    std::u16string Decode(const Bytes& bytes) const {
        std::u16string text(bytes.size(), u'\0');
        platform::windows_1252::Decode(bytes.data(), bytes.size(), text.data());
        return text;
    }

    Bytes Encode(const std::u16string& text) const {
        Bytes bytes(text.size());
        bytes.resize(platform::windows_1252::Encode(text.data(), text.size(), bytes.data()));
        return bytes;
    }
};

}  // namespace

int main(int argc, char** argv) {
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::vector<unsigned> numbers;
    for (int i = 1; i < argc; ++i) {
        numbers.push_back(static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)));
    }
    if (numbers.empty()) {
        for (const code_pages::CodePageTable& table : code_pages::CodePageTables()) {
            numbers.push_back(table.number);
        }
    }
    for (const unsigned number : numbers) {
        const code_pages::CodePageTable* table = code_pages::FindCodePageTable(number);
        if (table == nullptr) {
            std::fprintf(stderr, "code_page_dump: no tables for code page %u\n", number);
            return 1;
        }
        if (number == 1252) {
            code_page_dump::Write(number, Windows1252Side{}, stdout);
        } else {
            code_page_dump::Write(number, TableSide{*table}, stdout);
        }
    }
    return 0;
}
