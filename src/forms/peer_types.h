#pragma once

// The values the model hands its peers across the seam (forms/peers.h), which a window's
// description (forms/description.h) names too: places and sizes, fonts, borders, a label's text
// alignment and cursor.

#include <string_view>

struct TBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

enum class TFontStyle { Regular, Bold };

// Height is the library's negative pixel height of the characters (-11: 11 pixels high).
struct TFontDesc
{
    std::u16string_view Name{};
    int Height = 0;
    TFontStyle Style = TFontStyle::Regular;
};

enum class TBorderStyle {
    Single, // not resizable; title bar with the buttons BorderIcons names
    Dialog  // not resizable; title bar with the close box only
};

struct TBorderIcons
{
    bool SystemMenu = true; // the close box comes with it
    bool Minimize = true;
};

enum class TAlignment { LeftJustify, Center };
enum class TTextLayout { Top, Center };
enum class TCursor { Default, HandPoint };

struct TSize
{
    int Width = 0;
    int Height = 0;

    bool operator==(const TSize&) const = default;
};
