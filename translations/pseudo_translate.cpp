// The pseudo-language's text for one English text, read from standard input and written to
// standard output, as msgfilter hands each message to it: every letter accented and the text a
// third longer, so that a test sees at once a text that was not translated or a box that does not
// grow. What a program or a check relies on stays as it is: the placeholders "%s", "%1$s" and
// "%%", the access key after '&', and the line breaks at the end.
#include <cstddef>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Letters that Wine's Tahoma has as well as the Linux fonts, so that no box stands in for one: an
// accented Latin letter where Latin-1 and Latin Extended-A have one, else a Cyrillic look-alike.
constexpr std::string_view kAccentedLower[26] = {"á", "ß", "ç", "ď", "é", "ƒ", "ğ", "ĥ", "í",
                                                 "į", "ќ", "ĺ", "м", "ñ", "ö", "þ", "ĝ", "ŕ",
                                                 "š", "ţ", "ü", "ù", "ш", "ж", "ý", "ž"};
constexpr std::string_view kAccentedUpper[26] = {"Á", "Б", "Ç", "Ď", "É", "Ғ", "Ğ", "Ĥ", "Í",
                                                 "Ј", "Ќ", "Ĺ", "М", "Ñ", "Ö", "Þ", "Ő", "Ŕ",
                                                 "Š", "Ţ", "Ü", "Ù", "Ш", "Ж", "Ý", "Ž"};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

std::string Accented(std::string_view text) {
    std::string accented;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A placeholder whole: '%', an argument's number and '$', its letter.
            std::size_t end = i + 1;
            while (end < text.size() &&
                   ((text[end] >= '0' && text[end] <= '9') || text[end] == '$')) {
                ++end;
            }
            end = end < text.size() ? end + 1 : end;
            accented.append(text.substr(i, end - i));
            i = end - 1;
        } else if (c == '&' && i + 1 < text.size()) {
            // The access key stays the English letter, so that the same key works.
            accented.append(text.substr(i, 2));
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            accented.append(kAccentedLower[c - 'a']);
        } else if (c >= 'A' && c <= 'Z') {
            accented.append(kAccentedUpper[c - 'A']);
        } else {
            accented += c;
        }
    }
    return accented;
}

}  // namespace

int main() {
    const std::string english{std::istreambuf_iterator<char>(std::cin),
                              std::istreambuf_iterator<char>()};
    // The line breaks that end the text stay at its end, where gettext's check wants them.
    const std::size_t body_end = english.find_last_not_of("\r\n") + 1;
    const std::string_view body = std::string_view(english).substr(0, body_end);
    const std::size_t lengthening = (CountCharacters(body) + 2) / 3;
    std::cout << Accented(body) << std::string(lengthening, '~') << english.substr(body_end);
    return std::cout ? 0 : 1;
}
