// What only the Windows side does: the system's sharing of an open file, its error texts, and
// the resources the build puts into the executable.

#include "base/exception.h"
#include "base/text.h"
#include "platform/locale.h"
#include "platform/regular_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Creates a file holding one line of language-file text on construction and removes it on
// destruction, so each test opens a file that exists.
class TemporaryFile
{
public:
    explicit TemporaryFile(const char* name) : path_(fs::temp_directory_path() / name)
    {
        std::ofstream(path_, std::ios::binary) << "LANGID=1033\r\n";
    }
    ~TemporaryFile() { fs::remove(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// OPEN_EXISTING never creates the file. On failure, this returns INVALID_HANDLE_VALUE and leaves
// the reason in GetLastError.
HANDLE Open(const fs::path& path, DWORD access, DWORD share)
{
    return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(RegularFileOnWindows, OthersMayReadButNotWriteWhileItIsOpen)
{
    const TemporaryFile file("kvintor-share-test.lng");
    {
        RegularFile reading(file.Path());
        // This opener offers every kind of sharing, so the refusal can only come from the share
        // mode RegularFile's handle holds.
        const HANDLE writer = Open(file.Path(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
        EXPECT_EQ(::GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        // An open that shares only reading succeeds only if no open handle has write access, so
        // RegularFile's handle reads only.
        const HANDLE reader = Open(file.Path(), GENERIC_READ, FILE_SHARE_READ);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        ::CloseHandle(reader);
        // Nor is the file deleted from under the reading.
        EXPECT_FALSE(::DeleteFileW(file.Path().c_str()));
    }
    // Once the scope has destroyed RegularFile, even an exclusive write open succeeds, which shows
    // its handle was closed.
    const HANDLE writer = Open(file.Path(), GENERIC_WRITE, 0);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    ::CloseHandle(writer);
}

// A file another program is writing cannot be read meanwhile: its own share mode refuses us.
TEST(RegularFileOnWindows, AFileBeingWrittenIsAnOpenError)
{
    const TemporaryFile file("kvintor-share-writer.lng");
    const HANDLE writer = Open(file.Path(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_THROW(RegularFile{file.Path()}, EFOpenError);
    ::CloseHandle(writer);
}

// Gets the system's message for the error in the default language, using a 512-character buffer. A
// length of 0 on failure gives an empty string.
std::u16string SystemText(DWORD error)
{
    wchar_t text[512];
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, text, 512, nullptr);
    return std::u16string(text, text + length);
}

// Returns the EFOpenError's message, or "no error" when opening succeeds, so that case fails the
// comparison visibly.
std::u16string OpenErrorOf(const fs::path& path)
{
    try {
        RegularFile file(path);
    } catch (const EFOpenError& error) {
        return error.Message();
    }
    return u"no error";
}

std::u16string Quoted(const fs::path& path)
{
    const std::wstring& wide = path.native();
    return u"\"" + std::u16string(wide.begin(), wide.end()) + u"\"";
}

TEST(RegularFileOnWindows, TheErrorIsTheSystemsOwnTextWithItsLineBreak)
{
    const fs::path missing = fs::temp_directory_path() / "kvintor-missing.lng";
    const std::u16string description = SystemText(ERROR_FILE_NOT_FOUND);
    // This check comes first, so the comparison below shows the message keeps the system's closing
    // CRLF.
    ASSERT_TRUE(description.ends_with(u"\r\n")) << TextToUtf8(description);
    EXPECT_EQ(OpenErrorOf(missing), u"Cannot open file " + Quoted(missing) + u". " + description);

    // A relative path is named in full.
    const fs::path before = fs::current_path();
    // With the temp folder current, the relative name resolves to the same file, and the message
    // must quote its absolute path.
    fs::current_path(fs::temp_directory_path());
    EXPECT_EQ(OpenErrorOf("kvintor-missing.lng"),
              u"Cannot open file " + Quoted(missing) + u". " + description);
    // EXPECT_EQ does not end the test, so the current folder is restored even after a mismatch.
    fs::current_path(before);
}

TEST(RegularFileOnWindows, RefusesFoldersAndDevices)
{
    const fs::path folder = fs::temp_directory_path() / "kvintor-folder.lng";
    fs::create_directory(folder);
    EXPECT_EQ(OpenErrorOf(folder),
              u"Cannot open file " + Quoted(folder) + u". " + SystemText(ERROR_ACCESS_DENIED));
    fs::remove(folder);
    // Devices, in plain and device-path form, are not regular files, so TryOpen must give nothing
    // for them.
    for (const wchar_t* device : {L"NUL", L"CONIN$", L"\\\\.\\NUL"})
        EXPECT_FALSE(RegularFile::TryOpen(device)) << TextToUtf8(Quoted(device));
}

TEST(LocaleOnWindows, LanguagesWithoutAnAnsiCodePageTakeTheSystems)
{
    const CodePage system = ::GetACP();
    // If GetACP returns a code page that IsAnsiCodePage rejects, 1252 is expected instead.
    EXPECT_EQ(SystemAnsiCodePage(), IsAnsiCodePage(system) ? system : 1252u);
    for (const LANGID language : {LANGID(0), LANGID(1081), LANGID(1079), LANGID(0x03FF)})
        EXPECT_EQ(AnsiCodePageOfLanguage(language), SystemAnsiCodePage()) << language;
}

#pragma pack(push, 2)
// Packing at 2 matches the 14-byte entry of a group icon resource: four bytes, two words, a DWORD
// and a word. Natural alignment would pad the entry to 16 bytes.
struct IconDirectoryEntry
{
    BYTE width, height, colours, reserved;
    WORD planes, bitsPerPixel;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ResourcesOnWindows, TheIconHas16And32And48PixelImages)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC group = ::FindResourceW(module, L"MAINICON", RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* directory = static_cast<const WORD*>(::LockResource(::LoadResource(module, group)));
    // The directory begins with three words, and the third is the image count; entries follow
    // right after.
    ASSERT_EQ(directory[2], 3u);
    const auto* entries = reinterpret_cast<const IconDirectoryEntry*>(directory + 3);
    const int sizes[] = {16, 32, 48};
    // Entries are expected in size order, and only the 32-pixel image uses 8 bits per pixel.
    const int bits[] = {32, 8, 32};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].width, sizes[i]);
        EXPECT_EQ(entries[i].bitsPerPixel, bits[i]);
    }
    // The window system loads it at each size.
    for (const int size : sizes) {
        // Each size is requested exactly, with no flags, and each loaded icon is destroyed after
        // the check.
        const HANDLE icon = ::LoadImageW(module, L"MAINICON", IMAGE_ICON, size, size, 0);
        EXPECT_NE(icon, nullptr) << size;
        ::DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST(ResourcesOnWindows, TheManifestAsksForCommonControls6AndPerMonitorDpi)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    // The copy takes exactly SizeofResource bytes and does not depend on a terminating zero.
    const std::string manifest(
        static_cast<const char*>(::LockResource(::LoadResource(module, found))),
        ::SizeofResource(module, found));
    EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
              std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2"), std::string::npos);
}

} // namespace
