#pragma once

// A small reader of XML documents, enough for XLIFF: elements, attributes, text, CDATA, the
// predefined entities and character references. A document type is refused, so that no entity a
// file declares is ever expanded. Names are kept with their prefixes.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct XmlElement;

// A child is an element, or text (element null).
struct XmlNode
{
    std::unique_ptr<XmlElement> element;
    std::u16string text;
};

struct XmlElement
{
    std::string name; // as written, prefix included
    std::vector<std::pair<std::string, std::u16string>> attributes;
    std::vector<XmlNode> children;
    std::size_t line = 0;

    std::string_view LocalName() const;
    std::optional<std::u16string_view> Attribute(std::string_view name) const;
    // The value of the first attribute of this local name in any namespace but none.
    std::optional<std::u16string_view> PrefixedAttribute(std::string_view localName) const;
    std::vector<const XmlElement*> Children(std::string_view localName) const;
};

// A document that is not well-formed XML, at its line.
class XmlError : public std::runtime_error
{
public:
    XmlError(std::size_t line, const std::string& message)
        : std::runtime_error(message), line_(line)
    {}
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

// The root element of a UTF-8 document.
std::unique_ptr<XmlElement> ReadXml(std::string_view bytes);
