#pragma once

// The component library's run-time basics: the exception classes through which every failure
// travels, and the standard string-to-integer conversion.

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

// Base of every exception the program raises; the application's default handler shows Message().
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A text that does not read as an integer.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A file that cannot be opened.
class EFOpenError : public Exception
{
public:
    using Exception::Exception;
};

// The standard conversion: leading blanks (not tabs) skipped, one optional sign, then decimal
// digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", running to the end of the text.
// Decimal must fit 32 bits; hexadecimal may have up to eight significant digits and reads as
// two's complement ("$FFFFFFFF" is -1); a sign before a hexadecimal prefix negates it.
// Returns nothing when the text does not read as an integer.
std::optional<std::int32_t> TryStrToInt(std::u16string_view text);

// As TryStrToInt; raises EConvertError "'%s' is not a valid integer value" on failure.
std::int32_t StrToInt(std::u16string_view text);

// The decimal text of value, "-" before a negative one.
std::u16string IntToStr(std::int32_t value);
