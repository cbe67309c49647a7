#pragma once

// The exception classes through which every failure travels.

#include <exception>
#include <string>

// Base of every exception the program raises; the application's default handler shows Message().
class Exception : public std::exception
{
public:
    explicit Exception(std::u16string message);

    const std::u16string& Message() const noexcept { return message_; }
    // The message in UTF-8.
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::u16string message_;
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

// A message as the error box shows it: with a period appended when its last character sorts
// above the period.
std::u16string ShownMessage(std::u16string message);
