#include "platform/system_path.h"

#include "base/text.h"

namespace {

constexpr std::wstring_view Separators = L"\\/";

bool EndsFolder(wchar_t last)
{
    return last == L'\\' || last == L'/' || last == L':';
}

} // namespace

SystemPath JoinPath(SystemPathView folder, SystemPathView name)
{
    SystemPath joined(folder);
    if (!joined.empty() && !EndsFolder(joined.back()))
        joined += L'\\';
    joined += name;
    return joined;
}

SystemPath FolderOf(SystemPathView file)
{
    const std::size_t last = file.find_last_of(Separators);
    if (last == SystemPathView::npos)
        // "C:name" is a name in the current folder of drive C.
        return SystemPath(file.size() >= 2 && file[1] == L':' ? file.substr(0, 2) : L"");
    const std::size_t end = file.find_last_not_of(Separators, last);
    if (end == SystemPathView::npos)
        return SystemPath(file.substr(0, last + 1));
    // A drive's root keeps its separator: "C:\" is a folder, "C:" the drive's current one.
    return SystemPath(file.substr(0, file[end] == L':' ? end + 2 : end + 1));
}

std::string PathToUtf8(SystemPathView path)
{
    // Our own conversion: the C++ library's would link its locale machinery.
    return TextToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), path.size()));
}

SystemPath PathFromUtf8(std::string_view utf8)
{
    const std::u16string text = Utf8ToText(utf8);
    return SystemPath(text.begin(), text.end());
}
