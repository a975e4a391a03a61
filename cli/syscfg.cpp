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
#include "config/store_text.h"
#include "platform/utf8.h"

#ifndef SYSCFG_VERSION
#error "SYSCFG_VERSION names the project's version"
#endif

namespace cli {
namespace {

TextForm FormOf(const Request& request) {
    return request.raw ? TextForm::CodePage : TextForm::Utf8;
}

int Print(std::string_view text, TextForm form) {
    if (const platform::ErrorCode error = WriteStandardOutput(text, form == TextForm::Utf8)) {
        ReportError("cannot write to standard output: " + platform::DescribeError(error));
        return kFailure;
    }
    return kSuccess;
}

// Fixed texts are written with "\n"; output ends its lines as the platform's text files do.
std::string WithLineBreaks(std::string_view text) {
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

int Show(const Request& request) {
    config::LineList lines;
    if (const int status =
            ReadStoredFile(request.file, request.code_page, lines, ReadPurpose::Show)) {
        return status;
    }
    return Print(TextFromLines(lines, FormOf(request), request.code_page), FormOf(request));
}

int Encode(const Request& request) {
    std::string input;
    if (const platform::ErrorCode error = ReadStandardInput(
            input, !request.raw, static_cast<std::size_t>(config::kMaxConfigBytes))) {
        ReportError("cannot read standard input: " + platform::DescribeError(error));
        return kFailure;
    }
    if (input.size() > config::kMaxConfigBytes) {
        ReportError(std::string("standard input holds more than ") + config::kMaxConfigSizeText +
                    ", " + std::string(config::kFarMoreThanAnyConfig) + "; nothing written");
        return kFailure;
    }
    std::string problem;
    const std::optional<config::LineList> lines =
        LinesFromText(input, FormOf(request), request.code_page, problem);
    if (!lines) {
        ReportError("standard input " + problem + "; nothing written");
        return kFailure;
    }
    return WriteStoredFile(
        request.file, request.code_page,
        request.replace_twins ? config::WithTwinsReplaced(*lines, request.code_page) : *lines);
}

// Command-line arguments are UTF-8 on every platform; on POSIX nothing has checked that yet.
std::optional<std::u16string> ArgumentText(const std::string& argument) {
    std::size_t bad_offset = 0;
    const std::optional<platform::Utf16Buffer> text = platform::Utf16FromUtf8(argument, bad_offset);
    if (!text) {
        ReportError("'" + argument + "' is not valid UTF-8");
        return std::nullopt;
    }
    return std::u16string(text->begin(), text->end());
}

int Get(const Request& request) {
    const std::optional<std::u16string> key = ArgumentText(request.operands[0]);
    if (!key) {
        return kWrongUsage;
    }
    config::LineList lines;
    if (const int status =
            ReadStoredFile(request.file, request.code_page, lines, ReadPurpose::Show)) {
        return status;
    }
    const std::optional<std::u16string_view> value = config::FindValue(lines, *key);
    if (!value) {
        ReportError("no key '" + request.operands[0] + "' in " + request.file);
        return kFailure;
    }
    return Print(TextFromLines(config::LineList{*value}, FormOf(request), request.code_page),
                 FormOf(request));
}

int Set(const Request& request) {
    std::vector<config::Assignment> assignments;
    for (const std::string& operand : request.operands) {
        const std::optional<std::u16string> text = ArgumentText(operand);
        if (!text) {
            return kWrongUsage;
        }
        const std::size_t equals = text->find(u'=');
        assignments.push_back({text->substr(0, equals), text->substr(equals + 1)});
    }
    return RewriteStoredFile(request.file, request.code_page, [&](config::LineList& lines) {
        for (std::size_t index = 0; index < assignments.size(); ++index) {
            if (config::FindValue(lines, assignments[index].key)) {
                continue;
            }
            const std::string key =
                request.operands[index].substr(0, request.operands[index].find('='));
            const std::optional<std::size_t> header_line =
                config::HeaderLineWithKey(lines, assignments[index].key);
            if (header_line && !request.add) {
                ReportError("cannot set '" + key + "': in " + request.file + " it is on line " +
                            std::to_string(*header_line) +
                            ", in the header, and set changes only from the fourth line on "
                            "(--add appends it there)");
                return kFailure;
            }
            if (!request.add) {
                ReportError("no key '" + key + "' in " + request.file + " (--add appends it)");
                return kFailure;
            }
            if (lines.size() < config::kHeaderLines) {
                ReportError("cannot add '" + key + "': " + request.file +
                            " has fewer than three lines, and settings start on the fourth");
                return kFailure;
            }
        }
        lines = config::Assign(lines, assignments);
        if (request.replace_twins) {
            lines = config::WithTwinsReplaced(lines, request.code_page);
        }
        return kSuccess;
    });
}

int Run(const Request& request) {
    switch (request.command) {
        case Command::Help:
            return Print(WithLineBreaks(kHelpText), TextForm::Utf8);
        case Command::Version:
            return Print(WithLineBreaks("syscfg " SYSCFG_VERSION "\n"), TextForm::Utf8);
        case Command::Show:
        case Command::Decode:
            return Show(request);
        case Command::Encode:
            return Encode(request);
        case Command::Edit:
            return Edit(request.file, request.code_page, request.replace_twins);
        case Command::Get:
            return Get(request);
        case Command::Set:
            return Set(request);
    }
    return kWrongUsage;
}

}  // namespace

int RunSyscfg(const std::vector<std::string>& arguments, platform::CodePage locale_code_page) {
    std::string reason;
    const std::optional<Request> request = ParseCommandLine(arguments, locale_code_page, reason);
    if (!request) {
        ReportError(reason + " (see syscfg --help)");
        return kWrongUsage;
    }
    try {
        return Run(*request);
    } catch (const std::exception& error) {
        ReportError(error.what());
        return kFailure;
    }
}

}  // namespace cli
