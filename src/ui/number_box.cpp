/*
 * Filters keys for number boxes and reads their number, rewriting an empty box to "0" first.
 */
#include "ui/number_box.h"

#include "base/integer.h"

void AdmitDigitsAndBackspace(char16_t& key)
{
    if (key != u'\b' && (key < u'0' || key > u'9'))
        key = 0;
}

std::int32_t ReadNumberBox(TEdit& box)
{
    if (box.Text().empty())
        box.SetText(u"0");
    return StrToInt(box.Text());
}
