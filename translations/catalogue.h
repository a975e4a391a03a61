#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The texts of one language, looked up by their English, which is also what every lookup gives
// when the catalogue has no translation for it. A default-made catalogue is English.
//
// Texts are marked for xgettext by the names of the calls below: Translate, TranslatePlural,
// TranslateIn and TranslatableText. A text with arguments holds "%s" for each, or "%1$s", "%2$s"
// where a translation puts them in another order, and is filled in by Format.
namespace translations {

class Catalogue {
public:
    Catalogue() = default;
    // A catalogue from the bytes of a compiled gettext file (.mo); nothing if they are not one.
    static std::optional<Catalogue> FromMo(std::string_view mo_bytes, std::string language);
    // The same from bytes that live as long as the program, such as those compiled into it, which
    // the catalogue reads in place.
    static std::optional<Catalogue> FromStaticMo(std::string_view mo_bytes, std::string language);

    // The language's own name of the catalogue, "de", "pt_BR"; empty for English.
    const std::string& Language() const { return language_; }

    // The translation, or `english` itself where there is none; a translation lives as long as
    // this catalogue or any copy of it.
    std::string_view Translate(std::string_view english) const;
    // The form for `count` of a text whose English has one form for 1 and one for the rest, by
    // the catalogue's plural rule; the English by English's rule where it has none.
    std::string_view TranslatePlural(std::string_view english_one, std::string_view english_other,
                                     std::uint64_t count) const;
    // A text whose English alone would be ambiguous to a translator, told apart by `context`.
    std::string_view TranslateIn(std::string_view context, std::string_view english) const;

private:
    struct Contents;
    static std::optional<Catalogue> FromBytes(std::string_view mo_bytes,
                                              std::shared_ptr<const std::string> owned_bytes,
                                              std::string language);
    std::optional<std::string_view> Find(std::string_view key) const;

    std::string language_;
    // Shared by the copies of a catalogue, and never moved, so that the views handed out stay
    // valid whichever copy gave them; none for English.
    std::shared_ptr<const Contents> contents_;
};

// Marks a text where it is defined, for a Translate where it is shown.
constexpr std::string_view TranslatableText(std::string_view english) { return english; }

// `pattern` with its "%s" filled in order by `arguments`, "%N$s" by the N-th, "%%" as "%".
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace translations
