#include "l10n/reader/language_file.h"

#include "base/ascii.h"
#include "base/integer.h"
#include "base/text.h"
#include "l10n/reader/file_interpreter.h"
#include "l10n/reader/language_file_internal.h"
#include "l10n/reader/line_syntax.h"
#include "l10n/reader/text_scanners.h"
#include "platform/codepage.h"
#include "platform/locale.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace {

using namespace line_syntax;

struct LineError
{
    std::size_t line;
    std::u16string message;
};

// Decoded text read where it stands: names and values are views into it, and values are
// unescaped in place.
class InPlaceText
{
public:
    explicit InPlaceText(std::u16string text)
        : text_(std::make_shared<std::u16string>(std::move(text)))
    {}

    std::u16string_view Whole() const { return *text_; }
    std::u16string_view Literal(std::u16string_view text) { return text; }
    std::optional<std::int32_t> Number(std::u16string_view text) { return TryStrToInt(text); }

    std::u16string_view Unescaped(std::u16string_view value)
    {
        // No escape is shorter than what it stands for, so the value is rewritten where it stands.
        char16_t* const start = text_->data() + (value.data() - text_->data());
        char16_t* const end =
            Unescape(start, start + value.size(), start,
                     [](const char16_t* from, const char16_t* to, char16_t* write) {
                         if (write != from)
                             std::memmove(write, from, std::size_t(to - from) * sizeof(char16_t));
                         return write + (to - from);
                     });
        return {start, std::size_t(end - start)};
    }

    std::shared_ptr<const char16_t[]> Release()
    {
        const char16_t* data = text_->data();
        return std::shared_ptr<const char16_t[]>(std::move(text_), data);
    }

private:
    std::shared_ptr<std::u16string> text_;
};

// 8-bit text in a single-byte code page whose bytes below 0x80 are ASCII and whose other bytes
// decode to no ASCII unit, so that its lines, names and escapes can be found in the bytes
// themselves. Only the names and values taken are decoded, each once, into one buffer that is
// never zero-filled.
class UndecodedBytes
{
public:
    UndecodedBytes(std::string_view bytes, const std::array<char16_t, 256>& table)
        : bytes_(bytes), table_(table), buffer_(new char16_t[bytes.size()])
    {}

    // Whether a table keeps the structure of the text in its bytes.
    static bool Fits(const std::array<char16_t, 256>& table)
    {
        for (unsigned byte = 0; byte < 256; ++byte)
            if (byte < 0x80 ? table[byte] != byte : table[byte] < 0x80)
                return false;
        return true;
    }

    std::string_view Whole() const { return bytes_; }

    // Texts are taken in the order of the bytes and never overlap, and none decodes to more
    // units than it has bytes, so the buffer, as long as the bytes, always has room.
    std::u16string_view Literal(std::string_view text)
    {
        char16_t* const start = Next();
        return Commit(start, Decode(text.data(), text.data() + text.size(), start));
    }

    // Decoded past the last text taken, where the next one overwrites it.
    std::optional<std::int32_t> Number(std::string_view text)
    {
        char16_t* const start = Next();
        return TryStrToInt(std::u16string_view(
            start, std::size_t(Decode(text.data(), text.data() + text.size(), start) - start)));
    }

    // Unescaped while decoding.
    std::u16string_view Unescaped(std::string_view value)
    {
        char16_t* const start = Next();
        return Commit(start, Unescape(value.data(), value.data() + value.size(), start,
                                      [this](const char* from, const char* to, char16_t* write) {
                                          return Decode(from, to, write);
                                      }));
    }

    std::shared_ptr<const char16_t[]> Release() { return std::move(buffer_); }

private:
    char16_t* Next() const { return buffer_.get() + used_; }

    std::u16string_view Commit(char16_t* start, char16_t* end)
    {
        used_ += std::size_t(end - start);
        return {start, std::size_t(end - start)};
    }

    // Through the table without a branch per byte: which bytes are ASCII is too irregular in
    // real texts to be guessed well.
    char16_t* Decode(const char* p, const char* end, char16_t* out) const
    {
        const auto unit = [this](char byte) { return table_[static_cast<unsigned char>(byte)]; };
        // Four at a time: fewer loop tests for the loads that do the work.
        for (; end - p >= 4; p += 4, out += 4) {
            out[0] = unit(p[0]);
            out[1] = unit(p[1]);
            out[2] = unit(p[2]);
            out[3] = unit(p[3]);
        }
        for (; p != end; ++p)
            *out++ = unit(*p);
        return out;
    }

    std::string_view bytes_;
    const std::array<char16_t, 256>& table_;
    std::shared_ptr<char16_t[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace

// The whole reading: the sections and constants of the lines that the file's interpreter hands
// on after the header.
class TranslationSetBuilder
{
public:
    template <typename Source> static TranslationSet Parse(Source source)
    {
        TranslationSetBuilder builder;
        builder.Run(source);
        builder.set_.text_ = source.Release();
        return std::move(builder.set_);
    }

private:
    static constexpr std::size_t InConstants = std::size_t(-1);

    template <typename Source> void Run(Source& source)
    {
        using Char = typename decltype(source.Whole())::value_type;
        std::optional<LineError> error;
        // The lines from the first section head on.
        const auto onLine = [&](LineKind kind, View<Char> name, View<Char> value,
                                std::size_t index) {
            switch (kind) {
            case LineKind::Ignored:
            case LineKind::InvalidHead:
                return true;
            case LineKind::Head:
                OpenSection(source, name);
                return true;
            case LineKind::Entry:
                error = TakeEntry(source, name, value, index);
                return !error;
            }
            return true;
        };
        FileInterpreter<Source, HeaderKeys, decltype(onLine)> interpreter(Reading::Whole, source,
                                                                          onLine);
        interpreter.Take(source.Whole(), true);
        if (const auto duplicate = FirstDuplicateEntry();
            duplicate && (!error || duplicate->line < error->line))
            error = duplicate;
        if (error)
            throw EDKLangError(u"Loading translations failed.\r\nLine " +
                                   IntToText(std::int64_t(error->line)) + u": " + error->message,
                               error->line);
        Finish(interpreter.Header(), interpreter.Language());
    }

    template <typename Source, typename Char> void OpenSection(Source& source, View<Char> head)
    {
        if (SameTextAscii(head, std::string_view("$CONSTANTS"))) {
            current_ = InConstants;
            return;
        }
        const std::u16string_view name = source.Literal(head);
        const auto [found, added] =
            sectionIndex_.try_emplace(FoldAsciiCase(name), sections_.size());
        if (added) {
            // Sections of one file tend to be alike in size: room for as many entries as the
            // last one spares most of the growing.
            const std::size_t expected = sections_.empty() ? 0 : sections_.back().entries_.size();
            sections_.emplace_back();
            sections_.back().entries_.reserve(expected);
            sections_.back().name_ = name;
        }
        current_ = found->second;
    }

    template <typename Source, typename Char>
    std::optional<LineError> TakeEntry(Source& source, View<Char> entryName, View<Char> value,
                                       std::size_t line)
    {
        if (current_ == InConstants) {
            const std::u16string_view name = source.Literal(entryName);
            if (!IsAsciiIdentifier(name))
                return LineError{line,
                                 u"Invalid constant name (\"" + std::u16string(name) + u"\")"};
            if (!constantIndex_.try_emplace(FoldAsciiCase(name), constants_.size()).second)
                return LineError{line,
                                 u"Duplicate constant name (\"" + std::u16string(name) + u"\")"};
            constants_.push_back({name, source.Unescaped(value), line});
        } else if (const auto number = source.Number(entryName); number && *number > 0) {
            sections_[current_].entries_.push_back({*number, source.Unescaped(value), line});
        }
        return std::nullopt;
    }

    // The earliest line on which a section's entry number comes the second time. Found after the
    // pass: sorting each section once is cheaper than a lookup per entry.
    std::optional<LineError> FirstDuplicateEntry()
    {
        std::optional<LineError> first;
        for (TranslationSection& section : sections_) {
            auto& entries = section.entries_;
            const auto byNumber = [](const auto& a, const auto& b) { return a.Number < b.Number; };
            if (!std::is_sorted(entries.begin(), entries.end(), byNumber))
                std::stable_sort(entries.begin(), entries.end(), byNumber);
            for (std::size_t i = 1; i < entries.size(); ++i)
                if (entries[i].Number == entries[i - 1].Number &&
                    (!first || entries[i].Line < first->line))
                    first =
                        LineError{entries[i].Line, u"Duplicate property value translation ID (" +
                                                       IntToText(entries[i].Number) + u")"};
        }
        return first;
    }

    void Finish(const HeaderKeys& header, std::optional<LANGID> language)
    {
        header.ForEach([this](std::u16string_view name, std::u16string_view value) {
            set_.headerKeys_.push_back({name, value});
        });
        set_.language_ = language;

        set_.constants_ = std::move(constants_);
        set_.sections_ = std::move(sections_);
        set_.constantsByName_ = SortedByName(set_.constants_, [](const auto& c) { return c.Name; });
        set_.sectionsByName_ = SortedByName(set_.sections_, [](const auto& s) { return s.Name(); });
    }

    template <typename Item, typename NameOf>
    static std::vector<std::uint32_t> SortedByName(const std::vector<Item>& items, NameOf nameOf)
    {
        std::vector<std::uint32_t> order(items.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = std::uint32_t(i);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return CompareTextAscii(nameOf(items[a]), nameOf(items[b])) < 0;
        });
        return order;
    }

    TranslationSet set_;
    std::size_t current_ = 0; // set by the head that begins the sections
    std::vector<TranslationSet::Constant> constants_;
    std::unordered_map<std::u16string, std::size_t> constantIndex_;
    std::vector<TranslationSection> sections_;
    std::unordered_map<std::u16string, std::size_t> sectionIndex_;
};

namespace {

constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        text[i] = char16_t(low | (high << 8));
    }
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
}

std::string_view UpToNul(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

// The language of the first decoding. ASCII bytes decode to themselves in UTF-8 and in every
// ANSI code page, and the other bytes to characters that are neither ASCII nor blanks, so the
// lines, names and integer values that matter here read the same from the bytes themselves:
// only a big-endian file needs decoding.
LANGID LanguageForDecoding(std::string_view bytes)
{
    if (bytes.starts_with(Utf16BigEndianMark))
        return LanguageOfFirstLangIdLine(DecodeUtf16(bytes.substr(2), true));
    if (bytes.starts_with(Utf8Mark))
        bytes.remove_prefix(Utf8Mark.size());
    return LanguageOfFirstLangIdLineIn(UpToNul(bytes));
}

// Whether every byte is below 0x80: a block of 64 at a time, as files are long and their first
// byte above 0x7F usually comes early.
bool IsAscii(std::string_view bytes)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080;
    constexpr std::size_t Block = 64;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    for (; end - p >= std::ptrdiff_t(Block); p += Block) {
        std::uint64_t words[Block / 8];
        std::memcpy(words, p, Block);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words)
            any |= word;
        if (any & HighBits)
            return false;
    }
    return std::all_of(p, end, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Every byte as the unit of the same code, so ASCII as itself, as every ANSI code page decodes it.
constexpr std::array<char16_t, 256> WideningTable = [] {
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = char16_t(byte);
    return table;
}();

// A table that decodes the text as the code page does, or nullptr where only the multi-byte
// decoding can. ASCII text needs nothing of the code page, whose table is built from the system's
// converters (mapping their code and data into the process) only once a byte above 0x7F needs it.
const std::array<char16_t, 256>* DecodingTable(std::string_view text, CodePage codePage)
{
    return IsAscii(text) ? &WideningTable : SingleByteTable(codePage);
}

std::u16string DecodeAnsi(std::string_view bytes, CodePage codePage)
{
    // Only the byte 0 decodes to NUL, so the text ends where that byte stands.
    bytes = UpToNul(bytes);
    const auto* table = DecodingTable(bytes, codePage);
    if (!table)
        return DecodeAnsiText(bytes, codePage);
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();
    for (const char byte : bytes)
        *out++ = (*table)[static_cast<unsigned char>(byte)];
    return text;
}

} // namespace

LANGID LanguageOfFirstLangIdLine(std::u16string_view text)
{
    return LanguageOfFirstLangIdLineIn(text);
}

std::u16string DecodeLanguageFile(std::string_view bytes)
{
    if (bytes.starts_with(Utf16LittleEndianMark))
        return DecodeUtf16(bytes.substr(2), false);
    return DecodeAnsi(bytes, AnsiCodePageOfLanguage(LanguageForDecoding(bytes)));
}

std::optional<LANGID> ParseLanguageTextHeader(std::u16string_view text)
{
    HeaderReading header;
    header.Take(text, true);
    return header.Language();
}

TranslationSet ParseLanguageText(std::u16string text)
{
    return TranslationSetBuilder::Parse(InPlaceText(std::move(text)));
}

TranslationSet ParseLanguageFile(std::string_view bytes)
{
    if (!bytes.starts_with(Utf16LittleEndianMark)) {
        // Reads the same as decoding the whole file first, without its full copy.
        const std::string_view text = UpToNul(bytes);
        const auto* table = DecodingTable(text, AnsiCodePageOfLanguage(LanguageForDecoding(bytes)));
        if (table && UndecodedBytes::Fits(*table))
            return TranslationSetBuilder::Parse(UndecodedBytes(text, *table));
    }
    return ParseLanguageText(DecodeLanguageFile(bytes));
}
