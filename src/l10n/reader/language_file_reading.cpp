// Reading language files from a stream or a file: a chunk at a time, only as far as the text
// or its header goes, within the limit on a text's length.

#include "base/text.h"
#include "l10n/reader/file_interpreter.h"
#include "l10n/reader/language_file.h"
#include "l10n/reader/language_file_internal.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

namespace {

using namespace line_syntax;

constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";

constexpr std::size_t FirstChunk = 4096;
constexpr std::size_t LargestChunk = std::size_t(1) << 20;

// A file's bytes read a chunk at a time up to the end of its text, its first NUL character, and
// no further than the limit allows: one byte past it shows that the text runs on. After a
// UTF-16 mark the text ends at the first NUL unit; a big-endian file is 8-bit text, but its first
// decoding, which gives its language, reads its units, so a whole reading goes on to that end.
class TextReader
{
public:
    // unitsAfterEitherMark: a big-endian file's text too ends at its first NUL unit.
    TextReader(const ByteReader& read, std::size_t limit, bool unitsAfterEitherMark,
               std::uint64_t expectedSize)
        : read_(read), limit_(limit), unitsAfterEitherMark_(unitsAfterEitherMark)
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
               (unitsAfterEitherMark_ && Bytes().starts_with(Utf16BigEndianMark));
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
    const bool unitsAfterEitherMark_;
    std::string bytes_;
    std::size_t chunk_ = FirstChunk;
    bool ended_ = false;
};

// The bytes of a stream's text, by the rules of TextReader.
std::string ReadTextBytes(const ByteReader& read, std::size_t limit, std::uint64_t expectedSize)
{
    TextReader reader(read, limit, true, expectedSize);
    while (reader.ReadMore()) {
    }
    return reader.Take();
}

// The header reading of a stream, within a limit on the text read.
std::optional<LANGID> ReadHeader(const ByteReader& read, std::size_t limit,
                                 std::uint64_t expectedSize)
{
    TextReader reader(read, limit, false, expectedSize);
    HeaderReading header;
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
[[noreturn]] void RethrowNamingFile(const SystemPath& file)
{
    const auto failed = [&file](std::u16string_view reason) {
        EDKLangError error(u"Cannot read the language file \"" + Utf8ToText(PathToUtf8(file)) +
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

std::optional<LANGID> ReadLanguageFileHeader(const SystemPath& file)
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

TranslationSet ReadLanguageFile(const SystemPath& file)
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
