#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "translations/catalogue.h"

// Code pages, through which the config file's bytes become text and text becomes bytes, one and
// the same code page serving both directions. Neither direction fails: bytes the code page leaves
// undefined still become characters, and a character it cannot carry becomes the platform's
// stand-in.
namespace platform {

// A code page, known by its Windows number. Only the platform makes one, so that the conversions
// below know every code page there is: Windows converts through the system, by the number;
// Linux through a table of its own for each code page it has (posix/code_page_posix.cpp).
class CodePage {
public:
    // Windows-1252, the ANSI code page of western Windows, where the game's files come from.
    static constexpr CodePage Windows1252() { return CodePage(1252); }

    constexpr unsigned Number() const { return number_; }
    friend constexpr bool operator==(CodePage, CodePage) = default;

private:
    constexpr explicit CodePage(unsigned number) : number_(number) {}
    friend CodePage AnsiCodePage();
    friend std::optional<CodePage> CodePageOfNumber(unsigned number);

    unsigned number_;
};

// The code page of the config file: the system's ANSI code page on Windows; on Linux, which has
// none, the one Wine gives the game under the user's locale. Asked anew at each call, of the
// environment as it is then: a program's main asks once and hands the answer to whoever converts.
CodePage AnsiCodePage();

// Windows' ANSI code pages, those a Windows locale can have: the single-byte ones and the
// double-byte ones of East Asia.
inline constexpr unsigned kAnsiCodePageNumbers[] = {874,  1250, 1251, 1252, 1253, 1254, 1255,
                                                    1256, 1257, 1258, 932,  936,  949,  950};

// The code page's name as players know it: "Windows-1251", "Shift JIS (code page 932)"; one
// outside the list above (a Windows system set to another) by its number. In the catalogue's
// language, for the sentences that name it.
std::string CodePageName(const translations::Catalogue& catalogue, CodePage code_page);

// The code page of that Windows number, for a user who names the file's code page rather than
// taking the locale's: one of the ANSI code pages above that this system can convert, nullopt for
// any other number.
std::optional<CodePage> CodePageOfNumber(unsigned number);

// How many of the bytes, from the first, make whole characters: where text in the code page may
// be cut into pieces that convert one by one as the whole would.
std::size_t WholeCharactersLength(CodePage code_page, std::span<const std::uint8_t> bytes);

void AppendCodePageAsUnicode(CodePage code_page, std::span<const std::uint8_t> bytes,
                             Utf16Buffer& text);

void AppendUnicodeAsCodePage(CodePage code_page, std::u16string_view text, Bytes& bytes);

// A character that the code page cannot store, and its twin: the character that Windows reads
// under the code that the national standard behind the code page (Shift JIS and EUC-JP, GB 2312
// and GB18030, KS X 1001, Big5) gives the first, as the wave dash 〜 (U+301C), stored by Shift JIS
// as 81 60, which Windows reads as ～ (U+FF5E). Windows' best fits (ä stored as a) are none: no
// standard puts the character there.
struct CodePageTwin {
    char32_t character;
    char32_t twin;
};

// The code page's twins, by character; none for a code page without a national standard behind
// it. Made at build time from the C library's converters of the standards and the tables of
// Windows' conversion, on both systems.
std::span<const CodePageTwin> CodePageTwins(CodePage code_page);

// The twin of `character` in the code page, if it has one.
std::optional<char32_t> TwinOf(CodePage code_page, char32_t character);

}  // namespace platform
