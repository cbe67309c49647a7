/*
 * POSIX paths are raw bytes with '/' as the separator, so converting to and from UTF-8 copies them
 * unchanged.
 */
#include "platform/system_path.h"

SystemPath JoinPath(SystemPathView folder, SystemPathView name)
{
    SystemPath joined(folder);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

SystemPath FolderOf(SystemPathView file)
{
    const std::size_t last = file.rfind('/');
    if (last == SystemPathView::npos)
        return {};
    // "a//b" gives "a"; "/x" and "//x" find no other byte before the slash and give "/".
    const std::size_t end = file.find_last_not_of('/', last);
    return SystemPath(end == SystemPathView::npos ? "/" : file.substr(0, end + 1));
}

std::string PathToUtf8(SystemPathView path)
{
    return std::string(path);
}

SystemPath PathFromUtf8(std::string_view utf8)
{
    return SystemPath(utf8);
}
