/*
 * Parses a UTF-8 document into a tree of XmlElement nodes whose text and attribute values are
 * UTF-16. It takes a subset of XML: no document type, only the five predefined entities plus
 * character references, and names kept with their prefixes rather than resolved against
 * namespaces. XmlReader moves through the bytes with at_, calling Element again for each child.
 * Every problem is thrown as an XmlError carrying the line that Line() counts up to the current
 * position. ReadXml is the entry point; XmlElement's lookups then search the finished tree by
 * name.
 */
#include "xml.h"

#include "base/text.h"
#include "utf8.h"

#include <algorithm>
#include <cctype>

namespace {

// Elements nest no deeper than this, so that a hostile file cannot exhaust the stack.
constexpr std::size_t DepthLimit = 256;

// Any byte with its high bit set counts, so names in non-ASCII letters pass.
bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || c == '-' ||
           c == '.' || (c & 0x80) != 0;
}

class XmlReader
{
public:
    explicit XmlReader(std::string_view bytes) : bytes_(bytes)
    {
        // A UTF-8 byte order mark is dropped first, so it is not taken for text before the root
        // element.
        if (bytes_.starts_with("\xEF\xBB\xBF"))
            bytes_.remove_prefix(3);
    }

    std::unique_ptr<XmlElement> Document()
    {
        // The whole input is checked once up front, with at_ moved to the bad byte so the message
        // reports its line. After that, later slices convert to UTF-16 without meeting malformed
        // bytes.
        if (const auto bad = FirstNonUtf8Byte(bytes_)) {
            at_ = *bad;
            Fail("is not UTF-8 text");
        }
        SkipMisc();
        if (!Looking("<"))
            Fail("no root element");
        auto root = Element(0);
        SkipMisc();
        if (at_ != bytes_.size())
            Fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& message) { throw XmlError(Line(), message); }

    // Counted on from where the last count ended: the reader only moves forward.
    std::size_t Line()
    {
        // Each byte is scanned at most once over the whole parse, however many errors or elements
        // ask for a line.
        line_ += std::size_t(std::count(bytes_.begin() + counted_, bytes_.begin() + at_, '\n'));
        counted_ = at_;
        return line_;
    }

    bool Looking(std::string_view text) const { return bytes_.substr(at_).starts_with(text); }

    void SkipTo(std::string_view end, const char* what)
    {
        // On success at_ ends just past the terminator, for example past ?> or -->.
        const std::size_t found = bytes_.find(end, at_);
        if (found == std::string_view::npos)
            Fail(std::string(what) + " without its end");
        at_ = found + end.size();
    }

    void SkipBlanks()
    {
        while (at_ < bytes_.size() &&
               std::string_view(" \t\r\n").find(bytes_[at_]) != std::string_view::npos)
            ++at_;
    }

    // Blanks, comments and processing instructions outside the root element.
    void SkipMisc()
    {
        for (;;) {
            SkipBlanks();
            if (Looking("<?"))
                SkipTo("?>", "a processing instruction");
            else if (Looking("<!--"))
                SkipTo("-->", "a comment");
            else if (Looking("<!DOCTYPE"))
                Fail("a document type, which XLIFF does not use and kvintor-lng does not read");
            else
                return;
        }
    }

    std::string Name()
    {
        const std::size_t start = at_;
        while (at_ < bytes_.size() && IsNameCharacter(bytes_[at_]))
            ++at_;
        if (at_ == start)
            Fail("a name expected");
        return std::string(bytes_.substr(start, at_ - start));
    }

    // Text up to `end` with its references resolved and its line breaks as LF.
    std::u16string Characters(std::string_view raw, bool attribute)
    {
        // Bytes are gathered as UTF-8 and converted once at the end; a reference adds the UTF-8 of
        // the character it names.
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '&') {
                const std::size_t semicolon = raw.find(';', i);
                if (semicolon == std::string_view::npos)
                    Fail("an \"&\" that starts no reference");
                out += Reference(raw.substr(i + 1, semicolon - i - 1));
                i = semicolon;
            } else if (c == '\r') {
                if (i + 1 < raw.size() && raw[i + 1] == '\n')
                    ++i;
                out += attribute ? ' ' : '\n';
            } else if (attribute && (c == '\n' || c == '\t')) {
                out += ' ';
            } else if (c == '<') {
                Fail("a \"<\" inside an attribute value");
            } else {
                out += c;
            }
        }
        return Utf8ToText(out);
    }

    std::string Reference(std::string_view name)
    {
        static constexpr std::pair<std::string_view, char> predefined[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : predefined)
            if (name == entity)
                return std::string(1, character);
        // Anything else must be a character reference: #65 and #x41 both give A.
        if (name.size() < 2 || name[0] != '#')
            Fail("the entity \"" + std::string(name) + "\", which XML does not predefine");
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        char32_t code = 0;
        for (const char d : digits) {
            const bool valid =
                hex ? std::isxdigit(static_cast<unsigned char>(d)) != 0 : (d >= '0' && d <= '9');
            // Once the value has passed U+10FFFF, the next digit fails; a final value above it
            // fails the range test below.
            if (!valid || code > 0x10FFFF)
                Fail("a malformed character reference");
            code = code * (hex ? 16 : 10) + char32_t(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
        }
        // CR is allowed here because a reference such as &#13; is how a CR passes through the line
        // break changes above.
        const bool allowed =
            code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (digits.empty() || !allowed)
            Fail("a character reference to a character XML does not allow");
        std::u16string unit;
        // Codes above U+FFFF become a surrogate pair before conversion: 0x1F600 gives D83D DE00.
        if (code >= 0x10000) {
            unit += char16_t(0xD800 + ((code - 0x10000) >> 10));
            unit += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit += char16_t(code);
        }
        return TextToUtf8(unit);
    }

    std::unique_ptr<XmlElement> Element(std::size_t depth)
    {
        // The root comes in at depth 0, so 257 levels of nesting are read and the 258th fails.
        if (depth > DepthLimit)
            Fail("elements nested too deeply");
        auto element = std::make_unique<XmlElement>();
        // The line is taken at the "<", before the name is read, so it is the line where the start
        // tag begins.
        element->line = Line();
        ++at_; // "<"
        element->name = Name();
        for (;;) {
            SkipBlanks();
            if (Looking("/>")) {
                at_ += 2;
                return element;
            }
            if (Looking(">")) {
                ++at_;
                break;
            }
            std::string attribute = Name();
            SkipBlanks();
            if (!Looking("="))
                Fail("an attribute without its value");
            ++at_;
            SkipBlanks();
            if (at_ == bytes_.size() || (bytes_[at_] != '"' && bytes_[at_] != '\''))
                Fail("an attribute value without its quotes");
            // The value runs to the next byte equal to the opening quote, so the other kind of
            // quote may appear inside it.
            const char quote = bytes_[at_++];
            const std::size_t end = bytes_.find(quote, at_);
            if (end == std::string_view::npos)
                Fail("an attribute value without its closing quote");
            element->attributes.emplace_back(std::move(attribute),
                                             Characters(bytes_.substr(at_, end - at_), true));
            at_ = end + 1;
        }
        for (;;) {
            if (at_ >= bytes_.size())
                Fail("the element <" + element->name + "> without its end tag");
            // Start and end names are compared as written, prefix included.
            if (Looking("</")) {
                at_ += 2;
                if (Name() != element->name)
                    Fail("the end tag of another element than <" + element->name + ">");
                SkipBlanks();
                if (!Looking(">"))
                    Fail("an end tag without its \">\"");
                ++at_;
                return element;
            }
            if (Looking("<!--")) {
                SkipTo("-->", "a comment");
            } else if (Looking("<![CDATA[")) {
                // 9 is the length of <![CDATA[, and once SkipTo has passed ]]>, at_ - 3 is where
                // it starts. CDATA content is taken with no references resolved and no line breaks
                // changed.
                const std::size_t start = at_ + 9;
                SkipTo("]]>", "a CDATA section");
                AddText(*element, Utf8ToText(bytes_.substr(start, at_ - 3 - start)));
            } else if (Looking("<?")) {
                SkipTo("?>", "a processing instruction");
            } else if (Looking("<")) {
                element->children.push_back({Element(depth + 1), {}});
            } else {
                // Text runs to the next "<" or to the end of input; at the end, the loop's first
                // test fails for the missing end tag.
                const std::size_t end = std::min(bytes_.find('<', at_), bytes_.size());
                AddText(*element, Characters(bytes_.substr(at_, end - at_), false));
                at_ = end;
            }
        }
    }

    static void AddText(XmlElement& element, std::u16string text)
    {
        // Consecutive text is merged into one node, so text split by a comment, a processing
        // instruction or a CDATA section reads as one string.
        if (!element.children.empty() && !element.children.back().element)
            element.children.back().text += text;
        else
            element.children.push_back({nullptr, std::move(text)});
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
};

} // namespace

// ph and xliff:ph both give ph.
std::string_view XmlElement::LocalName() const
{
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? std::string_view(name)
                                      : std::string_view(name).substr(colon + 1);
}

// The name must match exactly, prefix included; with duplicate names the first one wins.
std::optional<std::u16string_view> XmlElement::Attribute(std::string_view attribute) const
{
    for (const auto& [name, value] : attributes)
        if (name == attribute)
            return value;
    return std::nullopt;
}

// Any prefix but xmlns matches, so lng:langid is found under whatever prefix a file uses;
// unprefixed attributes never match.
std::optional<std::u16string_view> XmlElement::PrefixedAttribute(std::string_view localName) const
{
    for (const auto& [name, value] : attributes) {
        const std::size_t colon = name.find(':');
        if (colon != std::string::npos && name.substr(0, colon) != "xmlns" &&
            std::string_view(name).substr(colon + 1) == localName)
            return value;
    }
    return std::nullopt;
}

// The pointers point into this element's children and stay valid while the element lives; text
// nodes are skipped.
std::vector<const XmlElement*> XmlElement::Children(std::string_view localName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlNode& child : children)
        if (child.element && child.element->LocalName() == localName)
            found.push_back(child.element.get());
    return found;
}

std::unique_ptr<XmlElement> ReadXml(std::string_view bytes)
{
    return XmlReader(bytes).Document();
}
