#include "xliff.h"

#include "base/integer.h"
#include "base/text.h"
#include "language_tags.h"
#include "xml.h"

#include <cstdio>

namespace {

// Characters XML cannot hold, not even as references, travel as placeholders of their code.
constexpr std::string_view CharacterPlaceholder = "x-ch-0x";

// These are XML's character ranges without CR. The reader turns a literal CR into LF, so a CR must
// also travel as a placeholder to come back unchanged.
bool XmlAllows(char32_t code)
{
    return code == 0x9 || code == 0xA || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

// Each character of the text, surrogate pairs joined; a lone surrogate stands alone.
template <typename Each> void ForEachCharacter(std::u16string_view text, Each each)
{
    // A high surrogate followed by a low one gives one code: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = U+1F600. Both units are passed together so they can be copied whole.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            each(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00),
                 text.substr(i, 2));
            ++i;
        } else {
            each(char32_t(c), text.substr(i, 1));
        }
    }
}

std::string Escaped(char32_t code, std::u16string_view character)
{
    // Double quotes are escaped as well, so the same output can stand inside a double-quoted
    // attribute.
    switch (code) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return TextToUtf8(character);
    }
}

std::string Content(std::u16string_view text)
{
    std::string out;
    // Placeholder ids count from 1 within each text, so the second U+0001 in a text is written as
    // <ph id="2" ctype="x-ch-0x0001"/>.
    int placeholder = 0;
    ForEachCharacter(text, [&](char32_t code, std::u16string_view character) {
        if (code >= 0xD800 && code <= 0xDFFF ? false : XmlAllows(code)) {
            out += Escaped(code, character);
        } else {
            char element[80];
            std::snprintf(element, sizeof element, "<ph id=\"%d\" ctype=\"%.*s%04X\"/>",
                          ++placeholder, int(CharacterPlaceholder.size()),
                          CharacterPlaceholder.data(), unsigned(code));
            out += element;
        }
    });
    return out;
}

// The value as an attribute holds it; none when it has a character no attribute can hold.
std::optional<std::string> AttributeValue(std::u16string_view text)
{
    std::string out;
    bool representable = true;
    ForEachCharacter(text, [&](char32_t code, std::u16string_view character) {
        // The key is given up as a whole rather than partly encoded, and XliffFile then uses an
        // index id instead.
        if ((code >= 0xD800 && code <= 0xDFFF) || !XmlAllows(code)) {
            representable = false;
        } else if (code == '\t' || code == '\n') {
            char reference[8];
            std::snprintf(reference, sizeof reference, "&#%u;", unsigned(code));
            out += reference;
        } else {
            out += Escaped(code, character);
        }
    });
    if (!representable)
        return std::nullopt;
    return out;
}

// --- Reading -------------------------------------------------------------------------------

// A source or target: its text, placeholders of characters resolved, and the content of
// inline pairs such as <g> kept.
std::u16string InlineText(const XmlElement& element)
{
    std::u16string text;
    for (const XmlNode& child : element.children) {
        if (!child.element) {
            text += child.text;
            continue;
        }
        const XmlElement& inline_ = *child.element;
        const auto ctype = inline_.Attribute("ctype");
        const std::string type = ctype ? TextToUtf8(*ctype) : "";
        // The digits after the prefix get 0x put before them and are parsed by TryStrToInt. Every
        // code the writer puts in a placeholder is at most 0xFFFF, one UTF-16 unit, so anything
        // larger is refused.
        if (inline_.LocalName() == "ph" && type.starts_with(CharacterPlaceholder)) {
            const auto code =
                TryStrToInt(Utf8ToText("0x" + type.substr(CharacterPlaceholder.size())));
            if (!code || *code < 0 || *code > 0xFFFF)
                throw ExchangeError(inline_.line, "a placeholder of no character: " + type);
            text += char16_t(*code);
        } else if (inline_.LocalName() == "g" || inline_.LocalName() == "mrk") {
            text += InlineText(inline_);
        } else {
            throw ExchangeError(inline_.line, "the inline element <" + inline_.name +
                                                  ">, which a language file's text cannot hold");
        }
    }
    return text;
}

// Only new and the needs- states count as unfinished; translated, final, any other state and no
// state at all count as done.
bool IsUnfinished(std::u16string_view state)
{
    return state == u"new" || state.starts_with(u"needs-");
}

class XliffReader
{
public:
    // result_ is moved out at the end, so each XliffReader serves one Read; ReadXliffUnits makes a
    // new one for every call.
    XliffUnits Read(std::string_view bytes)
    {
        const auto root = ReadXml(bytes);
        if (root->LocalName() != "xliff")
            throw ExchangeError(root->line, "is not XLIFF: its root is <" + root->name + ">");
        const auto version = root->Attribute("version");
        if (!version || !version->starts_with(u"1."))
            throw ExchangeError(root->line, "is not XLIFF 1.2: its version is \"" +
                                                TextToUtf8(version.value_or(u"")) + "\"");
        const auto files = root->Children("file");
        if (files.empty())
            throw ExchangeError(root->line, "holds no <file> element");
        const XmlElement& file = *files.front();
        result_.fileLine = file.line;
        result_.languageTag = TextToUtf8(file.Attribute("target-language").value_or(u""));
        if (const auto exact = file.PrefixedAttribute("langid"))
            result_.exactLanguage = ExactLanguage(*exact, file.line);
        // lconvert keeps a PO header as elements of its own beside the files.
        if (result_.languageTag.empty())
            for (const XmlElement* language : root->Children("po-header-language"))
                result_.languageTag = TextToUtf8(InlineText(*language));
        if (!result_.exactLanguage)
            for (const XmlElement* exact : root->Children("po-header-x_langid"))
                result_.exactLanguage = ExactLanguage(InlineText(*exact), exact->line);
        for (const XmlElement* body : file.Children("body"))
            Units(*body, u"");
        return std::move(result_);
    }

private:
    // 0 is refused, as is anything TryStrToInt cannot parse; 1 to 65535 fits LANGID.
    static LANGID ExactLanguage(std::u16string_view value, std::size_t line)
    {
        const auto number = TryStrToInt(value);
        if (!number || *number < 1 || *number > 0xFFFF)
            throw ExchangeError(line, "the LANGID must be a language identifier from 1 to 65535");
        return LANGID(*number);
    }

    void Units(const XmlElement& parent, std::u16string_view groupName)
    {
        for (const XmlNode& child : parent.children) {
            if (!child.element)
                continue;
            const XmlElement& element = *child.element;
            // A group without a resname hands on the name of the group around it, so units in
            // nested unnamed groups get the nearest name.
            if (element.LocalName() == "group")
                Units(element, element.Attribute("resname").value_or(groupName));
            else if (element.LocalName() == "trans-unit")
                Unit(element, groupName);
        }
    }

    void Unit(const XmlElement& unit, std::u16string_view groupName)
    {
        // An id that contains a '/' is the key as it stands. Otherwise an id such as _3 is
        // replaced by the x-gettext-msgctxt context. If that has no '/' either, resname, then the
        // group name, take over when present.
        std::u16string key(unit.Attribute("id").value_or(u""));
        if (key.find(u'/') == std::u16string::npos) {
            for (const XmlElement* group : unit.Children("context-group"))
                for (const XmlElement* context : group->Children("context"))
                    if (context->Attribute("context-type") == u"x-gettext-msgctxt")
                        key = InlineText(*context);
        }
        if (key.find(u'/') == std::u16string::npos) {
            if (const auto resname = unit.Attribute("resname"))
                key = *resname;
            else if (!groupName.empty())
                key = groupName;
        }
        // Only the first target counts; a unit without one is skipped.
        const auto targets = unit.Children("target");
        if (targets.empty())
            return;
        const XmlElement& target = *targets.front();
        const std::u16string state(target.Attribute("state").value_or(u""));
        const std::u16string text = WithLfBreaks(InlineText(target));
        // An empty target with no state is skipped, but an empty one with a state such as
        // translated is kept as an empty translation.
        if (IsUnfinished(state) || (text.empty() && state.empty()))
            return;
        // The last field carries translate="no", the mark XliffFile gives units that have no
        // designed text.
        result_.units.push_back({key, text, unit.line, unit.Attribute("translate") == u"no"});
    }

    XliffUnits result_;
};

} // namespace

// A unit without a designed text shows its translation as the source and gets translate="no" and
// state final. A unit with both texts gets state translated, and any unit with a translation is
// marked approved. Each unit must have at least one of the two, since the source dereferences one.
std::string XliffFile(const Catalog& catalog)
{
    std::string target;
    if (catalog.language)
        target = " target-language=\"" + LanguageTag(*catalog.language, '-') + "\" lng:langid=\"" +
                 std::to_string(*catalog.language) + "\"";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\" "
                      "xmlns:lng=\"urn:x-kvintor-lng\">\n"
                      "  <file original=\"kvintor-calculator\" datatype=\"plaintext\" "
                      "source-language=\"cs-CZ\"" +
                      target + ">\n    <body>\n";
    // index counts every unit, so a fallback id is the unit's position, _3 for the fourth. The
    // reader passes over such an id and takes the key from the context.
    std::size_t index = 0;
    for (const CatalogUnit& unit : catalog.units) {
        // A key no attribute can hold (a section name with a control character) is read from
        // the unit's context instead.
        const std::string id = AttributeValue(unit.Key()).value_or("_" + std::to_string(index));
        ++index;
        // Blanks at a text's ends are part of it.
        out += "      <trans-unit id=\"" + id + "\" xml:space=\"preserve\"" +
               (unit.designed ? "" : " translate=\"no\"") +
               (unit.translation ? " approved=\"yes\"" : "") + ">\n";
        out += "        <source>" + Content(unit.designed ? *unit.designed : *unit.translation) +
               "</source>\n";
        if (unit.translation)
            out += "        <target state=\"" +
                   std::string(unit.designed ? "translated" : "final") + "\">" +
                   Content(*unit.translation) + "</target>\n";
        // The key again where gettext tools look for it.
        out += "        <context-group><context context-type=\"x-gettext-msgctxt\">" +
               Content(unit.Key()) + "</context></context-group>\n";
        if (!unit.note.empty())
            out += "        <note from=\"developer\">" + Content(unit.note) + "</note>\n";
        out += "      </trans-unit>\n";
    }
    return out + "    </body>\n  </file>\n</xliff>\n";
}

// An XmlError is rethrown as an ExchangeError with the same line, so callers handle one error type
// for both XML and XLIFF problems.
XliffUnits ReadXliffUnits(std::string_view bytes)
{
    try {
        return XliffReader().Read(bytes);
    } catch (const XmlError& error) {
        throw ExchangeError(error.Line(), error.what());
    }
}
