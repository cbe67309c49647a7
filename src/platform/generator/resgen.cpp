// Build-time generator of the binary resources that the executable carries:
//   kvintor-resgen version-record OUTPUT --file-version A.B.C.D --product-version A.B.C.D
//                  [--string KEY=TEXT]... [--language N] [--code-page N] [--os N] [--file-type N]
//   kvintor-resgen constants INPUT OUTPUT
// The version record follows the binary layout of a Windows version resource; the constants
// table is the stream the language manager reads, built from "name=text" lines (UTF-8).

#include "base/ascii.h"
#include "base/text.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes little-endian, low byte first, as both the version record and the constants stream
// expect.
void Put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutUtf16(Bytes& out, const std::u16string& text)
{
    for (char16_t unit : text) {
        Put16(out, unit);
    }
}

// Base 0 lets stoul accept decimal, 0x-prefixed hexadecimal or leading-0 octal. The whole string
// must be consumed, so "12abc" throws, as does any value beyond 32 bits; stoul itself throws on
// empty or non-numeric text.
std::uint32_t ParseNumber(const std::string& text)
{
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    if (used != text.size() || value > 0xFFFFFFFFul) {
        throw std::runtime_error("not a 32-bit number: " + text);
    }
    return static_cast<std::uint32_t>(value);
}

// A version packed into two 32-bit halves: most holds A<<16|B and least holds C<<16|D.
struct FourPartVersion
{
    std::uint32_t most = 0;
    std::uint32_t least = 0;
};

// "A.B.C.D", each part 0 to 65535; missing trailing parts are 0 (CMake's "1.2" means 1.2.0.0).
FourPartVersion ParseVersion(const std::string& text)
{
    std::uint32_t parts[4] = {};
    std::istringstream stream(text);
    std::string part;
    int count = 0;
    // Each dot-separated part must be non-empty decimal digits, and at most four parts are
    // allowed. A fifth part, or an empty part as in "1..2", throws.
    while (std::getline(stream, part, '.')) {
        if (count == 4 || part.empty() ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            throw std::runtime_error("not a version of four numbers: " + text);
        }
        const unsigned long value = std::stoul(part);
        if (value > 0xFFFF) {
            throw std::runtime_error("version part above 65535: " + text);
        }
        parts[count++] = static_cast<std::uint32_t>(value);
    }
    if (count == 0) {
        throw std::runtime_error("empty version");
    }
    // For example, "1.2.3" leaves parts 1, 2, 3, 0, so most is 0x00010002 and least is 0x00030000.
    return {parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]};
}

// One block of a version resource: header, key, value, then child blocks, each item starting on
// a 32-bit boundary counted from the start of the record.
struct VersionBlock
{
    enum class Kind : std::uint16_t { Binary = 0, Text = 1 };

    std::u16string key;
    Kind kind = Kind::Binary;
    Bytes value;
    std::uint16_t valueLength = 0; // bytes for binary values, characters for text values
    std::vector<VersionBlock> children;
};

void AlignTo32Bits(Bytes& out)
{
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// Serializes a block recursively. The 16-bit total length is written as 0 first and patched at the
// end, because it covers header, key, padding, value and every child. Alignment is measured from
// the start of out, so the record must be written into an empty buffer for the boundaries to hold.
void WriteBlock(Bytes& out, const VersionBlock& block)
{
    AlignTo32Bits(out);
    const std::size_t start = out.size();
    Put16(out, 0); // wLength, patched below
    Put16(out, block.valueLength);
    Put16(out, static_cast<std::uint16_t>(block.kind));
    PutUtf16(out, block.key);
    // The key's terminating NUL unit.
    Put16(out, 0);
    AlignTo32Bits(out);
    // The value is copied as given; for text values, TextBlock has already appended the NUL.
    out.insert(out.end(), block.value.begin(), block.value.end());
    for (const VersionBlock& child : block.children) {
        WriteBlock(out, child);
    }
    // The length covers the children but not the padding before the next sibling, which that
    // sibling's own AlignTo32Bits adds.
    const std::size_t length = out.size() - start;
    if (length > 0xFFFF) {
        throw std::runtime_error("version block too long");
    }
    out[start] = static_cast<std::uint8_t>(length & 0xFF);
    out[start + 1] = static_cast<std::uint8_t>(length >> 8);
}

// valueLength counts UTF-16 units including the terminating NUL. For example, "1.0" gives 4 while
// value holds 8 bytes.
VersionBlock TextBlock(const std::u16string& key, const std::u16string& text)
{
    VersionBlock block{key, VersionBlock::Kind::Text, {}, 0, {}};
    PutUtf16(block.value, text);
    Put16(block.value, 0);
    block.valueLength = static_cast<std::uint16_t>(text.size() + 1);
    return block;
}

struct VersionRecordOptions
{
    std::optional<FourPartVersion> fileVersion;
    std::optional<FourPartVersion> productVersion;
    std::vector<std::pair<std::u16string, std::u16string>> strings;
    std::uint16_t language = 0x0405;
    std::uint16_t codePage = 0x04E2;
    std::uint32_t os = 4;       // VOS__WINDOWS32
    std::uint32_t fileType = 1; // VFT_APP
};

// Builds the tree root, StringFileInfo, one string table keyed by language and code page, and one
// text block per --string. It adds VarFileInfo with a Translation block holding the same pair,
// then serializes the whole tree. Both versions must be set, which Run checks before calling.
Bytes BuildVersionRecord(const VersionRecordOptions& options)
{
    Bytes fixed;
    Put32(fixed, 0xFEEF04BD); // dwSignature
    Put32(fixed, 0x00010000); // dwStrucVersion
    Put32(fixed, options.fileVersion->most);
    Put32(fixed, options.fileVersion->least);
    Put32(fixed, options.productVersion->most);
    Put32(fixed, options.productVersion->least);
    Put32(fixed, 0x3F); // dwFileFlagsMask: every defined flag is meaningful
    Put32(fixed, 0);    // dwFileFlags: none
    Put32(fixed, options.os);
    Put32(fixed, options.fileType);
    Put32(fixed, 0); // dwFileSubtype
    Put32(fixed, 0); // dwFileDateMS
    Put32(fixed, 0); // dwFileDateLS

    char tableKey[9];
    // Eight hexadecimal digits plus the NUL fill tableKey exactly, language first and code page
    // second.
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", options.language, options.codePage);
    VersionBlock table{Utf8ToText(tableKey), VersionBlock::Kind::Text, {}, 0, {}};
    for (const auto& [key, text] : options.strings) {
        table.children.push_back(TextBlock(key, text));
    }
    VersionBlock stringFileInfo{u"StringFileInfo", VersionBlock::Kind::Text, {}, 0, {table}};

    // A 4-byte binary value: language then code page, each 16-bit little-endian.
    VersionBlock translation{u"Translation", VersionBlock::Kind::Binary, {}, 4, {}};
    Put16(translation.value, options.language);
    Put16(translation.value, options.codePage);
    VersionBlock varFileInfo{u"VarFileInfo", VersionBlock::Kind::Text, {}, 0, {translation}};

    // The root's value is the fixed structure of 13 32-bit words, so its valueLength is 52 bytes.
    VersionBlock root{u"VS_VERSION_INFO",
                      VersionBlock::Kind::Binary,
                      fixed,
                      static_cast<std::uint16_t>(fixed.size()),
                      {stringFileInfo, varFileInfo}};
    Bytes record;
    WriteBlock(record, root);
    return record;
}

// Layout: version byte 2, flag byte 1, 32-bit count, per constant a 16-bit byte count and the
// name, a 16-bit character count and the UTF-16LE text; a final zero byte.
Bytes BuildConstants(std::istream& input)
{
    // A trailing CR is dropped so CRLF files work. Empty lines and lines starting with # are
    // skipped.
    std::vector<std::pair<std::string, std::u16string>> constants;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The name is everything before the first '=', and any later '=' belongs to the text. A
        // line without '=', or whose name fails IsAsciiIdentifier, aborts the whole run.
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        if (equals == std::string::npos || !IsAsciiIdentifier(std::string_view(name))) {
            throw std::runtime_error("expected name=text, saw: " + line);
        }
        const std::u16string text = Utf8ToText(std::string_view(line).substr(equals + 1));
        // Both counts must fit the 16-bit fields written below. The name's count is in bytes, the
        // text's in UTF-16 units.
        if (name.size() > 0xFFFF || text.size() > 0xFFFF) {
            throw std::runtime_error("constant too long: " + name);
        }
        constants.emplace_back(name, text);
    }
    Bytes out{2, 1};
    Put32(out, static_cast<std::uint32_t>(constants.size()));
    for (const auto& [name, text] : constants) {
        Put16(out, static_cast<std::uint16_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        Put16(out, static_cast<std::uint16_t>(text.size()));
        PutUtf16(out, text);
    }
    out.push_back(0);
    return out;
}

// Truncates any existing file. A failure to open also shows up in the check below, since writing
// to an unopened stream leaves it failed.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Options are read as strict pairs from args[2] on, so a trailing option without a value throws.
// Repeated options overwrite, except --string, which appends in order. A --string value without
// '=' falls through to the unknown-option error.
int Run(const std::vector<std::string>& args)
{
    if (args.size() >= 2 && args[0] == "version-record") {
        VersionRecordOptions options;
        for (std::size_t i = 2; i < args.size(); i += 2) {
            if (i + 1 >= args.size()) {
                throw std::runtime_error("missing value after " + args[i]);
            }
            const std::string& option = args[i];
            const std::string& value = args[i + 1];
            if (option == "--file-version") {
                options.fileVersion = ParseVersion(value);
            } else if (option == "--product-version") {
                options.productVersion = ParseVersion(value);
            } else if (option == "--string" && value.find('=') != std::string::npos) {
                const std::size_t equals = value.find('=');
                options.strings.emplace_back(Utf8ToText(value.substr(0, equals)),
                                             Utf8ToText(value.substr(equals + 1)));
            } else if (option == "--language") {
                // Only the low 16 bits of the parsed number are kept.
                options.language = static_cast<std::uint16_t>(ParseNumber(value));
            } else if (option == "--code-page") {
                options.codePage = static_cast<std::uint16_t>(ParseNumber(value));
            } else if (option == "--os") {
                options.os = ParseNumber(value);
            } else if (option == "--file-type") {
                options.fileType = ParseNumber(value);
            } else {
                throw std::runtime_error("unknown option " + option + " " + value);
            }
        }
        if (!options.fileVersion || !options.productVersion) {
            throw std::runtime_error("--file-version and --product-version are required");
        }
        WriteFile(args[1], BuildVersionRecord(options));
        return 0;
    }
    // This mode takes exactly an input and an output path. The input is opened in binary, so CR
    // characters reach BuildConstants, which strips them itself.
    if (args.size() == 3 && args[0] == "constants") {
        std::ifstream input(args[1], std::ios::binary);
        if (!input) {
            throw std::runtime_error("cannot read " + args[1]);
        }
        WriteFile(args[2], BuildConstants(input));
        return 0;
    }
    std::cerr << "usage: kvintor-resgen version-record OUTPUT --file-version V --product-version V"
                 " [--string KEY=TEXT]... [--language N] [--code-page N] [--os N] [--file-type N]\n"
                 "       kvintor-resgen constants INPUT OUTPUT\n";
    // The exit status is 2 for a usage error, 1 for any thrown error (set in main) and 0 on
    // success.
    return 2;
}

} // namespace

// Every exception from Run, including those from stoul, is reported as one message with exit
// status 1.
int main(int argc, char** argv)
{
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "kvintor-resgen: " << error.what() << '\n';
        return 1;
    }
}
