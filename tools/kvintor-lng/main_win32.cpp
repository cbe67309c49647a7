// The Windows entry point: the arguments come as UTF-16, whatever the system's code page, and are
// handed on in UTF-8; file names are made from UTF-8 again (PathFromUtf8).

#include "base/text.h"
#include "commands.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv)
{
    // The output is bytes, UTF-8 or a UTF-16 template, not text for the console to translate
    // line breaks in.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        utf8.push_back(TextToUtf8(std::u16string(argument.begin(), argument.end())));
    }
    return RunKvintorLng(CommandArguments(utf8.begin(), utf8.end()));
}
