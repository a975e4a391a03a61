// Windows' elevation prompt, which Wine does not show, for tests of saves that ask for an
// administrator's rights. Put beside the program that saves in the place of syseditor-replace.exe,
// with the real helper in the folder "granted" beside it, it is what the mover starts: it tells
// the test that the prompt is up by making the file "prompt-up" beside itself and waits until the
// test makes "rights-given" (which it takes away again), so that the test can change the config
// meanwhile, as the game might while a player reads the prompt, and give the rights; then it runs
// the real helper with the arguments it was given, makes "helper-done" once that has ended, waits
// for "rights-taken" (which it takes away too) and ends with the helper's exit status.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace {

// Long enough for a busy machine; a test that gives no answer within it has failed.
constexpr DWORD kPatienceMilliseconds = 60000;
constexpr int kFailed = 1;

std::wstring OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool MakeFile(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

// Waits for the test to make the file, and takes it away.
bool TakeFile(const std::wstring& path) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMilliseconds;
    while (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(10);
    }
    return DeleteFileW(path.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return kFailed;
    }
    const std::wstring folder = OwnFolder();
    const std::wstring helper = folder + L"granted\\syseditor-replace.exe";
    std::wstring parameters;
    for (int at = 1; at < count; ++at) {
        parameters += (at > 1 ? L" \"" : L"\"") + std::wstring(arguments[at]) + L"\"";
    }
    LocalFree(arguments);
    if (!MakeFile(folder + L"prompt-up") || !TakeFile(folder + L"rights-given")) {
        return kFailed;
    }
    // Started as the mover starts it, hidden.
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"runas";
    request.lpFile = helper.c_str();
    request.lpParameters = parameters.c_str();
    request.nShow = SW_HIDE;
    DWORD status = kFailed;
    if (ShellExecuteExW(&request) && request.hProcess != nullptr) {
        WaitForSingleObject(request.hProcess, INFINITE);
        if (!GetExitCodeProcess(request.hProcess, &status)) {
            status = kFailed;
        }
        CloseHandle(request.hProcess);
    }
    if (!MakeFile(folder + L"helper-done") || !TakeFile(folder + L"rights-taken")) {
        return kFailed;
    }
    return static_cast<int>(status);
}
