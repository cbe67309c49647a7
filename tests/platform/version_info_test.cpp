#include "platform/version_info.h"
#include "version_record_check.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace version_record_check;

// Order is product high, product low, file high, file low. An empty vector means no fixed part,
// which keeps a failed read distinct from the all-zero fixture's four zeros.
std::vector<std::uint32_t> ProductAndFileVersion(const fs::path& file)
{
    const auto fixed = ReadFixedVersionPart(ReadVersionRecord(file));
    if (!fixed) {
        return {};
    }
    return {fixed->productVersionHigh, fixed->productVersionLow, fixed->fileVersionHigh,
            fixed->fileVersionLow};
}

struct FixtureCase
{
    const char* name;
    const char* path;
    std::vector<std::uint32_t> productAndFileVersion;
};

class VersionFixtureTest : public testing::TestWithParam<FixtureCase>
{
};

TEST_P(VersionFixtureTest, ReadsTheFixedVersions)
{
    EXPECT_EQ(ProductAndFileVersion(GetParam().path), GetParam().productAndFileVersion);
}

// Each word packs two 16-bit parts, so 0x0002000A and 0x00000007 mean 2.10 and 0.7, giving
// 2.10.0.7. The 32-bit big-endian fixture must yield the same words, so the reader must handle
// that ELF class and byte order as well.
INSTANTIATE_TEST_SUITE_P(
    Files, VersionFixtureTest,
    testing::Values(FixtureCase{"Product_2_10_0_7",
                                KVINTOR_FIXTURE_2_10_0_7,
                                {0x0002000A, 0x00000007, 0x0002000A, 0x00000007}},
                    FixtureCase{"AllZero", KVINTOR_FIXTURE_ZERO, {0, 0, 0, 0}},
                    FixtureCase{"FileVersionDiffers",
                                KVINTOR_FIXTURE_FILE_DIFFERS,
                                {0x00010000, 0x00010002, 0x00030004, 0x00050006}},
                    FixtureCase{"Elf32BigEndian",
                                KVINTOR_FIXTURE_ELF32_BIG,
                                {0x0002000A, 0x00000007, 0x0002000A, 0x00000007}}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

// The program's own record, exactly as a Windows version resource of it would read.
TEST(ProgramVersionRecord, HoldsTheDesignedContents)
{
    version_record_check::ExpectDesignedRecord(KVINTOR_PROGRAM);
}

class TempDir : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id plus a counter that rises per test keeps concurrent runs and successive
        // tests apart. remove_all first clears a folder left by an earlier run that had the same
        // id.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("kvintor-version-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const Bytes& bytes) const
    {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

TEST_F(TempDir, FilesThatAreNotReadableElfHaveNoRecordAndDoNotBlock)
{
    const fs::path fifo = dir_ / "pipe";
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends. These
    // two cases check that the reader neither waits nor reads forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path cases[] = {
        KVINTOR_FIXTURE_NONE, // ELF without the section
        Write("text", Bytes(100, std::byte{'a'})),
        Write("empty", {}),
        dir_ / "missing",
        dir_,
        fifo,
        "/dev/zero",
    };
    for (const fs::path& path : cases) {
        EXPECT_TRUE(ReadVersionRecord(path).empty()) << path;
    }
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    Bytes bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// Where the record starts inside the file: six bytes before its UTF-16LE key.
std::size_t RecordOffset(const Bytes& file)
{
    const std::u16string_view key = u"VS_VERSION_INFO";
    Bytes pattern;
    for (char16_t c : key) {
        pattern.push_back(static_cast<std::byte>(c & 0xFF));
        pattern.push_back(static_cast<std::byte>(c >> 8));
    }
    const auto found = std::search(file.begin(), file.end(), pattern.begin(), pattern.end());
    // The key is matched as UTF-16LE bytes, low byte first. The record's three 16-bit header
    // fields occupy the six bytes before it.
    return static_cast<std::size_t>(found - file.begin()) - 6;
}

void Put16(Bytes& bytes, std::size_t offset, std::uint16_t value)
{
    bytes.at(offset) = static_cast<std::byte>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<std::byte>(value >> 8);
}

void Put64(Bytes& bytes, std::size_t offset, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        bytes.at(offset + i) = static_cast<std::byte>(value >> (8 * i) & 0xFF);
    }
}

// Reads width bytes little-endian, starting from the highest byte. For example, bytes 0x34 0x12
// with width 2 give 0x1234.
std::uint64_t Get(const Bytes& bytes, std::size_t offset, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | std::to_integer<std::uint64_t>(bytes.at(offset + i));
    }
    return value;
}

// Moves the section count (or the names index) into section 0, as files with more sections than
// the header's 16-bit fields can count do.
void UseExtendedNumbering(Bytes& file, bool count)
{
    // The section table offset is read as an 8-byte field at 0x28, so this helper fits 64-bit ELF.
    // Within an entry, offsets 32 and 40 are then sh_size and sh_link.
    const std::size_t table = Get(file, 0x28, 8);
    if (count) {
        Put64(file, table + 32, Get(file, 0x3C, 2)); // sh_size of section 0
        // A zero count in the header sends the reader to section 0's size for the real count.
        Put16(file, 0x3C, 0);
    } else {
        Put16(file, table + 40, static_cast<std::uint16_t>(Get(file, 0x3E, 2))); // its sh_link
        // 0xFFFF in the header's names index means the real index is in section 0's sh_link.
        Put16(file, 0x3E, 0xFFFF);
    }
}

// Each damage function receives the file bytes and the record offset, which is found before the
// damage is applied.
struct AlteredFileCase
{
    const char* name;
    std::function<void(Bytes& file, std::size_t record)> damage;
    bool hasRecord;    // ReadVersionRecord gives one
    bool hasFixedPart; // FindVersionValue of "\" succeeds
};

class AlteredFileTest : public TempDir, public testing::WithParamInterface<AlteredFileCase>
{
};

TEST_P(AlteredFileTest, FindsTheRecordOnlyWhereEveryLengthFits)
{
    Bytes file = ReadFile(KVINTOR_FIXTURE_2_10_0_7);
    // The file must be large enough that resize(10) and cutting 30 bytes from the end still leave
    // a shorter, real file.
    ASSERT_GT(file.size(), 1000u);
    GetParam().damage(file, RecordOffset(file));
    const fs::path path = Write("altered", file);
    const Bytes record = ReadVersionRecord(path);
    EXPECT_EQ(!record.empty(), GetParam().hasRecord);
    EXPECT_EQ(ReadFixedVersionPart(record).has_value(), GetParam().hasFixedPart);
    // The deeper blocks must be just as safe to look for.
    FindVersionValue(record, "\\StringFileInfo\\040504E2\\ProductVersion");
    FindVersionValue(record, "\\VarFileInfo\\Translation");
}

// Record offsets: +0 total length, +2 fixed-part length, +4 type, +6 key. The key of 15 UTF-16
// letters plus its zero ends at 38 and pads to 40, where the signature sits. The 52-byte fixed
// part ends at 92, where the first child starts. So lengths 5, 20 and 60 end inside the header,
// key and fixed part, and 48 falls short of 52. ChildLongerThanRoot leaves the root and its fixed
// part intact. 0xFFF0 avoids 0xFFFF, the extended-numbering marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlteredFileTest,
    testing::Values(
        AlteredFileCase{"Intact", [](Bytes&, std::size_t) {}, true, true},
        AlteredFileCase{"ExtendedSectionCount",
                        [](Bytes& f, std::size_t) { UseExtendedNumbering(f, true); }, true, true},
        AlteredFileCase{"ExtendedNamesIndex",
                        [](Bytes& f, std::size_t) { UseExtendedNumbering(f, false); }, true, true},
        AlteredFileCase{"TruncatedInsideIdent", [](Bytes& f, std::size_t) { f.resize(10); }, false,
                        false},
        AlteredFileCase{"TruncatedInsideRecord",
                        [](Bytes& f, std::size_t record) { f.resize(record + 40); }, false, false},
        AlteredFileCase{"TruncatedSectionTable",
                        [](Bytes& f, std::size_t) { f.resize(f.size() - 30); }, false, false},
        AlteredFileCase{"NotElfMagic", [](Bytes& f, std::size_t) { f[1] = std::byte{'X'}; }, false,
                        false},
        AlteredFileCase{"UnknownElfClass", [](Bytes& f, std::size_t) { f[4] = std::byte{3}; },
                        false, false},
        AlteredFileCase{"SectionTableBeyondFile",
                        [](Bytes& f, std::size_t) { Put64(f, 0x28, UINT64_MAX - 10); }, false,
                        false},
        AlteredFileCase{"SectionEntrySizeTooSmall",
                        [](Bytes& f, std::size_t) { Put16(f, 0x3A, 16); }, false, false},
        AlteredFileCase{"HugeSectionCount", [](Bytes& f, std::size_t) { Put16(f, 0x3C, 0xFFFF); },
                        false, false},
        AlteredFileCase{"NamesIndexOutOfRange",
                        [](Bytes& f, std::size_t) { Put16(f, 0x3E, 0xFFF0); }, false, false},
        AlteredFileCase{"RecordLongerThanSection",
                        [](Bytes& f, std::size_t record) { Put16(f, record, 0xFFFF); }, false,
                        false},
        AlteredFileCase{"RecordShorterThanHeader",
                        [](Bytes& f, std::size_t record) { Put16(f, record, 5); }, false, false},
        AlteredFileCase{"RecordEndsInsideKey",
                        [](Bytes& f, std::size_t record) { Put16(f, record, 20); }, true, false},
        AlteredFileCase{"RecordEndsInsideFixedPart",
                        [](Bytes& f, std::size_t record) { Put16(f, record, 60); }, true, false},
        AlteredFileCase{"FixedPartTooShort",
                        [](Bytes& f, std::size_t record) { Put16(f, record + 2, 48); }, true,
                        false},
        AlteredFileCase{"FixedPartLongerThanRecord",
                        [](Bytes& f, std::size_t record) { Put16(f, record + 2, 0xFFFF); }, true,
                        false},
        AlteredFileCase{"UnknownBlockType",
                        [](Bytes& f, std::size_t record) { Put16(f, record + 4, 7); }, true, false},
        AlteredFileCase{"WrongSignature",
                        [](Bytes& f, std::size_t record) { f[record + 40] = std::byte{0}; }, true,
                        false},
        AlteredFileCase{"WrongRootKey",
                        [](Bytes& f, std::size_t record) { f[record + 6] = std::byte{'X'}; }, true,
                        false},
        AlteredFileCase{"ChildLongerThanRoot",
                        [](Bytes& f, std::size_t record) { Put16(f, record + 92, 0xFFF0); }, true,
                        true}),
    [](const testing::TestParamInfo<AlteredFileCase>& info) { return info.param.name; });

// Neither zero bytes nor four bytes can hold the six-byte block header.
TEST(FindVersionValue, RejectsBuffersThatCannotHoldARecord)
{
    EXPECT_FALSE(FindVersionValue({}, "\\"));
    const Bytes tooShort(4);
    EXPECT_FALSE(FindVersionValue(tooShort, "\\"));
}

TEST(FindVersionValue, AcceptsAPartialCopyOnlyAsFarAsItReaches)
{
    Bytes record = ReadVersionRecord(KVINTOR_FIXTURE_2_10_0_7);
    ASSERT_GT(record.size(), 92u);
    // Only the root's header and fixed part.
    record.resize(92);
    // The cut keeps the header and the whole fixed part. However, the root's length still claims
    // the full record, and a buffer shorter than that length is expected to give no fixed part.
    EXPECT_FALSE(ReadFixedVersionPart(record));
}

} // namespace
