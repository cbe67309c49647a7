#include "l10n/language_file.h"

#include "base/ascii.h"
#include "base/integer.h"
#include "base/text.h"
#include "l10n/language_file_internal.h"
#include "l10n/text_scanners.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace {

template <typename Char> using View = std::basic_string_view<Char>;

template <typename Char> constexpr unsigned Code(Char c)
{
    return static_cast<std::make_unsigned_t<Char>>(c);
}

template <typename Char> constexpr bool IsTrimmed(Char c)
{
    return Code(c) <= 32;
}

template <typename Char> View<Char> Trim(View<Char> text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin]))
        ++begin;
    while (end > begin && IsTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Calls onLine(line, index) for each line; it returns false to stop. A line ends at CR LF, CR or
// LF.
template <typename Char, typename OnLine> void ForEachLine(View<Char> text, OnLine onLine)
{
    const Char* const begin = text.data();
    const Char* const end = begin + text.size();
    const Char* lineStart = begin;
    for (std::size_t index = 0;; ++index) {
        const Char* p = FindLineBreak(lineStart, end);
        if (!onLine(View<Char>(lineStart, std::size_t(p - lineStart)), index) || p == end)
            return;
        lineStart = p + 1;
        if (*p == Char('\r') && lineStart != end && *lineStart == Char('\n'))
            ++lineStart;
    }
}

enum class LineKind { Ignored, Head, InvalidHead, Entry };

// A trimmed line's kind; for an entry line, its name and value, trimmed.
template <typename Char> LineKind Classify(View<Char> line, View<Char>& name, View<Char>& value)
{
    if (line.empty() || line.front() == Char(';'))
        return LineKind::Ignored;
    if (line.front() == Char('[')) {
        if (line.size() < 3 || line.back() != Char(']'))
            return LineKind::InvalidHead;
        name = Trim(line.substr(1, line.size() - 2));
        return LineKind::Head;
    }
    // Names are short: an inline scan costs less than a call to a library search.
    const std::size_t equals =
        std::size_t(std::find(line.begin(), line.end(), Char('=')) - line.begin());
    if (equals == line.size())
        return LineKind::Ignored;
    name = Trim(line.substr(0, equals));
    if (name.empty())
        return LineKind::Ignored;
    value = Trim(line.substr(equals + 1));
    return LineKind::Entry;
}

template <typename Char> std::optional<std::int32_t> ReadInteger(View<Char> text)
{
    if constexpr (std::is_same_v<Char, char16_t>) {
        return TryStrToInt(text);
    } else {
        // Bytes at or above 0x80 widen to characters that are no digits, as in any code page.
        const std::u16string wide(text.begin(), text.end());
        return TryStrToInt(wide);
    }
}

std::optional<LANGID> LanguageOfValue(std::optional<std::u16string_view> value)
{
    if (!value)
        return std::nullopt;
    const auto integer = TryStrToInt(*value);
    if (!integer || (*integer & 0xFFFF) == 0)
        return std::nullopt;
    return LANGID(*integer & 0xFFFF);
}

template <typename Char> LANGID LanguageOfFirstLangIdLineIn(View<Char> text)
{
    std::optional<std::int32_t> value;
    ForEachLine(text, [&](View<Char> line, std::size_t) {
        View<Char> name, entryValue;
        if (Classify(Trim(line), name, entryValue) != LineKind::Entry ||
            !SameTextAscii(name, std::string_view("LANGID")))
            return true;
        value = ReadInteger(entryValue);
        return false;
    });
    return value ? LANGID(*value & 0xFFFF) : LangEnglish;
}

// The escapes of a value: "\\" a backslash, "\n" CR LF, "\t" a tab, "\NN" the code NN in
// decimal; a lone backslash stands for itself and what follows it is read normally. Reads
// [read, end) and writes the text from write on; copyPlain(from, to, write) writes the text
// between escapes and returns where it ended. No escape is shorter than what it stands for, so
// the writing never overtakes the reading and may overwrite the read text itself.
template <typename Char, typename CopyPlain>
char16_t* Unescape(const Char* read, const Char* const end, char16_t* write, CopyPlain copyPlain)
{
    const auto isDigit = [](Char c) { return c >= Char('0') && c <= Char('9'); };
    for (;;) {
        const Char* const backslash = FindChar(read, end, Char('\\'));
        write = copyPlain(read, backslash, write);
        read = backslash;
        if (read == end)
            return write;
        const std::size_t left = std::size_t(end - read);
        const Char next = left > 1 ? read[1] : Char('\0');
        if (left > 1 && next == Char('\\')) {
            *write++ = u'\\';
            read += 2;
        } else if (left > 1 && next == Char('n')) {
            *write++ = u'\r';
            *write++ = u'\n';
            read += 2;
        } else if (left > 1 && next == Char('t')) {
            *write++ = u'\t';
            read += 2;
        } else if (left > 2 && isDigit(next) && isDigit(read[2])) {
            *write++ = char16_t((next - Char('0')) * 10 + (read[2] - Char('0')));
            read += 3;
        } else {
            *write++ = u'\\';
            ++read;
        }
    }
}

bool IsIdentifier(std::u16string_view name)
{
    const auto isLetter = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    if (name.empty() || !isLetter(name.front()))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char16_t c) { return isLetter(c) || (c >= u'0' && c <= u'9'); });
}

struct LineError
{
    std::size_t line;
    std::u16string message;
};

} // namespace

std::optional<std::u16string_view> TranslationSection::FindEntry(std::int32_t number) const
{
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), number,
                         [](const Entry& e, std::int32_t n) { return e.Number < n; });
    if (found == entries_.end() || found->Number != number)
        return std::nullopt;
    return found->Text;
}

namespace {

template <typename Item, typename Char, typename NameOf>
const Item* FindByName(const std::vector<Item>& items, const std::vector<std::uint32_t>& byName,
                       View<Char> name, NameOf nameOf)
{
    const auto found =
        std::lower_bound(byName.begin(), byName.end(), name, [&](std::uint32_t i, View<Char> n) {
            return CompareTextAscii(nameOf(items[i]), n) < 0;
        });
    if (found == byName.end() || CompareTextAscii(nameOf(items[*found]), name) != 0)
        return nullptr;
    return &items[*found];
}

} // namespace

std::optional<std::u16string_view> TranslationSet::FindConstant(std::u16string_view name) const
{
    const auto* found =
        FindByName(constants_, constantsByName_, name, [](const Constant& c) { return c.Name; });
    return found ? std::optional(found->Text) : std::nullopt;
}

std::optional<std::u16string_view> TranslationSet::FindConstant(std::string_view name) const
{
    const auto* found =
        FindByName(constants_, constantsByName_, name, [](const Constant& c) { return c.Name; });
    return found ? std::optional(found->Text) : std::nullopt;
}

const TranslationSection* TranslationSet::FindSection(std::u16string_view name) const
{
    return FindByName(sections_, sectionsByName_, name,
                      [](const TranslationSection& s) { return s.Name(); });
}

enum class Reading { HeaderOnly, Whole };

namespace {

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

// The one engine behind both readings: one pass over the lines of the text.
class TranslationSetBuilder
{
public:
    template <typename Source> static TranslationSet Parse(Source source, Reading reading)
    {
        TranslationSetBuilder builder;
        builder.Run(source, reading);
        builder.set_.text_ = source.Release();
        return std::move(builder.set_);
    }

private:
    struct HeaderSlot
    {
        std::u16string_view name;
        std::u16string_view value;
        bool removed = false;
    };

    static constexpr std::size_t InHeader = std::size_t(-1);
    static constexpr std::size_t InConstants = std::size_t(-2);

    template <typename Source> void Run(Source& source, Reading reading)
    {
        using Char = typename decltype(source.Whole())::value_type;
        std::optional<LineError> error;
        ForEachLine<Char>(source.Whole(), [&](View<Char> line, std::size_t index) {
            View<Char> name, value;
            switch (Classify(Trim(line), name, value)) {
            case LineKind::Ignored:
                return true;
            case LineKind::InvalidHead:
                return reading == Reading::Whole;
            case LineKind::Head:
                if (reading == Reading::HeaderOnly)
                    return false;
                OpenSection(source, name);
                return true;
            case LineKind::Entry:
                error = TakeEntry(source, name, value, index);
                return !error;
            }
            return true;
        });
        if (const auto duplicate = FirstDuplicateEntry();
            duplicate && (!error || duplicate->line < error->line))
            error = duplicate;
        if (error)
            throw EDKLangError(u"Loading translations failed.\r\nLine " +
                                   IntToText(std::int64_t(error->line)) + u": " + error->message,
                               error->line);
        Finish();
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
        if (current_ == InHeader) {
            const std::u16string_view name = source.Literal(entryName);
            SetHeaderKey(name, source.Literal(value));
        } else if (current_ == InConstants) {
            const std::u16string_view name = source.Literal(entryName);
            if (!IsIdentifier(name))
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

    void SetHeaderKey(std::u16string_view name, std::u16string_view value)
    {
        const auto found = headerIndex_.find(FoldAsciiCase(name));
        if (value.empty()) {
            if (found != headerIndex_.end()) {
                header_[found->second].removed = true;
                headerIndex_.erase(found);
            }
        } else if (found != headerIndex_.end()) {
            header_[found->second].value = value;
        } else {
            headerIndex_.emplace(FoldAsciiCase(name), header_.size());
            header_.push_back({name, value});
        }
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

    void Finish()
    {
        for (const HeaderSlot& slot : header_)
            if (!slot.removed)
                set_.headerKeys_.push_back({slot.name, slot.value});
        std::optional<std::u16string_view> langId;
        if (const auto found = headerIndex_.find(u"langid"); found != headerIndex_.end())
            langId = header_[found->second].value;
        set_.language_ = LanguageOfValue(langId);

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
    std::size_t current_ = InHeader;
    std::vector<HeaderSlot> header_;
    std::unordered_map<std::u16string, std::size_t> headerIndex_;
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

std::u16string DecodeAnsi(std::string_view bytes, CodePage codePage)
{
    // Only the byte 0 decodes to NUL, so the text ends where that byte stands.
    bytes = UpToNul(bytes);
    const auto* table = SingleByteTable(codePage);
    if (!table)
        return DecodeAnsiText(bytes, codePage);
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();
    for (const char byte : bytes)
        *out++ = (*table)[static_cast<unsigned char>(byte)];
    return text;
}

// Where the header's text ends in a file's first units: the start of the first line whose
// trimmed text begins with "[", or the first NUL. Fed more units as they come.
template <typename Char> class HeaderEndScanner
{
public:
    // Returns the header's length in units once it is known; complete says no more will come.
    std::optional<std::size_t> Scan(View<Char> units, bool complete)
    {
        for (; position_ < units.size(); ++position_) {
            const Char c = units[position_];
            if (c == Char('\0'))
                return position_;
            if (c == Char('\r') || c == Char('\n')) {
                atLineStart_ = true;
                lineStart_ = position_ + 1;
            } else if (atLineStart_ && !IsTrimmed(c)) {
                if (c == Char('['))
                    return lineStart_;
                atLineStart_ = false;
            }
        }
        return complete ? std::optional(units.size()) : std::nullopt;
    }

private:
    std::size_t position_ = 0;
    std::size_t lineStart_ = 0;
    bool atLineStart_ = true;
};

constexpr std::size_t FirstChunk = 4096;
constexpr std::size_t LargestChunk = std::size_t(1) << 20;

// Appends what a ByteReader gives, asking for more each time it fills what was asked.
class ChunkedReader
{
public:
    explicit ChunkedReader(const ByteReader& read) : read_(read), buffer_(FirstChunk, '\0') {}

    // False at the end of the stream.
    bool AppendTo(std::string& bytes)
    {
        const std::size_t got = std::min(read_(buffer_.data(), buffer_.size()), buffer_.size());
        bytes.append(buffer_.data(), got);
        if (got == buffer_.size() && buffer_.size() < LargestChunk)
            buffer_.resize(buffer_.size() * 2);
        return got != 0;
    }

private:
    const ByteReader& read_;
    std::string buffer_;
};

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

std::optional<LANGID> ParseLanguageTextHeader(std::u16string text)
{
    return TranslationSetBuilder::Parse(InPlaceText(std::move(text)), Reading::HeaderOnly)
        .Language();
}

TranslationSet ParseLanguageText(std::u16string text)
{
    return TranslationSetBuilder::Parse(InPlaceText(std::move(text)), Reading::Whole);
}

TranslationSet ParseLanguageFile(std::string_view bytes)
{
    if (!bytes.starts_with(Utf16LittleEndianMark)) {
        // Reads the same as decoding the whole file first, without its full copy.
        const auto* table = SingleByteTable(AnsiCodePageOfLanguage(LanguageForDecoding(bytes)));
        if (table && UndecodedBytes::Fits(*table))
            return TranslationSetBuilder::Parse(UndecodedBytes(UpToNul(bytes), *table),
                                                Reading::Whole);
    }
    return ParseLanguageText(DecodeLanguageFile(bytes));
}

// The file's code page cannot be known without its first LANGID line, which may stand anywhere.
// It need not be: the header reading gives the same in every ANSI code page (see
// LanguageForDecoding: the lines, names and values that can make a LANGID read alike in all of
// them), so the header's bytes are decoded in a fixed one.
std::optional<LANGID> ReadLanguageFileHeader(const ByteReader& read)
{
    std::string bytes;
    std::u16string units; // of a UTF-16 file
    std::optional<bool> utf16;
    HeaderEndScanner<char> byteScanner;
    HeaderEndScanner<char16_t> unitScanner;
    ChunkedReader reader(read);
    for (;;) {
        const bool complete = !reader.AppendTo(bytes);
        if (!utf16 && (bytes.size() >= 2 || complete))
            utf16 = std::string_view(bytes).starts_with(Utf16LittleEndianMark);
        if (!utf16)
            continue;
        if (*utf16) {
            const std::size_t had = units.size();
            units.resize((bytes.size() - 2) / 2);
            for (std::size_t i = had; i < units.size(); ++i)
                units[i] = char16_t(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                    static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
            if (const auto end = unitScanner.Scan(units, complete))
                return ParseLanguageTextHeader(units.substr(0, *end));
        } else if (const auto end = byteScanner.Scan(bytes, complete)) {
            return ParseLanguageTextHeader(
                DecodeAnsi(std::string_view(bytes).substr(0, *end), CodePageWesternEuropean));
        }
    }
}

std::optional<LANGID> ParseLanguageFileHeader(std::string_view bytes)
{
    return ReadLanguageFileHeader([&bytes](char* buffer, std::size_t capacity) {
        const std::size_t count = std::min(capacity, bytes.size());
        std::memcpy(buffer, bytes.data(), count);
        bytes.remove_prefix(count);
        return count;
    });
}

std::optional<LANGID> ReadLanguageFileHeader(const std::filesystem::path& file)
{
    RegularFile input(file);
    return ReadLanguageFileHeader(
        [&input](char* buffer, std::size_t capacity) { return input.Read(buffer, capacity); });
}

TranslationSet ReadLanguageFile(const std::filesystem::path& file)
{
    const std::string bytes = RegularFile(file).ReadAll();
    try {
        return ParseLanguageFile(bytes);
    } catch (EDKLangError& error) {
        error.SetFile(file);
        throw;
    }
}
