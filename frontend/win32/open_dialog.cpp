#include "frontend/win32/open_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/win32/system_function.h"

namespace {

// The longest path the system knows, so that any path the dialog can return fits.
constexpr std::size_t kLongestPath = 32768;

}  // namespace

std::optional<std::wstring> TOpenDialog::Execute(HWND owner, const std::wstring& file_name) {
    std::vector<wchar_t> name(kLongestPath, L'\0');
    file_name.copy(name.data(), std::min(file_name.size(), kLongestPath - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
    // The dialog's DLLs are loaded on the first Load, not at every start.
    static const auto get_open_file_name =
        platform::win32::SystemFunction<decltype(&GetOpenFileNameW)>(L"comdlg32.dll",
                                                                     "GetOpenFileNameW");
    if (get_open_file_name == nullptr || !get_open_file_name(&dialog)) {
        return std::nullopt;
    }
    return std::wstring(name.data());
}
