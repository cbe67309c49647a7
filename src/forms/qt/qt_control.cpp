/*
 * Helpers shared by the control peers: model fonts turned into QFonts, captions adapted to Qt's
 * access-key and window-title syntax, and casts from the model's peers to their Qt side.
 */
#include "forms/qt/qt_peers.h"

#include <cstdlib>

QFont MakeFont(const TFontDesc& font)
{
    QFont result(ToQString(font.Name));
    // The sign is dropped, so a Height of -12 or 12 both give a 12-pixel font.
    result.setPixelSize(std::abs(font.Height));
    result.setBold(font.Style == TFontStyle::Bold);
    return result;
}

QString MnemonicText(std::u16string_view caption)
{
    QString text;
    text.reserve(qsizetype(caption.size()) + 1);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        text += QChar(caption[i]);
        if (caption[i] != u'&')
            continue;
        // Each '&' is copied with the character after it, so "&&" stays a literal ampersand; a
        // lone trailing '&' is doubled, so "A&" becomes "A&&" and Qt shows it.
        if (i + 1 == caption.size())
            text += u'&';
        else
            text += QChar(caption[++i]);
    }
    return text;
}

QString WindowTitleText(std::u16string_view caption)
{
    // Qt reads "[*]" in a title as the modified marker, and "[*][*]" shows as "[*]".
    return ToQString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

QtControl& QtControlOf(TControlPeer& peer)
{
    return dynamic_cast<QtControl&>(peer);
}

QWidget* QtWidgetOf(const TControlPeer& control)
{
    return dynamic_cast<const QtControl&>(control).Widget();
}
