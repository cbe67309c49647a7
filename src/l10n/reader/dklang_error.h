#pragma once

#include "base/exception.h"
#include "platform/system_path.h"

#include <cstddef>
#include <optional>

// A failure of the localization layer: a malformed language file, or a constant the program's
// table does not hold. A malformed line's place comes as data beside the message, so that a tool
// can point at it.
class EDKLangError : public Exception
{
public:
    using Exception::Exception;
    EDKLangError(std::u16string message, std::size_t line)
        : Exception(std::move(message)), line_(line)
    {}

    // The index of the malformed line, counted from 0 as the message counts it.
    std::optional<std::size_t> Line() const { return line_; }
    // The file read; empty when the text did not come from a file.
    const SystemPath& File() const { return file_; }
    void SetFile(SystemPath file) { file_ = std::move(file); }

private:
    std::optional<std::size_t> line_;
    SystemPath file_;
};
