/*
 * Tells whether a Kelvra client runs by asking the platform for a top-level window whose title
 * holds the client phrase, matching ASCII letters without regard to case; FindClientWindow and
 * IsClientRunning both pass TitleNamesClient as that test.
 */
#include "running_client/running_client.h"

#include <algorithm>
#include <string>

namespace running_client {
namespace {

constexpr std::u16string_view kClientPhrase = u"KELVRA Client";

char16_t UpperCaseAsciiLetter(char16_t c) {
    // Only a to z shift, so 'k' becomes 'K' while 'é' stays as it is.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string UpperCaseAsciiLetters(std::u16string_view text) {
    std::u16string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperCaseAsciiLetter);
    return upper;
}

}  // namespace

bool TitleNamesClient(std::u16string_view title) {
    // Upper-cased once, on the first call, to "KELVRA CLIENT".
    static const std::u16string phrase = UpperCaseAsciiLetters(kClientPhrase);
    // The title is cut to kTitleUnitsExamined units before the search, so a phrase that ends
    // beyond that limit is not found.
    return UpperCaseAsciiLetters(title.substr(0, platform::kTitleUnitsExamined)).find(phrase) !=
           std::u16string::npos;
}

platform::WindowHandle FindClientWindow() { return platform::FindTopLevelWindow(TitleNamesClient); }

bool IsClientRunning() { return FindClientWindow() != platform::kNoWindow; }

}  // namespace running_client
