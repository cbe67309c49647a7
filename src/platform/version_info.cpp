#include "platform/version_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A regular file opened for reading. O_NONBLOCK makes opening a FIFO return at once; the
// regular-file check then refuses it before any read could wait.
class RegularFile
{
public:
    explicit RegularFile(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
        struct stat status
        {
        };
        if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
            size_ = static_cast<std::uint64_t>(status.st_size);
            valid_ = true;
        }
    }
    ~RegularFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool Valid() const { return valid_; }

    bool Contains(std::uint64_t offset, std::uint64_t count) const
    {
        return valid_ && offset <= size_ && count <= size_ - offset;
    }

    // Reads exactly out.size() bytes at offset; false when they do not all lie in the file.
    bool ReadAt(std::uint64_t offset, std::span<std::byte> out) const
    {
        if (!Contains(offset, out.size())) {
            return false;
        }
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_ = 0;
    bool valid_ = false;
};

std::uint64_t ReadUnsigned(std::span<const std::byte> bytes, std::size_t offset, std::size_t width,
                           bool bigEndian)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t index = bigEndian ? offset + i : offset + width - 1 - i;
        value = value << 8 | std::to_integer<std::uint64_t>(bytes[index]);
    }
    return value;
}

struct SectionHeader
{
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

// Field offsets of the ELF file and section headers, by class.
struct ElfLayout
{
    std::size_t addressWidth;
    std::size_t shoff, shentsize, shnum, shstrndx;
    std::size_t sectionHeaderSize, shType, shOffset, shSize, shLink;
};
constexpr ElfLayout Elf32Layout{4, 0x20, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 24};
constexpr ElfLayout Elf64Layout{8, 0x28, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 40};

constexpr std::uint32_t SectionTypeNoBits = 8;
constexpr std::uint16_t SectionIndexExtended = 0xFFFF;

// Where the version record lies in the file and how long it says it is.
struct RecordLocation
{
    std::uint64_t offset;
    std::uint16_t length;
};

class ElfReader
{
public:
    explicit ElfReader(const RegularFile& file) : file_(file) {}

    std::optional<RecordLocation> FindVersionRecord()
    {
        std::array<std::byte, 64> header{};
        if (!file_.ReadAt(0, std::span(header).first(16))) {
            return std::nullopt;
        }
        const auto ident = [&](std::size_t i) { return std::to_integer<unsigned>(header[i]); };
        if (ident(0) != 0x7F || ident(1) != 'E' || ident(2) != 'L' || ident(3) != 'F') {
            return std::nullopt;
        }
        if (ident(4) == 1) {
            layout_ = &Elf32Layout;
        } else if (ident(4) == 2) {
            layout_ = &Elf64Layout;
        } else {
            return std::nullopt;
        }
        if (ident(5) != 1 && ident(5) != 2) {
            return std::nullopt;
        }
        bigEndian_ = ident(5) == 2;
        const std::size_t headerSize = layout_->shstrndx + 2;
        if (!file_.ReadAt(0, std::span(header).first(headerSize))) {
            return std::nullopt;
        }
        const std::span<const std::byte> bytes(header);
        tableOffset_ = Read(bytes, layout_->shoff, layout_->addressWidth);
        entrySize_ = Read(bytes, layout_->shentsize, 2);
        std::uint64_t count = Read(bytes, layout_->shnum, 2);
        std::uint64_t namesIndex = Read(bytes, layout_->shstrndx, 2);
        if (tableOffset_ == 0 || entrySize_ < layout_->sectionHeaderSize ||
            !LoadTable(count == 0 ? 1 : count)) {
            return std::nullopt;
        }
        // Files with many sections keep the real count and names index in section 0.
        if (count == 0 || namesIndex == SectionIndexExtended) {
            const SectionHeader first = Section(0);
            if (count == 0) {
                if (!LoadTable(first.size)) {
                    return std::nullopt;
                }
                count = first.size;
            }
            if (namesIndex == SectionIndexExtended) {
                namesIndex = first.link;
            }
        }
        if (namesIndex >= count) {
            return std::nullopt;
        }
        const SectionHeader names = Section(namesIndex);
        if (names.type == SectionTypeNoBits) {
            return std::nullopt;
        }
        for (std::uint64_t index = 1; index < count; ++index) {
            const SectionHeader section = Section(index);
            if (section.type != SectionTypeNoBits && HasName(names, section.name)) {
                return RecordIn(section);
            }
        }
        return std::nullopt;
    }

private:
    std::uint64_t Read(std::span<const std::byte> bytes, std::size_t offset,
                       std::size_t width) const
    {
        return ReadUnsigned(bytes, offset, width, bigEndian_);
    }

    // Reads the whole section header table; it must lie inside the file, which also bounds the
    // memory a hostile count can ask for.
    bool LoadTable(std::uint64_t count)
    {
        if (count > UINT64_MAX / entrySize_ || !file_.Contains(tableOffset_, count * entrySize_)) {
            return false;
        }
        std::vector<std::byte> table(static_cast<std::size_t>(count * entrySize_));
        if (!file_.ReadAt(tableOffset_, table)) {
            return false;
        }
        table_ = std::move(table);
        return true;
    }

    // An entry of the loaded table; callers keep index below the count the table was loaded for.
    SectionHeader Section(std::uint64_t index) const
    {
        const std::span<const std::byte> entry = std::span<const std::byte>(table_).subspan(
            static_cast<std::size_t>(index * entrySize_), layout_->sectionHeaderSize);
        SectionHeader section;
        section.name = static_cast<std::uint32_t>(Read(entry, 0, 4));
        section.type = static_cast<std::uint32_t>(Read(entry, layout_->shType, 4));
        section.offset = Read(entry, layout_->shOffset, layout_->addressWidth);
        section.size = Read(entry, layout_->shSize, layout_->addressWidth);
        section.link = static_cast<std::uint32_t>(Read(entry, layout_->shLink, 4));
        return section;
    }

    // Compares the zero-terminated name at nameOffset of the names section, within its bounds.
    bool HasName(const SectionHeader& names, std::uint32_t nameOffset) const
    {
        std::array<std::byte, VersionRecordSection.size() + 1> stored{};
        if (nameOffset > names.size || stored.size() > names.size - nameOffset ||
            !file_.ReadAt(names.offset + nameOffset, stored)) {
            return false;
        }
        return std::memcmp(stored.data(), VersionRecordSection.data(),
                           VersionRecordSection.size()) == 0 &&
               stored.back() == std::byte{0};
    }

    std::optional<RecordLocation> RecordIn(const SectionHeader& section) const
    {
        std::array<std::byte, 2> lengthBytes{};
        if (section.size < 6 || !file_.ReadAt(section.offset, lengthBytes)) {
            return std::nullopt;
        }
        const auto length = static_cast<std::uint16_t>(ReadUnsigned(lengthBytes, 0, 2, false));
        std::byte last{};
        if (length < 6 || length > section.size ||
            !file_.ReadAt(section.offset + length - 1, std::span(&last, 1))) {
            return std::nullopt;
        }
        return RecordLocation{section.offset, length};
    }

    const RegularFile& file_;
    const ElfLayout* layout_ = nullptr;
    bool bigEndian_ = false;
    std::uint64_t tableOffset_ = 0;
    std::uint64_t entrySize_ = 0;
    std::vector<std::byte> table_;
};

std::optional<RecordLocation> LocateRecord(const RegularFile& file)
{
    if (!file.Valid()) {
        return std::nullopt;
    }
    return ElfReader(file).FindVersionRecord();
}

std::uint16_t Word(std::span<const std::byte> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(ReadUnsigned(bytes, offset, 2, false));
}

std::size_t AlignTo32Bits(std::size_t offset)
{
    return (offset + 3) & ~std::size_t{3};
}

// One block of a record, its parts as spans of the record buffer. Offsets are counted from the
// record's start, since its alignment is relative to that.
struct Block
{
    std::u16string key;
    std::span<const std::byte> value;
    std::size_t childrenBegin;
    std::size_t end;
};

std::optional<Block> ParseBlock(std::span<const std::byte> record, std::size_t begin,
                                std::size_t limit)
{
    if (begin > limit || limit - begin < 6) {
        return std::nullopt;
    }
    const std::size_t length = Word(record, begin);
    const std::size_t valueLength = Word(record, begin + 2);
    const std::uint16_t type = Word(record, begin + 4);
    if (length < 6 || length > limit - begin || type > 1) {
        return std::nullopt;
    }
    const std::size_t end = begin + length;
    Block block;
    std::size_t position = begin + 6;
    for (;; position += 2) {
        if (end - position < 2) {
            return std::nullopt; // the key has no terminating zero inside the block
        }
        const char16_t unit = Word(record, position);
        if (unit == 0) {
            break;
        }
        block.key.push_back(unit);
    }
    const std::size_t valueBegin = AlignTo32Bits(position + 2);
    const std::size_t valueBytes = type == 1 ? valueLength * 2 : valueLength;
    if (valueBytes != 0 && (valueBegin > end || valueBytes > end - valueBegin)) {
        return std::nullopt;
    }
    block.value =
        valueBytes == 0 ? std::span<const std::byte>{} : record.subspan(valueBegin, valueBytes);
    block.childrenBegin = valueBytes == 0 ? valueBegin : AlignTo32Bits(valueBegin + valueBytes);
    block.end = end;
    return block;
}

bool KeyMatches(std::u16string_view key, std::string_view wanted)
{
    const auto lower = [](char32_t c) -> char32_t { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (key.size() != wanted.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (lower(key[i]) != lower(static_cast<unsigned char>(wanted[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<Block> FindChild(std::span<const std::byte> record, const Block& parent,
                               std::string_view key)
{
    for (std::size_t position = AlignTo32Bits(parent.childrenBegin); position < parent.end;) {
        const auto child = ParseBlock(record, position, parent.end);
        if (!child) {
            return std::nullopt;
        }
        if (KeyMatches(child->key, key)) {
            return child;
        }
        position = AlignTo32Bits(child->end);
    }
    return std::nullopt;
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& fileName)
{
    const RegularFile file(fileName);
    const auto location = LocateRecord(file);
    return location ? location->length : 0;
}

bool GetFileVersionInfo(const std::filesystem::path& fileName, std::span<std::byte> data)
{
    const RegularFile file(fileName);
    const auto location = LocateRecord(file);
    if (!location) {
        return false;
    }
    const std::size_t count = std::min<std::size_t>(data.size(), location->length);
    return file.ReadAt(location->offset, data.first(count));
}

std::optional<std::span<const std::byte>> VerQueryValue(std::span<const std::byte> block,
                                                        std::string_view subBlock)
{
    auto current = ParseBlock(block, 0, block.size());
    if (!current || !KeyMatches(current->key, "VS_VERSION_INFO")) {
        return std::nullopt;
    }
    bool atRoot = true;
    while (!subBlock.empty()) {
        const std::size_t separator = subBlock.find('\\');
        const std::string_view key = subBlock.substr(0, separator);
        subBlock = separator == std::string_view::npos ? std::string_view{}
                                                       : subBlock.substr(separator + 1);
        if (key.empty()) {
            continue;
        }
        current = FindChild(block, *current, key);
        if (!current) {
            return std::nullopt;
        }
        atRoot = false;
    }
    if (atRoot) {
        if (current->value.size() != sizeof(VS_FIXEDFILEINFO) ||
            ReadUnsigned(current->value, 0, 4, false) != VsFixedFileInfoSignature) {
            return std::nullopt;
        }
    }
    return current->value;
}

std::optional<VS_FIXEDFILEINFO> VerQueryFixedFileInfo(std::span<const std::byte> block)
{
    const auto value = VerQueryValue(block, "\\");
    if (!value) {
        return std::nullopt;
    }
    std::array<std::uint32_t, sizeof(VS_FIXEDFILEINFO) / 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = static_cast<std::uint32_t>(ReadUnsigned(*value, i * 4, 4, false));
    }
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, fields.data(), sizeof info);
    return info;
}
