/*
 * Wraps a parsed MO catalogue and its plural rule in one immutable Contents that copies of a
 * Catalogue share. FromMo copies the bytes and keeps the copy alive with the contents, while
 * FromStaticMo uses the given bytes directly, so they must outlive every copy. FromBytes takes the
 * rule from the header's Plural-Forms line or keeps the default one. Each Translate call looks up
 * a key, picks one of its '\0'-separated forms and falls back to the English given when the key,
 * the form or its text is missing. A default-constructed catalogue has no contents and answers
 * English throughout.
 */
#include "translations/catalogue.h"

#include <utility>

#include "translations/mo_file.h"
#include "translations/plural_rule.h"

namespace translations {
namespace {

// gettext's separator between a message's context and its English in a catalogue's keys.
constexpr char kContextEnd = '\x04';

// The value of the header's "Plural-Forms:" line; nothing where it has none.
std::optional<std::string_view> PluralFormsField(std::string_view header) {
    // Returns the text after the name on the first line that starts with it exactly, leading blank
    // included. "Plural-Forms: nplurals=2; plural=(n != 1);" gives " nplurals=2; plural=(n !=
    // 1);".
    constexpr std::string_view kName = "Plural-Forms:";
    std::size_t line = 0;
    while (line < header.size()) {
        const std::size_t end = header.find('\n', line);
        const std::string_view text =
            header.substr(line, end == std::string_view::npos ? end : end - line);
        if (text.starts_with(kName)) {
            return text.substr(kName.size());
        }
        if (end == std::string_view::npos) {
            break;
        }
        line = end + 1;
    }
    return std::nullopt;
}

// The `index`-th of the '\0'-separated forms of a translation; nothing where it has fewer.
std::optional<std::string_view> Form(std::string_view forms, std::uint64_t index) {
    // Skips one separator per index. For "Datei\0Dateien", index 1 starts at byte 6 and runs to
    // the end, giving "Dateien"; index 2 finds no further separator and gives nothing.
    std::size_t begin = 0;
    for (std::uint64_t i = 0; i < index; ++i) {
        begin = forms.find('\0', begin);
        if (begin == std::string_view::npos) {
            return std::nullopt;
        }
        ++begin;
    }
    const std::size_t end = forms.find('\0', begin);
    return forms.substr(begin, end == std::string_view::npos ? end : end - begin);
}

}  // namespace

struct Catalogue::Contents {
    std::shared_ptr<const std::string> owned_bytes;
    MoFile file;
    PluralRule plural_rule;
};

std::optional<Catalogue> Catalogue::FromMo(std::string_view mo_bytes, std::string language) {
    // MoFile reads a view of the shared copy, and owned_bytes keeps that copy alive for as long as
    // the contents exist.
    auto owned = std::make_shared<const std::string>(mo_bytes);
    const std::string_view bytes = *owned;
    return FromBytes(bytes, std::move(owned), std::move(language));
}

std::optional<Catalogue> Catalogue::FromStaticMo(std::string_view mo_bytes, std::string language) {
    return FromBytes(mo_bytes, nullptr, std::move(language));
}

std::optional<Catalogue> Catalogue::FromBytes(std::string_view mo_bytes,
                                              std::shared_ptr<const std::string> owned_bytes,
                                              std::string language) {
    std::optional<MoFile> file = MoFile::Read(mo_bytes);
    if (!file) {
        return std::nullopt;
    }
    // Without a rule of its own, or with one that does not read, a catalogue counts as gettext
    // counts: as English does.
    PluralRule plural_rule;
    // The header is the translation stored under the empty key.
    if (const std::optional<std::string_view> header = file->Find("")) {
        if (const std::optional<std::string_view> field = PluralFormsField(*header)) {
            if (std::optional<PluralRule> stated = PluralRule::Parse(*field)) {
                plural_rule = std::move(*stated);
            }
        }
    }
    Catalogue catalogue;
    catalogue.language_ = std::move(language);
    // The contents are shared and const, so copying a Catalogue never copies the catalogue data.
    catalogue.contents_ = std::make_shared<const Contents>(
        Contents{std::move(owned_bytes), std::move(*file), std::move(plural_rule)});
    return catalogue;
}

std::optional<std::string_view> Catalogue::Find(std::string_view key) const {
    // The empty key is the header, never a message's translation.
    if (contents_ == nullptr || key.empty()) {
        return std::nullopt;
    }
    return contents_->file.Find(key);
}

std::string_view Catalogue::Translate(std::string_view english) const {
    const std::optional<std::string_view> forms = Find(english);
    if (!forms) {
        return english;
    }
    const std::optional<std::string_view> first = Form(*forms, 0);
    return first && !first->empty() ? *first : english;
}

std::string_view Catalogue::TranslatePlural(std::string_view english_one,
                                            std::string_view english_other,
                                            std::uint64_t count) const {
    // The English fallback depends on the count alone, while the lookup always uses the singular
    // as its key.
    const std::string_view english = count == 1 ? english_one : english_other;
    const std::optional<std::string_view> forms = Find(english_one);
    if (!forms) {
        return english;
    }
    const std::optional<std::uint64_t> index = contents_->plural_rule.FormFor(count);
    // The rule's index must name one of the forms it declares: a rule giving index 2 with two
    // forms falls back to English.
    if (!index || *index >= contents_->plural_rule.FormCount()) {
        return english;
    }
    const std::optional<std::string_view> form = Form(*forms, *index);
    return form && !form->empty() ? *form : english;
}

std::string_view Catalogue::TranslateIn(std::string_view context, std::string_view english) const {
    if (contents_ == nullptr) {
        return english;
    }
    std::string key;
    // The key is the context, the separator and the English: "menu" and "Open" make
    // "menu\x04Open".
    key.reserve(context.size() + 1 + english.size());
    key.append(context).append(1, kContextEnd).append(english);
    const std::optional<std::string_view> forms = Find(key);
    if (!forms) {
        return english;
    }
    const std::optional<std::string_view> first = Form(*forms, 0);
    return first && !first->empty() ? *first : english;
}

}  // namespace translations
