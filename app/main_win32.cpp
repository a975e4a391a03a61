// Start-up and shut-down of the editor on Windows.
#include <windows.h>

#include <commctrl.h>

#include "config/store.h"
#include "editor/messages.h"
#include "frontend/win32/handed_file_paths.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/style_registry.h"
#include "frontend/win32/sysEditor.h"
#include "platform/file_mover.h"
#include "platform/message_sink.h"
#include "platform/win32/wide_text.h"

namespace {

// The editor's window, once it exists, owns the message boxes.
HWND& MainWindow() {
    static HWND window = nullptr;
    return window;
}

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
    config::ConfigPath.clear();

    // The application: the system's controls, the title of its boxes, and every message, the
    // store's included, in the same modal box.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    win32ui::ApplicationTitle();
    platform::SetMessageHandler([](const std::string& text) {
        win32ui::ShowMessageBox(MainWindow(), platform::win32::Wide(text));
    });

    // The main window is owned by no other, so it has a taskbar button of its own (see the form).
    win32ui::TrySetStyle(editor::messages::kStyleName);

    TSysCfgForm form;
    if (form.Handle() == nullptr) {
        return 1;
    }
    MainWindow() = form.Handle();
    // Whatever the system shows while it moves a saved file belongs to the editor's window.
    platform::SetMoverOwnerWindow(reinterpret_cast<platform::WindowHandle>(form.Handle()));
    form.Show(show_command);
    // A file named on the command line: Explorer's "Open with" among others.
    form.LoadHandedFiles(win32ui::CommandLineFiles(arguments));
    const int result = RunMessageLoop(form);
    MainWindow() = nullptr;

    config::ConfigPath.clear();
    return result;
}
