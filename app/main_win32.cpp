// Start-up and shut-down of the editor on Windows.
#include <windows.h>

#include <commctrl.h>

#include "editor/messages.h"
#include "frontend/win32/handed_file_paths.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/style_registry.h"
#include "frontend/win32/sysEditor.h"
#include "platform/code_page.h"
#include "platform/user_languages.h"
#include "translations/built_in_catalogues.h"

namespace {

int RunMessageLoop(TSysCfgForm& form) {
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0 && got != -1) {
        if (form.PreviewMessage(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == -1 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int show_command) {
    // The application: the system's controls and the title of its boxes; the window shows every
    // message in the same modal box.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    win32ui::ApplicationTitle();
    const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());

    // The main window is owned by no other, so it has a taskbar button of its own (see the form).
    TSysCfgForm form(catalogue, platform::AnsiCodePage(),
                     win32ui::TrySetStyle(catalogue, editor::messages::kStyleName));
    if (form.Handle() == nullptr) {
        return 1;
    }
    form.Show(show_command);
    // A file named on the command line: Explorer's "Open with" among others.
    form.LoadHandedFiles(win32ui::CommandLineFiles(arguments));
    return RunMessageLoop(form);
}
