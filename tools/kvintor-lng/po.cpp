/*
 * Turns a Catalog into a gettext PO or POT file, and reads a PO file back into PoUnits. Writing
 * gives a header entry, then one entry per unit with a designed text, then the units without one
 * as obsolete "#~" entries. Reading goes through PoReader. Read checks that the whole input is
 * UTF-8 and feeds it line by line to Take, which fills the current PoEntry and the field that
 * continuation strings extend. Finish turns each complete entry into a unit or into the header's
 * language data. An empty translation survives the round trip only through the empty-translation
 * flag.
 */
#include "po.h"

#include "base/ascii.h"
#include "base/integer.h"
#include "base/text.h"
#include "language_tags.h"
#include "utf8.h"

#include <cctype>
#include <cstdio>

namespace {

// The flag of an entry whose translation is an empty text on purpose: gettext reads an empty
// msgstr as untranslated.
constexpr std::string_view EmptyTranslationFlag = "empty-translation";

// A C string of PO: the other control characters as octal escapes, since a translation may hold
// any character a language file can escape.
std::string PoString(std::u16string_view text)
{
    std::string out = "\"";
    // Works on the UTF-8 bytes, so letters outside ASCII pass as they are and only single-byte
    // controls get escapes: CR becomes \015, ESC \033 and DEL \177.
    for (const unsigned char c : TextToUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// keyword "text", or with line breaks keyword "" and one string per line, as gettext writes.
std::string PoField(std::string_view prefix, std::string_view keyword, std::u16string_view text)
{
    const std::size_t firstBreak = text.find(u'\n');
    // A text with no LF, or with one only at its end, fits one string.
    if (firstBreak == std::u16string_view::npos || firstBreak + 1 == text.size())
        return std::string(prefix) + std::string(keyword) + " " + PoString(text) + "\n";
    std::string out = std::string(prefix) + std::string(keyword) + " \"\"\n";
    for (std::size_t start = 0; start < text.size();) {
        // Each piece runs through its LF, or to the end of the text: "a\nb" gives the strings
        // "a\n" and "b" under msgstr "".
        const std::size_t end = std::min(text.find(u'\n', start), text.size() - 1) + 1;
        out += std::string(prefix) + PoString(text.substr(start, end - start)) + "\n";
        start = end;
    }
    return out;
}

// Lone surrogates come from UTF-16 files and have no UTF-8 form.
void ExpectUnicode(const CatalogUnit& unit)
{
    const std::u16string_view translation =
        unit.translation ? std::u16string_view(*unit.translation) : std::u16string_view();
    // Only the key's section and the translation are checked. Any unit, obsolete ones too, fails
    // the whole file with its line.
    for (const std::u16string_view text : {std::u16string_view(unit.section), translation})
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            const bool high = c >= 0xD800 && c <= 0xDBFF;
            if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
            else if (high || (c >= 0xDC00 && c <= 0xDFFF))
                throw ExchangeError(unit.line,
                                    "the text holds a lone UTF-16 surrogate, which neither PO nor "
                                    "any UTF-8 file can hold");
        }
}

std::string Header(const Catalog& catalog, std::string_view version, bool pot)
{
    std::string language, exact;
    // Without a language, both the Language value and the X-LANGID field stay out. X-LANGID keeps
    // the exact identifier even where Language gives only a language's letters or nothing.
    if (catalog.language) {
        language = LanguageTag(*catalog.language, '_');
        exact = "X-LANGID: " + std::to_string(*catalog.language) + "\n";
    }
    const std::string fields = "Project-Id-Version: Kvintor Calculator " + std::string(version) +
                               "\n"
                               "Report-Msgid-Bugs-To: \n"
                               "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
                               "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
                               "Language-Team: LANGUAGE <LL@li.org>\n"
                               "Language: " +
                               language +
                               "\n"
                               "MIME-Version: 1.0\n"
                               "Content-Type: text/plain; charset=UTF-8\n"
                               "Content-Transfer-Encoding: 8bit\n" +
                               exact;
    // A template's header carries the fuzzy flag. Each header field ends in LF, so the header
    // always takes the multi-line form.
    return std::string(pot ? "# Template of the texts of Kvintor Calculator.\n#, fuzzy\n"
                           : "# Texts of Kvintor Calculator.\n") +
           "msgid \"\"\n" + PoField("", "msgstr", Utf8ToText(fields)) + "\n";
}

std::string Entries(const Catalog& catalog)
{
    std::string out;
    for (const CatalogUnit& unit : catalog.units) {
        ExpectUnicode(unit);
        // Units without a designed text wait for the second loop.
        if (!unit.designed)
            continue;
        out += "#. " + TextToUtf8(unit.note) + "\n";
        // An empty translation is flagged, since the reader drops an empty msgstr without that
        // flag. An absent translation is written as msgstr "" with no flag and comes back
        // untranslated.
        if (unit.translation && unit.translation->empty())
            out += "#, " + std::string(EmptyTranslationFlag) + "\n";
        out += PoField("", "msgctxt", unit.Key());
        out += PoField("", "msgid", *unit.designed);
        out += PoField("", "msgstr", unit.translation.value_or(u""));
        out += "\n";
    }
    // What the program lacks: kept, so that the file comes back whole, but out of the
    // translators' way, as gettext keeps the texts that a program no longer has.
    for (const CatalogUnit& unit : catalog.units) {
        if (unit.designed)
            continue;
        // Dereferenced without a check: a unit with no designed text is expected to hold a
        // translation, which then serves as msgid too.
        if (unit.translation->empty())
            out += "#, " + std::string(EmptyTranslationFlag) + "\n";
        out += PoField("#~ ", "msgctxt", unit.Key());
        out += PoField("#~ ", "msgid", *unit.translation);
        out += PoField("#~ ", "msgstr", *unit.translation);
        out += "\n";
    }
    return out;
}

// --- Reading -------------------------------------------------------------------------------

struct PoEntry
{
    std::optional<std::string> context;
    std::optional<std::string> id;
    std::optional<std::string> translation; // msgstr, or msgstr[0]
    std::string flags;
    bool obsolete = false;
    std::size_t line = 0;
};

class PoReader
{
public:
    // bytes_ is a view, so the caller's bytes must outlive the reader. A UTF-8 mark is dropped
    // before anything else.
    explicit PoReader(std::string_view bytes) : bytes_(bytes)
    {
        if (bytes_.starts_with("\xEF\xBB\xBF"))
            bytes_.remove_prefix(3);
    }

    PoUnits Read()
    {
        // If the file is not UTF-8, a charset= before the first bad byte names the cause, e.g.
        // charset=ISO-8859-1 ending at the backslash of its escaped \n. Only when that charset
        // claims UTF-8 does the error fall back to the bad byte's line.
        if (const auto bad = FirstNonUtf8Byte(bytes_)) {
            // A file in another character set says so in its header, which names it better
            // than its first byte that is not UTF-8 would.
            if (const std::size_t at = bytes_.find("charset="); at < *bad) {
                const std::size_t end = bytes_.find_first_of("\\\"\n", at);
                CheckCharset(Trimmed(bytes_.substr(at + 8, end - at - 8)), LineOf(at));
            }
            Fail(LineOf(*bad), "is not UTF-8 text: convert it with msgconv --to-code=UTF-8");
        }
        // The <= makes the last line count even without a final LF. A final LF adds one empty
        // line, which Take ignores, and Finish then ends the last entry.
        for (std::size_t start = 0; start <= bytes_.size();) {
            std::size_t end = bytes_.find('\n', start);
            if (end == std::string_view::npos)
                end = bytes_.size();
            ++lineNumber_;
            Take(bytes_.substr(start, end - start));
            start = end + 1;
        }
        Finish();
        return std::move(result_);
    }

private:
    [[noreturn]] void Fail(std::size_t line, const std::string& message)
    {
        throw ExchangeError(line, message);
    }

    std::size_t LineOf(std::size_t offset) const
    {
        std::size_t line = 1;
        for (std::size_t i = 0; i < offset; ++i)
            line += bytes_[i] == '\n';
        return line;
    }

    static std::string_view Trimmed(std::string_view line)
    {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // A trailing CR is dropped too, so CR LF files read like LF ones.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        return line;
    }

    void Take(std::string_view line)
    {
        line = Trimmed(line);
        bool obsolete = false;
        if (line.starts_with("#~")) {
            // A #~| line holds an obsolete entry's previous msgid and is skipped. Other #~ lines
            // are read as ordinary ones and mark the entry obsolete.
            if (line.starts_with("#~|"))
                return;
            obsolete = true;
            line = Trimmed(line.substr(2));
        } else if (line.starts_with('#')) {
            // A comment after an entry's msgstr begins the next entry, so flags before a msgctxt
            // or msgid belong to the entry that follows.
            if (entry_.translation)
                Finish();
            // Flags gather with a comma after each line: "#, fuzzy, c-format" adds " fuzzy,
            // c-format,", which HasFlag splits and trims.
            if (line.starts_with("#,"))
                entry_.flags += std::string(line.substr(2)) + ",";
            return;
        }
        // Blank lines do not end an entry; the next keyword or comment does.
        if (line.empty())
            return;
        if (line.starts_with('"')) {
            if (current_ == nullptr)
                Fail(lineNumber_, "a string that belongs to no keyword");
            *current_ += String(line);
            return;
        }
        const std::size_t blank = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view() : Trimmed(line.substr(blank));
        // A new msgctxt or msgid after a msgstr starts a new entry, so entries need no blank line
        // between them.
        if ((keyword == "msgctxt" || keyword == "msgid") && entry_.translation)
            Finish();
        // The first keyword line fixes the entry's line for errors and whether it is obsolete.
        if (entry_.line == 0) {
            entry_.line = lineNumber_;
            entry_.obsolete = obsolete;
        }
        // msgstr[0] counts as the translation. msgid_plural and the other plural forms go to
        // ignored_, which each one overwrites and which is exempt from the given-twice check.
        std::optional<std::string>* field = nullptr;
        if (keyword == "msgctxt")
            field = &entry_.context;
        else if (keyword == "msgid")
            field = &entry_.id;
        else if (keyword == "msgstr" || keyword == "msgstr[0]")
            field = &entry_.translation;
        else if (keyword == "msgid_plural" || keyword.starts_with("msgstr["))
            field = &ignored_;
        else
            Fail(lineNumber_, "\"" + std::string(keyword) + "\" is no PO keyword");
        if (!rest.starts_with('"'))
            Fail(lineNumber_, std::string(keyword) + " without its string");
        if (field != &ignored_ && field->has_value())
            Fail(lineNumber_, std::string(keyword) + " given twice in one entry");
        *field = String(rest);
        // current_ points into entry_ until Finish replaces the entry and resets the pointer;
        // quoted continuation lines extend this field.
        current_ = &field->value();
    }

    // A C string of PO, its escapes resolved.
    std::string String(std::string_view quoted)
    {
        // Callers pass only text that starts with a quote, so checking the closing one is enough.
        if (quoted.size() < 2 || quoted.back() != '"')
            Fail(lineNumber_, "a string without its closing quote");
        std::string out;
        const std::string_view body = quoted.substr(1, quoted.size() - 2);
        for (std::size_t i = 0; i < body.size(); ++i) {
            const char c = body[i];
            if (c == '"')
                Fail(lineNumber_, "a quote inside a string must be written \\\"");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++i == body.size())
                Fail(lineNumber_, "a string that ends in a lone backslash");
            const char e = body[i];
            // Up to three octal digits: "\303\251" gives the bytes C3 A9. The loop ends one past
            // the last digit, hence the step back.
            if (e >= '0' && e <= '7') {
                unsigned value = 0;
                for (int digits = 0;
                     digits < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7';
                     ++digits, ++i)
                    value = value * 8 + unsigned(body[i] - '0');
                --i;
                out += char(value);
            } else if (e == 'x') {
                // \x takes every hex digit that follows.
                unsigned value = 0;
                int digits = 0;
                for (;
                     i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1]));
                     ++digits)
                    value = value * 16 + unsigned(HexDigit(body[++i]));
                if (digits == 0)
                    Fail(lineNumber_, "\\x without hexadecimal digits");
                out += char(value);
            } else {
                // from and to pair up by position: \a gives BEL, \? a question mark.
                const std::string_view from = "ntr\"\\abfv?'";
                const std::string_view to = "\n\t\r\"\\\a\b\f\v?'";
                const std::size_t which = from.find(e);
                if (which == std::string_view::npos)
                    Fail(lineNumber_, std::string("unknown escape \\") + e);
                out += to[which];
            }
        }
        return out;
    }

    // Called only after isxdigit. OR-ing 0x20 turns a capital letter small, so 'F' and 'f' both
    // give 15.
    static int HexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

    // The text of a finished entry, which may have come from octal or hexadecimal escapes.
    std::u16string Text(const std::string& bytes, std::size_t line)
    {
        // Escapes can produce bytes that the whole-file check never saw, so the text is checked
        // again.
        if (FirstNonUtf8Byte(bytes))
            Fail(line, "the string's escapes give bytes that are not UTF-8");
        return WithLfBreaks(Utf8ToText(bytes));
    }

    void Finish()
    {
        // Moved out and reset at once, so that Take starts the next entry empty and with no
        // continuation target.
        PoEntry entry = std::move(entry_);
        entry_ = PoEntry();
        current_ = nullptr;
        // An entry of only comments or flags ends without a unit; a msgctxt or msgstr without a
        // msgid is an error.
        if (!entry.id) {
            if (entry.context || entry.translation)
                Fail(entry.line, "an entry without msgid");
            return;
        }
        if (!entry.translation)
            Fail(entry.line, "an entry without msgstr");
        // An empty msgid without context is the header; an obsolete header is ignored.
        if (!entry.context && entry.id->empty()) {
            if (!entry.obsolete)
                Header(*entry.translation, entry.line);
            return;
        }
        const bool fuzzy = HasFlag(entry.flags, "fuzzy");
        const bool empty = entry.translation->empty();
        // Fuzzy entries and untranslated ones (an empty msgstr without the flag) are left out, so
        // the program shows its own text.
        if (fuzzy || (empty && !HasFlag(entry.flags, EmptyTranslationFlag)))
            return;
        // A missing msgctxt gives an empty key text.
        result_.units.push_back({Text(entry.context.value_or(""), entry.line),
                                 Text(*entry.translation, entry.line), entry.line, entry.obsolete});
    }

    static bool HasFlag(std::string_view flags, std::string_view flag)
    {
        for (std::size_t start = 0; start < flags.size();) {
            const std::size_t end = flags.find(',', start);
            if (Trimmed(flags.substr(start, end - start)) == flag)
                return true;
            start = end + 1;
        }
        return false;
    }

    void CheckCharset(std::string_view charset, std::size_t line)
    {
        // Either spelling passes the comparison through CompareTextAscii. Anything else fails,
        // even in a file whose bytes are valid UTF-8.
        if (CompareTextAscii(charset, std::string_view("UTF-8")) != 0 &&
            CompareTextAscii(charset, std::string_view("UTF8")) != 0)
            Fail(line, "is in " + std::string(charset) +
                           ", not UTF-8: convert it with msgconv --to-code=UTF-8");
    }

    void Header(std::string_view fields, std::size_t line)
    {
        result_.headerLine = line;
        // Takes each LF-ended field of the header's msgstr. A field without a colon is skipped,
        // and a repeated one overwrites the earlier value.
        for (std::size_t start = 0; start < fields.size();) {
            std::size_t end = fields.find('\n', start);
            if (end == std::string_view::npos)
                end = fields.size();
            const std::string_view field = fields.substr(start, end - start);
            start = end + 1;
            const std::size_t colon = field.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string_view name = Trimmed(field.substr(0, colon));
            const std::string_view value = Trimmed(field.substr(colon + 1));
            if (name == "Language") {
                // Language is kept as written, for the caller to resolve.
                result_.languageTag = value;
            } else if (name == "X-LANGID") {
                const auto number = TryStrToInt(Utf8ToText(value));
                // A value that is out of range or not a number fails rather than being ignored.
                if (!number || *number < 1 || *number > 0xFFFF)
                    Fail(line, "X-LANGID must be a language identifier from 1 to 65535");
                result_.exactLanguage = LANGID(*number);
            } else if (name == "Content-Type") {
                if (const std::size_t at = value.find("charset="); at != std::string_view::npos)
                    CheckCharset(Trimmed(value.substr(at + 8)), line);
            }
        }
    }

    std::string_view bytes_;
    std::size_t lineNumber_ = 0;
    PoEntry entry_;
    std::string* current_ = nullptr; // the field that continuation strings extend
    std::optional<std::string> ignored_;
    PoUnits result_;
};

} // namespace

std::string PoTemplate(const Catalog& catalog, std::string_view version)
{
    // PoTemplate and PoFile differ only in the header: a template says so and is marked fuzzy.
    return Header(catalog, version, true) + Entries(catalog);
}

std::string PoFile(const Catalog& catalog, std::string_view version)
{
    return Header(catalog, version, false) + Entries(catalog);
}

PoUnits ReadPoUnits(std::string_view bytes)
{
    return PoReader(bytes).Read();
}
