#pragma once

// What each system's code-page file (posix/, win32/) implements for codepage.cpp.

#include "platform/codepage.h"

// The decoding table of one of the single-byte ANSI code pages, as DecodeAnsiText reads them.
std::array<char16_t, 256> BuildSingleByteTable(CodePage codePage);

// DecodeAnsiText of one of the multi-byte ANSI code pages (932, 936, 949, 950).
std::u16string DecodeMultiByte(std::string_view bytes, CodePage codePage);
