// Windows-only: the system's own conversion against the portable one, and the
// program file's version block. Built by the mingw check and run under wine
// from the directory that holds universal_app_tavrinor.exe.
#include "host/win32/windows_api.h"
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/utf_conversion.h"
#include "host/win32/command_line.h"
#include "host/win32/wide_text.h"

namespace {

TEST(HostWideToUtf8, AgreesWithThePortableConversion) {
    // Equal sizes make the reinterpret_cast of char16_t text to wchar_t below valid on this
    // target.
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::vector<std::u16string> texts{
        u"",
        u"b c",
        u"Пр",
        u"\xD83D\xDE00",
        std::u16string(1, char16_t(0xD83D)),
        std::u16string(1, char16_t(0xDE00)),
        std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
        u"ok" + std::u16string(1, char16_t(0xD800)),
    };
    EXPECT_EQ(WideToUtf8(nullptr), "");
    // Both conversions must agree on every text. This includes texts with lone or reversed
    // surrogates, for which the portable one gives an empty string.
    for (const std::u16string &text : texts) {
        const auto *wide = reinterpret_cast<const wchar_t *>(text.c_str());
        EXPECT_EQ(WideToUtf8(wide), utf16ToUtf8OrEmpty(text.c_str())) << "text of " << text.size() << " units";
    }
    // A wide literal checks the same result without going through char16_t.
    EXPECT_EQ(WideToUtf8(L"\u041f\u0440"), "\xD0\x9F\xD1\x80");
}

TEST(HostCommandLine, ArgumentsAfterTheProgramPath) {
    int argc = 0;
    // Builds the expected list from the system's own splitting of this process's command line and
    // skips the program path at index 0. The array must be freed with LocalFree.
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    ASSERT_NE(argv, nullptr);
    std::vector<std::string> expected;
    for (int i = 1; i < argc; ++i) expected.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    EXPECT_EQ(CommandLineUtf8(), expected);
}

// Reads one string from the version block's StringFileInfo table under a fixed language and code
// page key. The result is an empty string when the entry is missing.
std::wstring versionString(const std::vector<char> &block, const wchar_t *name) {
    void *value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value) return {};
    return std::wstring(static_cast<const wchar_t *>(value));
}

TEST(HostResources, TheProgramCarriesItsVersionBlockAndIcon) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program(self);
    // The program is looked for in the same directory as this test executable.
    program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"universal_app_tavrinor.exe";

    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    ASSERT_GT(size, 0u) << "no version block in universal_app_tavrinor.exe";
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
    EXPECT_EQ(versionString(block, L"FileVersion"), L"1.4.1+50");
    EXPECT_EQ(versionString(block, L"ProductVersion"), L"1.4.1+50");
    EXPECT_EQ(versionString(block, L"ProductName"), L"universal_app_tavrinor");
    EXPECT_EQ(versionString(block, L"InternalName"), L"universal_app_tavrinor");
    EXPECT_EQ(versionString(block, L"FileDescription"), L"universal_app_tavrinor");
    EXPECT_EQ(versionString(block, L"OriginalFilename"), L"universal_app_tavrinor.exe");

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedLength = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedLength));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(4, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(50, 1));

    const HMODULE image =
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr);
    const HRSRC icons = FindResourceW(image, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(icons, nullptr) << "icon group 101";
    const auto *group = static_cast<const WORD *>(LockResource(LoadResource(image, icons)));
    ASSERT_NE(group, nullptr);
    // The icon group begins with three WORDs, and the third is the number of images, expected to
    // be 10.
    EXPECT_EQ(group[2], 10) << "images in the icon group";
    FreeLibrary(image);
}

}  // namespace
