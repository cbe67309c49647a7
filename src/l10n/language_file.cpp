#include "l10n/language_file.h"

#include "base/ascii.h"
#include "base/integer.h"
#include "base/text.h"
#include "l10n/language_file_internal.h"
#include "l10n/text_scanners.h"
#include "platform/codepage.h"
#include "platform/folder_listing.h"
#include "platform/locale.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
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

// Where a pass over the lines stands.
struct LinePosition
{
    std::size_t start = 0; // where the next line begins
    std::size_t index = 0; // its index, counted from 0
    bool finished = false; // the last line was taken, or a handler stopped at the line at start
};

// The one scanner of the line syntax. Takes the whole lines of text from at.start on, trimmed and
// classified, and calls onLine(kind, name, value, index) for each; it returns false to stop. A
// line is whole once a break ends it (CR LF, CR or LF), or once the text ends when complete says
// that no more will come; a CR that ends text still to come waits for its possible LF. Text fed
// in pieces thus gives the same lines as all of it at once.
template <typename Char, typename OnLine>
LinePosition TakeLines(View<Char> text, LinePosition at, bool complete, OnLine onLine)
{
    const Char* const begin = text.data();
    const Char* const end = begin + text.size();
    while (!at.finished) {
        const Char* const lineStart = begin + at.start;
        const Char* p = FindLineBreak(lineStart, end);
        if (!complete && (p == end || (*p == Char('\r') && p + 1 == end)))
            break;
        View<Char> name, value;
        const LineKind kind =
            Classify(Trim(View<Char>(lineStart, std::size_t(p - lineStart))), name, value);
        if (!onLine(kind, name, value, at.index)) {
            at.finished = true;
            break;
        }
        if (p == end) {
            at.start = text.size();
            at.finished = true;
            break;
        }
        ++p;
        if (p[-1] == Char('\r') && p != end && *p == Char('\n'))
            ++p;
        at.start = std::size_t(p - begin);
        ++at.index;
    }
    return at;
}

// All lines of a whole text.
template <typename Char, typename OnLine> void ForEachLine(View<Char> text, OnLine onLine)
{
    TakeLines(text, LinePosition{}, true, onLine);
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
    ForEachLine(text, [&](LineKind kind, View<Char> name, View<Char> entryValue, std::size_t) {
        if (kind != LineKind::Entry || !SameTextAscii(name, std::string_view("LANGID")))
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
        ForEachLine<Char>(source.Whole(),
                          [&](LineKind kind, View<Char> name, View<Char> value, std::size_t index) {
                              switch (kind) {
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

constexpr std::size_t FirstChunk = 4096;
constexpr std::size_t LargestChunk = std::size_t(1) << 20;

// A file's bytes read a chunk at a time up to the end of its text, its first NUL character, and
// no further than the limit allows: one byte past it shows that the text runs on. After a
// UTF-16 mark the text ends at the first NUL unit; a big-endian file is 8-bit text, but its first
// decoding, which gives its language, reads its units, so a whole reading goes on to that end.
class TextReader
{
public:
    TextReader(const ByteReader& read, std::size_t limit, Reading reading,
               std::uint64_t expectedSize)
        : read_(read), limit_(limit), reading_(reading)
    {
        // At once as long as the file says, so that the buffer is not copied as it grows.
        bytes_.reserve(std::size_t(std::min<std::uint64_t>(expectedSize, limit)) + 1);
    }

    // Reads one more chunk; false once the text's end has been read. Raises EDKLangError when
    // more than limit bytes come before the text's end.
    bool ReadMore()
    {
        while (!ended_) {
            const std::size_t had = bytes_.size();
            const std::size_t room = limit_ - had;
            const std::size_t wanted = room < chunk_ ? room + 1 : chunk_;
            bytes_.resize(had + wanted);
            const std::size_t got = std::min(read_(bytes_.data() + had, wanted), wanted);
            bytes_.resize(had + got);
            if (got == wanted && chunk_ < LargestChunk)
                chunk_ *= 2;
            ended_ = got == 0 || FoundEnd(had);
            if (!ended_ && bytes_.size() > limit_)
                throw EDKLangError(u"Its text runs past " + IntToText(std::int64_t(limit_)) +
                                   u" bytes, more than any language file holds");
            // The mark, which decides where the text ends, is known from two bytes on.
            if (bytes_.size() >= 2)
                break;
        }
        return !ended_;
    }

    // What has been read, up to the text's end once it is known.
    std::string_view Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

    bool Utf16LittleEndian() const { return Bytes().starts_with(Utf16LittleEndianMark); }

private:
    bool InUnits() const
    {
        return Utf16LittleEndian() ||
               (reading_ == Reading::Whole && Bytes().starts_with(Utf16BigEndianMark));
    }

    // Whether the bytes from from on hold the text's end; the bytes then end there. A single
    // byte holds no mark, so it is looked at as 8-bit text: a NUL there ends any text.
    bool FoundEnd(std::size_t from)
    {
        std::size_t end = bytes_.size();
        if (InUnits()) {
            std::size_t at = std::max<std::size_t>(2, from & ~std::size_t(1));
            while (at + 1 < bytes_.size() && (bytes_[at] != '\0' || bytes_[at + 1] != '\0'))
                at += 2;
            end = at + 1 < bytes_.size() ? at : end;
        } else {
            end = std::size_t(FindByte(bytes_.data() + from, bytes_.data() + bytes_.size(), '\0') -
                              bytes_.data());
        }
        if (end == bytes_.size())
            return false;
        bytes_.resize(end);
        return true;
    }

    const ByteReader& read_;
    const std::size_t limit_;
    const Reading reading_;
    std::string bytes_;
    std::size_t chunk_ = FirstChunk;
    bool ended_ = false;
};

// The bytes of a stream's text, by the rules of TextReader.
std::string ReadTextBytes(const ByteReader& read, std::size_t limit, std::uint64_t expectedSize)
{
    TextReader reader(read, limit, Reading::Whole, expectedSize);
    while (reader.ReadMore()) {
    }
    return reader.Take();
}

// The header reading as the text comes: each line is taken once it is whole, and the reading
// stops at the first line that begins with "[". Only the header's last LANGID value is kept.
class HeaderLanguage
{
public:
    // Takes the lines of text read so far; false once the header has ended.
    template <typename Char> bool Take(View<Char> text, bool complete)
    {
        at_ = TakeLines(text, at_, complete,
                        [this](LineKind kind, View<Char> name, View<Char> value, std::size_t) {
                            if (kind == LineKind::Head || kind == LineKind::InvalidHead)
                                return false;
                            if (kind == LineKind::Entry &&
                                SameTextAscii(name, std::string_view("LANGID"))) {
                                if (value.empty())
                                    value_.reset();
                                else
                                    value_.emplace(value.begin(), value.end());
                            }
                            return true;
                        });
        return !at_.finished;
    }

    std::optional<LANGID> Language() const { return LanguageOfValue(value_); }

private:
    LinePosition at_;
    std::optional<std::u16string> value_;
};

// The header reading of a stream, within a limit on the text read.
std::optional<LANGID> ReadHeader(const ByteReader& read, std::size_t limit,
                                 std::uint64_t expectedSize)
{
    TextReader reader(read, limit, Reading::HeaderOnly, expectedSize);
    HeaderLanguage header;
    std::u16string units; // of a UTF-16 file
    for (bool more = true; more;) {
        more = reader.ReadMore();
        const std::string_view bytes = reader.Bytes();
        bool goesOn;
        if (reader.Utf16LittleEndian()) {
            const std::size_t had = units.size();
            units.resize((bytes.size() - 2) / 2);
            for (std::size_t i = had; i < units.size(); ++i)
                units[i] = char16_t(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                    static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
            goesOn = header.Take<char16_t>(units, !more);
        } else {
            // The lines, names and integer values that can make a LANGID read alike in every
            // ANSI code page (see LanguageForDecoding), so the bytes need no decoding.
            goesOn = header.Take<char>(bytes, !more);
        }
        if (!goesOn)
            break;
    }
    return header.Language();
}

// The error that names the file for the failure in flight: the reader's own errors of a line
// and the system's errors, which name it already, go on as they are.
[[noreturn]] void RethrowNamingFile(const std::filesystem::path& file)
{
    const auto failed = [&file](std::u16string_view reason) {
        EDKLangError error(u"Cannot read the language file \"" + Utf8ToText(PathBytes(file)) +
                           u"\". " + std::u16string(reason));
        error.SetFile(file);
        return error;
    };
    try {
        throw;
    } catch (EDKLangError& error) {
        if (!error.Line())
            throw failed(error.Message());
        error.SetFile(file);
        throw;
    } catch (const Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw failed(u"Not enough memory");
    } catch (const std::exception& error) {
        throw failed(Utf8ToText(error.what()));
    }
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
        const std::string_view text = UpToNul(bytes);
        const auto* table = DecodingTable(text, AnsiCodePageOfLanguage(LanguageForDecoding(bytes)));
        if (table && UndecodedBytes::Fits(*table))
            return TranslationSetBuilder::Parse(UndecodedBytes(text, *table), Reading::Whole);
    }
    return ParseLanguageText(DecodeLanguageFile(bytes));
}

std::optional<LANGID> ReadLanguageFileHeader(const ByteReader& read, std::size_t textLimit)
{
    return ReadHeader(read, textLimit, 0);
}

std::optional<LANGID> ParseLanguageFileHeader(std::string_view bytes)
{
    return ReadLanguageFileHeader(
        [&bytes](char* buffer, std::size_t capacity) {
            const std::size_t count = std::min(capacity, bytes.size());
            std::memcpy(buffer, bytes.data(), count);
            bytes.remove_prefix(count);
            return count;
        },
        std::size_t(-1));
}

std::optional<LANGID> ReadLanguageFileHeader(const std::filesystem::path& file)
{
    try {
        RegularFile input(file);
        return ReadHeader(
            [&input](char* buffer, std::size_t capacity) { return input.Read(buffer, capacity); },
            LanguageFileTextLimit, input.Size());
    } catch (...) {
        RethrowNamingFile(file);
    }
}

TranslationSet ReadLanguageFile(const std::filesystem::path& file)
{
    try {
        RegularFile input(file);
        return ParseLanguageFile(ReadTextBytes(
            [&input](char* buffer, std::size_t capacity) { return input.Read(buffer, capacity); },
            LanguageFileTextLimit, input.Size()));
    } catch (...) {
        RethrowNamingFile(file);
    }
}
