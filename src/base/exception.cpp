/*
 * Builds exception messages and the form the error box shows.
 */
#include "base/exception.h"

#include "base/text.h"

// message_ is declared before utf8_, so it is filled before utf8_ is built from it.
Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(TextToUtf8(message_))
{}

std::u16string ShownMessage(std::u16string message)
{
    if (!message.empty() && message.back() > u'.')
        message += u'.';
    return message;
}
