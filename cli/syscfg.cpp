/*
 * Parses the command line into a Request, then dispatches on its command to one handler, each of
 * which returns an exit status and has already reported any problem it returns. Show and Get read
 * the stored file without writing it. Encode turns standard input into lines and writes them. Set
 * changes lines inside RewriteStoredFile, so the read and the write happen while the file is held.
 * The --raw choice made by FormOf applies both to the text read from standard input and to the
 * text written to standard output.
 */
#include "cli/syscfg.h"

#include <exception>
#include <optional>

#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/edit_command.h"
#include "cli/help_text.h"
#include "cli/reporting.h"
#include "cli/stored_file.h"
#include "cli/text_form.h"
#include "config/key_values.h"
#include "config/storable.h"
#include "config/store.h"
#include "platform/utf8.h"

#ifndef SYSCFG_VERSION
#error "SYSCFG_VERSION names the project's version"
#endif

namespace cli {
namespace {

TextForm FormOf(const Request& request) {
    return request.raw ? TextForm::CodePage : TextForm::Utf8;
}

int Print(const translations::Catalogue& catalogue, std::string_view text, TextForm form) {
    // The second argument tells the writer the bytes are UTF-8 text; on Windows only such text is
    // converted for a console, while code page bytes are written as they are.
    if (const platform::ErrorCode error = WriteStandardOutput(text, form == TextForm::Utf8)) {
        return ReportCannotWriteStandardOutput(catalogue, error);
    }
    return kSuccess;
}

// Fixed texts are written with "\n"; output ends its lines as the platform's text files do.
std::string WithLineBreaks(std::string_view text) {
    // Each "\n" becomes LineBreak(), so on Windows "a\nb\n" becomes "a\r\nb\r\n".
    std::string result;
    for (const char c : text) {
        if (c == '\n') {
            result += LineBreak();
        } else {
            result += c;
        }
    }
    return result;
}

int Show(const translations::Catalogue& catalogue, const Request& request) {
    config::LineList lines;
    // Any nonzero status means ReadStoredFile has already reported the problem, so it is passed on
    // unchanged.
    if (const int status =
            ReadStoredFile(catalogue, request.file, request.code_page, lines, ReadPurpose::Show)) {
        return status;
    }
    // Both Show and Decode arrive here.
    return Print(catalogue, TextFromLines(lines, FormOf(request), request.code_page),
                 FormOf(request));
}

int Encode(const translations::Catalogue& catalogue, const Request& request) {
    std::string input;
    // The reader is given kMaxConfigBytes as its limit and may keep one byte more, which is how
    // the check below tells input that is too long from input that fits exactly; `!request.raw`
    // marks the input as UTF-8 text.
    if (const platform::ErrorCode error = ReadStandardInput(
            input, !request.raw, static_cast<std::size_t>(config::kMaxConfigBytes))) {
        return ReportCannotReadStandardInput(catalogue, error);
    }
    // Input past the limit is refused rather than stored cut short.
    if (input.size() > config::kMaxConfigBytes) {
        return ReportStandardInputTooLarge(catalogue);
    }
    TextProblem problem;
    // This fails on a NUL byte, or on bad UTF-8 when the form is UTF-8.
    const std::optional<config::LineList> lines =
        LinesFromText(input, FormOf(request), request.code_page, problem);
    if (!lines) {
        return ReportTextProblem(catalogue, TextSource::StandardInput, problem);
    }
    return WriteStoredFile(
        catalogue, request.file, request.code_page,
        request.replace_twins ? config::WithTwinsReplaced(*lines, request.code_page) : *lines);
}

// nullopt for an argument that is not UTF-8.
std::optional<std::u16string> ArgumentText(const std::string& argument) {
    // The offset is not used; the report names the whole argument instead.
    std::size_t bad_offset = 0;
    const std::optional<platform::Utf16Buffer> text = platform::Utf16FromUtf8(argument, bad_offset);
    if (!text) {
        return std::nullopt;
    }
    return std::u16string(text->begin(), text->end());
}

int Get(const translations::Catalogue& catalogue, const Request& request) {
    const std::optional<std::u16string> key = ArgumentText(request.operands[0]);
    if (!key) {
        return ReportArgumentNotUtf8(catalogue, request.operands[0]);
    }
    config::LineList lines;
    if (const int status =
            ReadStoredFile(catalogue, request.file, request.code_page, lines, ReadPurpose::Show)) {
        return status;
    }
    // The value is wrapped in a one-line list so that it is printed in the chosen form, followed
    // by the platform's line break.
    const std::optional<std::u16string_view> value = config::FindValue(lines, *key);
    if (!value) {
        return ReportNoKey(catalogue, request.operands[0], request.file);
    }
    return Print(catalogue,
                 TextFromLines(config::LineList{*value}, FormOf(request), request.code_page),
                 FormOf(request));
}

int Set(const translations::Catalogue& catalogue, const Request& request) {
    std::vector<config::Assignment> assignments;
    // Every operand is converted before the file is opened, so an argument that is not UTF-8
    // leaves the file untouched.
    for (const std::string& operand : request.operands) {
        const std::optional<std::u16string> text = ArgumentText(operand);
        if (!text) {
            return ReportArgumentNotUtf8(catalogue, operand);
        }
        // The split is at the first '=', so "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = text->find(u'=');
        assignments.push_back({text->substr(0, equals), text->substr(equals + 1)});
    }
    // A nonzero return from this lambda stops the rewrite with nothing written; every key is
    // checked before any assignment is made, so either all of them are applied or none is.
    return RewriteStoredFile(
        catalogue, request.file, request.code_page, [&](config::LineList& lines) -> int {
            for (std::size_t index = 0; index < assignments.size(); ++index) {
                // A key already present needs none of the checks below; Assign replaces its value.
                if (config::FindValue(lines, assignments[index].key)) {
                    continue;
                }
                // Reports show the key as it was typed, taken from the UTF-8 operand rather than
                // from the converted text.
                const std::string key =
                    request.operands[index].substr(0, request.operands[index].find('='));
                const std::optional<std::size_t> header_line =
                    config::HeaderLineWithKey(lines, assignments[index].key);
                // A key found only in a header line is reported together with that line, unless
                // --add was given.
                if (header_line && !request.add) {
                    return ReportKeyInHeader(catalogue, key, request.file, *header_line);
                }
                if (!request.add) {
                    return ReportNoKeyToSet(catalogue, key, request.file);
                }
                // With --add, the file must already have kHeaderLines lines; otherwise there is no
                // line to add to.
                if (lines.size() < config::kHeaderLines) {
                    return ReportNoLineToAddTo(catalogue, key, request.file);
                }
            }
            lines = config::Assign(lines, assignments);
            if (request.replace_twins) {
                lines = config::WithTwinsReplaced(lines, request.code_page);
            }
            return kSuccess;
        });
}

int Run(const translations::Catalogue& catalogue, const Request& request) {
    switch (request.command) {
        case Command::Help:
            return Print(catalogue, WithLineBreaks(HelpText(catalogue)), TextForm::Utf8);
        case Command::Version:
            return Print(catalogue, WithLineBreaks("syscfg " SYSCFG_VERSION "\n"), TextForm::Utf8);
        case Command::Show:
        case Command::Decode:
            return Show(catalogue, request);
        case Command::Encode:
            return Encode(catalogue, request);
        case Command::Edit:
            return Edit(catalogue, request.file, request.code_page, request.replace_twins);
        case Command::Get:
            return Get(catalogue, request);
        case Command::Set:
            return Set(catalogue, request);
    }
    // This is reached only by a value that matches none of the enumerators.
    return kWrongUsage;
}

}  // namespace

int RunSyscfg(const std::vector<std::string>& arguments, platform::CodePage locale_code_page,
              const translations::Catalogue& catalogue) {
    UsageProblem problem;
    // A usage problem is reported before any file is touched.
    const std::optional<Request> request = ParseCommandLine(arguments, locale_code_page, problem);
    if (!request) {
        return ReportUsageProblem(catalogue, problem);
    }
    // Any std::exception thrown by a command is turned into ReportUnexpected's status instead of
    // ending the program.
    try {
        return Run(catalogue, *request);
    } catch (const std::exception& error) {
        return ReportUnexpected(error);
    }
}

}  // namespace cli
