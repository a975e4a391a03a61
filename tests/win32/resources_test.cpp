// The editor's Windows resources, linked into this program the same way: the manifest, the
// version block, the window style and the icon in every size Windows asks for.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the version resource of the running test program itself, since a null module makes
// GetModuleFileNameW name this executable. A program without a version resource gets size 0 and so
// an empty block, which the version test stops on before it queries anything.
std::vector<BYTE> VersionBlock() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
    if (!block.empty()) {
        GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data());
    }
    return block;
}

// Looks only in the string table keyed 040904B0, so a string stored under another language or code
// page reads as empty. The reported length counts the terminating null, so length - 1 drops it:
// "syseditor.exe" comes back with length 14 and yields its 13 characters. A missing name or a zero
// length gives the empty string.
std::wstring VersionText(const std::vector<BYTE>& block, const wchar_t* name) {
    void* text = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &text, &length) || length == 0) {
        return {};
    }
    return std::wstring(static_cast<const wchar_t*>(text), length - 1);
}

// The file and the product are the one release: both versions are the project's, in numbers and
// in text, beside the names Explorer's Properties show.
TEST(Resources, VersionBlockGivesTheReleaseAsFileAndProductVersion) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    // The root path "\\" gives the fixed-size numeric block rather than a string.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    // Packs the release as the fixed block stores it: major in the high word and minor in the low
    // word of the MS half, patch in the high word of the LS half with the fourth part 0. Version
    // 1.4.2 gives MS 0x00010004 and LS 0x00020000.
    const DWORD major_minor = (EXPECTED_VERSION_MAJOR << 16) | EXPECTED_VERSION_MINOR;
    const DWORD patch = EXPECTED_VERSION_PATCH << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, major_minor);
    EXPECT_EQ(fixed->dwFileVersionLS, patch);
    EXPECT_EQ(fixed->dwProductVersionMS, major_minor);
    EXPECT_EQ(fixed->dwProductVersionLS, patch);
    EXPECT_EQ(VersionText(block, L"FileVersion"), EXPECTED_VERSION_TEXT);
    EXPECT_EQ(VersionText(block, L"ProductVersion"), EXPECTED_VERSION_TEXT);
    EXPECT_EQ(VersionText(block, L"ProductName"), L"Kelvra system.cfg editor");
    EXPECT_EQ(VersionText(block, L"CompanyName"), L"syseditor");
    EXPECT_EQ(VersionText(block, L"LegalCopyright"), L"Copyright (c) 2026 the syseditor authors");
    EXPECT_EQ(VersionText(block, L"FileDescription"), L"Kelvra system.cfg editor");
    EXPECT_EQ(VersionText(block, L"OriginalFilename"), L"syseditor.exe");
}

TEST(Resources, ManifestRunsAsInvokerWithCommonControlsSix) {
    // Type 24 is RT_MANIFEST and id 1 is the manifest of an executable. Resource data carries no
    // terminating null, so the text is bounded by SizeofResource, and each check is only a
    // substring search.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const std::string manifest(text, SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

TEST(Resources, StyleHoldsItsPalette) {
    // The style is a resource of its own named type, found by name, and is read with the same
    // size-bounded copy as the manifest.
    HRSRC found = FindResourceW(nullptr, L"COBALTXEMEDIA", L"VCLSTYLE");
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const std::string style(text, SizeofResource(nullptr, found));
    EXPECT_NE(style.find("\"name\": \"Cobalt XEMedia\""), std::string::npos);
    EXPECT_NE(style.find("\"background\": \"#04070E\""), std::string::npos);
}

// Every size is an image of its own in the icon group, none scaled by Windows at run time.
TEST(Resources, IconHoldsEverySize) {
    HRSRC group = FindResourceW(nullptr, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    // The group resource is the icon directory: a 6-byte header whose bytes 4 and 5 hold the entry
    // count, low byte first, followed by 14-byte entries, each starting with its width byte.
    const BYTE* directory = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
    const WORD count = static_cast<WORD>(directory[4] | (directory[5] << 8));
    std::vector<int> sizes;
    for (WORD index = 0; index < count; ++index) {
        const BYTE width = directory[6 + 14 * index];  // GRPICONDIRENTRY: 0 stands for 256
        sizes.push_back(width == 0 ? 256 : width);
    }
    // The sizes are compared in the order the entries are stored, so the group must list them
    // smallest first.
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 256}));
    for (const int size : sizes) {
        // Each size is loaded by exact width and height to show it loads at that size. Each handle
        // is destroyed right after the check.
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0);
        ASSERT_NE(icon, nullptr) << size;
        DestroyIcon(static_cast<HICON>(icon));
    }
}

}  // namespace
