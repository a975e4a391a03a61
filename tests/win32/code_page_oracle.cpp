// Windows' own conversions for the ANSI code pages, written in the form the Linux tables are
// checked against (tests/code_pages/conversion_dump.h): MultiByteToWideChar and
// WideCharToMultiByte with no flags and no default character, so best fit and Windows' stand-ins
// apply, as they do for the game.
//   code_page_oracle [CODE_PAGE...]   the code pages given, or every ANSI code page
//   code_page_oracle --ansi           the code page of this session (GetACP)
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "code_pages/conversion_dump.h"

namespace {

constexpr unsigned kAnsiCodePages[] = {874,  1250, 1251, 1252, 1253, 1254, 1255,
                                       1256, 1257, 1258, 932,  936,  949,  950};

struct WindowsSide {
    unsigned code_page;

    bool IsLeadByte(std::uint8_t byte) const { return IsDBCSLeadByteEx(code_page, byte) != 0; }

    // Straight into room enough, without asking for the length first: the answer is the one
    // conversion's, whatever a length query would say.
    std::u16string Decode(const code_page_dump::Bytes& bytes) const {
        wchar_t units[16];
        const int count =
            MultiByteToWideChar(code_page, 0, reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int>(bytes.size()), units, 16);
        return std::u16string(reinterpret_cast<const char16_t*>(units),
                              static_cast<std::size_t>(count > 0 ? count : 0));
    }

    code_page_dump::Bytes Encode(const std::u16string& text) const {
        char bytes[32];
        const int count =
            WideCharToMultiByte(code_page, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                static_cast<int>(text.size()), bytes, 32, nullptr, nullptr);
        return code_page_dump::Bytes(bytes, bytes + (count > 0 ? count : 0));
    }
};

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    if (argc == 2 && std::strcmp(argv[1], "--ansi") == 0) {
        std::printf("%u\n", GetACP());
        return 0;
    }
    std::vector<unsigned> code_pages;
    for (int i = 1; i < argc; ++i) {
        code_pages.push_back(static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)));
    }
    if (code_pages.empty()) {
        code_pages.assign(std::begin(kAnsiCodePages), std::end(kAnsiCodePages));
    }
    for (const unsigned code_page : code_pages) {
        code_page_dump::Write(code_page, WindowsSide{code_page}, stdout);
    }
    return 0;
}
