// The editor's Windows resources, linked into this program the same way: the manifest, the
// version block, the window style and the icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> VersionBlock() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
    if (!block.empty()) {
        GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data());
    }
    return block;
}

TEST(Resources, VersionBlockHoldsTheTwoVersionsAndNoText) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    void* translations = nullptr;
    EXPECT_FALSE(
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations, &size) &&
        size > 0);
}

TEST(Resources, ManifestRunsAsInvokerWithCommonControlsSix) {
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
    HRSRC found = FindResourceW(nullptr, L"COBALTXEMEDIA", L"VCLSTYLE");
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const std::string style(text, SizeofResource(nullptr, found));
    EXPECT_NE(style.find("\"name\": \"Cobalt XEMedia\""), std::string::npos);
    EXPECT_NE(style.find("\"background\": \"#04070E\""), std::string::npos);
}

TEST(Resources, IconIsThere) {
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 64, 64, 0);
    ASSERT_NE(icon, nullptr);
    DestroyIcon(static_cast<HICON>(icon));
}

}  // namespace
