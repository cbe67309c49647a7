// The version record of an ELF file: the section named VersionRecordSection.

#include "platform/byte_order.h"
#include "platform/regular_file.h"
#include "platform/version_info.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// The fields of one section header that this reader uses, widened to 64 bits for both ELF classes.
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
    // Offsets within the file header of the section table's offset, its entry size, the entry
    // count and the index of the section-names section.
    std::size_t shoff, shentsize, shnum, shstrndx;
    // The smallest section-header size for the class, and the offsets of its type, offset, size
    // and link fields.
    std::size_t sectionHeaderSize, shType, shOffset, shSize, shLink;
};
// The last field read ends at 0x32 + 2 = 0x34 bytes for 32-bit files and at 0x3E + 2 = 0x40 = 64
// for 64-bit files, which is why the header buffer holds 64 bytes.
constexpr ElfLayout Elf32Layout{4, 0x20, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 24};
constexpr ElfLayout Elf64Layout{8, 0x28, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 40};

// A section of this type takes no bytes in the file, so its offset points at nothing to read.
constexpr std::uint32_t SectionTypeNoBits = 8;
// This value means the names index is kept in section 0's link field instead.
constexpr std::uint16_t SectionIndexExtended = 0xFFFF;

// Where the version record lies in the file and how long it says it is.
struct RecordLocation
{
    std::uint64_t offset;
    std::uint16_t length;
};

// Holds a reference to the file, which must outlive it. FindVersionRecord sets the layout, byte
// order, table offset and entry size that the private helpers then read, so it must run before any
// of them.
class ElfReader
{
public:
    explicit ElfReader(const RegularFile& file) : file_(file) {}

    std::optional<RecordLocation> FindVersionRecord()
    {
        std::array<std::byte, 64> header{};
        // The 16 identification bytes come first, because the class they name decides how much of
        // the rest is header.
        if (!file_.ReadAt(0, std::span(header).first(16))) {
            return std::nullopt;
        }
        const auto ident = [&](std::size_t i) { return std::to_integer<unsigned>(header[i]); };
        if (ident(0) != 0x7F || ident(1) != 'E' || ident(2) != 'L' || ident(3) != 'F') {
            return std::nullopt;
        }
        // Byte 4 is the ELF class: 1 for 32-bit, 2 for 64-bit. Byte 5 is the data encoding: 1 for
        // little-endian, 2 for big-endian.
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
        // An entry size at least the class's header size keeps Section's subspan inside each
        // entry. A count of 0 loads just section 0, to read the real count from it.
        if (tableOffset_ == 0 || entrySize_ < layout_->sectionHeaderSize ||
            !LoadTable(count == 0 ? 1 : count)) {
            return std::nullopt;
        }
        // Files with many sections keep the real count and names index in section 0.
        if (count == 0 || namesIndex == SectionIndexExtended) {
            const SectionHeader first = Section(0);
            if (count == 0) {
                // The one-entry table is replaced by the whole table once the real count is known.
                if (!LoadTable(first.size)) {
                    return std::nullopt;
                }
                count = first.size;
            }
            if (namesIndex == SectionIndexExtended) {
                namesIndex = first.link;
            }
        }
        // This check also keeps every later Section index inside the loaded table.
        if (namesIndex >= count) {
            return std::nullopt;
        }
        const SectionHeader names = Section(namesIndex);
        if (names.type == SectionTypeNoBits) {
            return std::nullopt;
        }
        // Section 0 is the reserved null entry, so the search starts at 1, and the first section
        // with the name wins.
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
        // The division test rules out overflow in the multiplication, and Contains then bounds the
        // table by the file's size.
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
        // index * entrySize_ stays inside table_, which holds count * entrySize_ bytes. Bytes past
        // sectionHeaderSize in a larger entry are ignored.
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
        // One byte beyond the name is read, so a stored name that only starts with
        // VersionRecordSection fails on the missing terminator.
        std::array<std::byte, VersionRecordSection.size() + 1> stored{};
        // nameOffset is checked against the size first, so the subtraction after it cannot wrap.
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
        // The record begins with its own 16-bit length. Six bytes is the least a record can hold,
        // the three header words that version_info.cpp parses.
        if (section.size < 6 || !file_.ReadAt(section.offset, lengthBytes)) {
            return std::nullopt;
        }
        // The record's length is little-endian whatever the ELF file's byte order.
        const auto length = static_cast<std::uint16_t>(ReadUnsigned(lengthBytes, 0, 2, false));
        std::byte last{};
        // Reading the record's last byte proves the whole length lies in the file before the
        // caller allocates it.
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

} // namespace

// Returns an empty vector when the file cannot be opened, is not ELF, has no such section, or
// cannot be read.
std::vector<std::byte> ReadVersionRecord(const SystemPath& file)
{
    const auto opened = RegularFile::TryOpen(file);
    const auto location = opened ? ElfReader(*opened).FindVersionRecord() : std::nullopt;
    std::vector<std::byte> record(location ? location->length : 0);
    // A failed read clears the record, so a caller never sees part of one.
    if (location && !opened->ReadAt(location->offset, record)) {
        record.clear();
    }
    return record;
}
