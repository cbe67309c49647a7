// Paths as Windows takes them: '\' or '/' separate, a drive has a root and a current folder of
// its own, and names are UTF-16.

#include "base/text.h"
#include "platform/system_path.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemPathWin32, JoinsANameWithOneSeparator)
{
    const struct
    {
        std::wstring_view folder, name, joined;
    } cases[] = {
        {L"C:\\Kvintor", L"Lang", L"C:\\Kvintor\\Lang"},
        {L"C:\\Kvintor\\", L"Lang", L"C:\\Kvintor\\Lang"},
        {L"C:/Kvintor/", L"Lang", L"C:/Kvintor/Lang"},
        {L"C:\\", L"Lang", L"C:\\Lang"},
        // The current folder of drive C.
        {L"C:", L"a.lng", L"C:a.lng"},
        {L"\\\\server\\share", L"Lang", L"\\\\server\\share\\Lang"},
        {L"", L"a.lng", L"a.lng"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
}

TEST(SystemPathWin32, TheFolderOfAFileKeepsTheRoot)
{
    const struct
    {
        std::wstring_view file, folder;
    } cases[] = {
        {L"C:\\Kvintor\\kvintor-calculator.exe", L"C:\\Kvintor"},
        {L"C:/Kvintor//kvintor-calculator.exe", L"C:/Kvintor"},
        {L"C:\\kvintor-calculator.exe", L"C:\\"},
        {L"C:kvintor-calculator.exe", L"C:"},
        {L"\\\\server\\share\\kvintor-calculator.exe", L"\\\\server\\share"},
        {L"\\\\?\\C:\\kvintor-calculator.exe", L"\\\\?\\C:\\"},
        {L"\\kvintor-calculator.exe", L"\\"},
        {L"kvintor-calculator.exe", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOf(c.file), c.folder);
}

TEST(SystemPathWin32, NamesConvertToAndFromUtf8)
{
    // "č", and a letter beyond the 16-bit range, which UTF-16 writes as a surrogate pair.
    const std::wstring name = L"\u010D\U0001D11E.lng";
    const std::string utf8 = "\xC4\x8D\xF0\x9D\x84\x9E.lng";
    EXPECT_EQ(PathToUtf8(name), utf8);
    EXPECT_EQ(PathFromUtf8(utf8), name);
    // A name may hold an unpaired surrogate, which UTF-8 cannot.
    EXPECT_EQ(PathToUtf8(L"a\xD800.lng"), "a\xEF\xBF\xBD.lng");
}

} // namespace
