#pragma once

// The language-file reader's fast scans over UTF-16 units and bytes: finding a unit, a unit below
// a bound, or a line break several units at a time.

#include <cstdint>
#include <cstring>
#include <type_traits>

// Scanning four UTF-16 units at a time: a lane below n, or equal to c, shows in the lane's high
// bit (the classic "has less" and "has zero" word tricks; lanes above a hit may show falsely,
// so the hit itself is found one unit at a time).
constexpr std::uint64_t EachLane = 0x0001000100010001u;
constexpr std::uint64_t HighBits = 0x8000800080008000u;

inline std::uint64_t LoadFour(const char16_t* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The first unit from p on that is below n (n at most 0x8000), or end.
inline const char16_t* FindBelow(const char16_t* p, const char16_t* end, std::uint16_t n)
{
    while (end - p >= 4) {
        const std::uint64_t word = LoadFour(p);
        if ((word - EachLane * n) & ~word & HighBits)
            break;
        p += 4;
    }
    while (p != end && *p >= n)
        ++p;
    return p;
}

// The first unit from p on that equals c, or end.
inline const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t c)
{
    while (end - p >= 4) {
        const std::uint64_t word = LoadFour(p) ^ (EachLane * c);
        if ((word - EachLane) & ~word & HighBits)
            break;
        p += 4;
    }
    while (p != end && *p != c)
        ++p;
    return p;
}

// The same eight bytes at a time.
constexpr std::uint64_t EachByte = 0x0101010101010101u;
constexpr std::uint64_t HighBitsOfBytes = 0x8080808080808080u;

// The first byte from p on that is below n (n at most 0x80), or end.
inline const char* FindByteBelow(const char* p, const char* end, unsigned char n)
{
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if ((word - EachByte * n) & ~word & HighBitsOfBytes)
            break;
        p += 8;
    }
    while (p != end && static_cast<unsigned char>(*p) >= n)
        ++p;
    return p;
}

// The first byte from p on that equals c, or end.
inline const char* FindByte(const char* p, const char* end, char c)
{
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        word ^= EachByte * static_cast<unsigned char>(c);
        if ((word - EachByte) & ~word & HighBitsOfBytes)
            break;
        p += 8;
    }
    while (p != end && *p != c)
        ++p;
    return p;
}

// The first c from p on, or end.
template <typename Char> const Char* FindChar(const Char* p, const Char* end, Char c)
{
    if constexpr (std::is_same_v<Char, char16_t>)
        return FindUnit(p, end, c);
    else
        return FindByte(p, end, c);
}

// The first CR or LF from p on, or end.
template <typename Char> const Char* FindLineBreak(const Char* p, const Char* end)
{
    for (;; ++p) {
        if constexpr (std::is_same_v<Char, char16_t>)
            p = FindBelow(p, end, u'\r' + 1);
        else
            p = FindByteBelow(p, end, '\r' + 1);
        if (p == end || *p == Char('\r') || *p == Char('\n'))
            return p;
    }
}
