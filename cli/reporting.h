#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "config/storable.h"
#include "config/store.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/user_command.h"
#include "translations/catalogue.h"

// Everything syscfg tells the user, worded here and only here in the language of `catalogue`, and
// the exit status that goes with each failure: the other files of cli/ hand over what happened and
// return what these return. Messages go to standard error, one a line; syscfg's own start with
// "syscfg: ".
namespace cli {

enum ExitStatus : int {
    kSuccess = 0,
    kFailure = 1,  // the file is missing, a read or write failed, or a key is missing
    kWrongUsage = 2,
};

// What is wrong with the command line; `subject` is the word at fault, `detail` what it is
// checked against (a command's name, its operands' names).
struct UsageProblem {
    enum class Kind {
        CodePageWithoutNumber,
        UnknownCodePage,  // subject: the number given
        UnknownOption,    // subject: the option
        NoCommand,
        UnknownCommand,       // subject: the command
        WrongOperandCount,    // subject: the command, detail: its operands' names
        OptionNotForCommand,  // subject: the option, detail: the command
        NotAKey,              // subject: the operand
        NotAnAssignment,      // subject: the operand
    };
    Kind kind = Kind::NoCommand;
    std::string subject = {};
    std::string detail = {};
};

// Why a text cannot become the file's lines, and on which line, counted from 1.
struct TextProblem {
    enum class Kind { HoldsNul, NotUtf8 };
    Kind kind = Kind::HoldsNul;
    std::size_t line = 0;
};

// Where a text that cannot be stored came from.
enum class TextSource { StandardInput, EditedText };

// Wrong usage.
int ReportUsageProblem(const translations::Catalogue& catalogue, const UsageProblem& problem);
int ReportArgumentNotUtf8(const translations::Catalogue& catalogue, const std::string& argument);

// The standard streams.
int ReportCannotWriteStandardOutput(const translations::Catalogue& catalogue,
                                    platform::ErrorCode error);
int ReportCannotReadStandardInput(const translations::Catalogue& catalogue,
                                  platform::ErrorCode error);
int ReportStandardInputTooLarge(const translations::Catalogue& catalogue);
int ReportTextProblem(const translations::Catalogue& catalogue, TextSource source,
                      const TextProblem& problem);

// Keys of get and set.
int ReportNoKey(const translations::Catalogue& catalogue, const std::string& key,
                const std::string& path);
int ReportKeyInHeader(const translations::Catalogue& catalogue, const std::string& key,
                      const std::string& path, std::size_t line);
int ReportNoKeyToSet(const translations::Catalogue& catalogue, const std::string& key,
                     const std::string& path);
int ReportNoLineToAddTo(const translations::Catalogue& catalogue, const std::string& key,
                        const std::string& path);

// Reading and writing the file through the store.
int ReportReadFailure(const translations::Catalogue& catalogue, const std::string& path,
                      const config::StoreOutcome& outcome);
// A NUL cuts the file's text at `line`: a warning when the text is only shown, a failure when
// the lines would be written back.
int ReportTextCutShown(const translations::Catalogue& catalogue, const std::string& path,
                       std::size_t line);
int ReportTextCutNotRewritten(const translations::Catalogue& catalogue, const std::string& path,
                              std::size_t line);
int ReportUnstorableLine(const translations::Catalogue& catalogue, const std::string& path,
                         const config::UnstorableLine& line, platform::CodePage code_page);
void ReportClientRunning(const translations::Catalogue& catalogue);
void ReportAskingForRights(const translations::Catalogue& catalogue, const std::string& path);
// What the mover of the file with an administrator's rights (pkexec) said, passed on as it said.
void ReportMoverSaid(std::string_view words);
void ReportNoAgent(const translations::Catalogue& catalogue);
int ReportWriteFailure(const translations::Catalogue& catalogue, const std::string& path,
                       const config::StoreOutcome& outcome);
// Another program saved the file between syscfg's read and its write.
int ReportChangedMeanwhile(const translations::Catalogue& catalogue, const std::string& path);
void ReportChangedMeanwhileReadingAgain(const translations::Catalogue& catalogue,
                                        const std::string& path);

// edit.
int ReportCannotCreateTextFile(const translations::Catalogue& catalogue,
                               const std::string& text_path, platform::ErrorCode error);
int ReportCannotReadBack(const translations::Catalogue& catalogue, const std::string& text_path,
                         platform::ErrorCode error);
int ReportNoChanges(const translations::Catalogue& catalogue);
int ReportCannotRunEditor(const translations::Catalogue& catalogue, const std::string& editor,
                          platform::ErrorCode error);
int ReportEditorFailed(const translations::Catalogue& catalogue, const std::string& editor,
                       const platform::CommandOutcome& outcome);
void ReportEditedTextKept(const translations::Catalogue& catalogue, const std::string& text_path);

// What nothing else caught, in the words the exception holds, which no catalogue has.
int ReportUnexpected(const std::exception& error);

}  // namespace cli
