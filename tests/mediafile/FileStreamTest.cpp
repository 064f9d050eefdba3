/*
 * Checks that FileStream sets fail, good, eof and is_open the way the standard stream bits would,
 * using small files written into a temporary directory. Each StateCase row holds an action and the
 * four flags expected afterwards. The parameterised test runs that action on a fresh stream and
 * compares the flags. Separate tests cover the byte count of a short read, that a second open on
 * an open stream leaves the first file in use, that write mode truncates and seeking moves the
 * read position, that all three path forms of open work, that a wide name with no byte form fails
 * quietly, and that the factory hands out distinct unopened streams.
 */
#include "framlith/mediafile/FileStream.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/PathEncoding.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::TempDir;

constexpr auto readMode = std::ios_base::in | std::ios_base::binary;
constexpr auto writeMode = std::ios_base::out | std::ios_base::binary;

// One table row. act runs on a new stream inside a new temporary directory, and the four bools are
// the flag values expected afterwards. PrintTo makes gtest name the row instead of dumping its
// bytes.
struct StateCase {
    const char* name;
    std::function<void(IFileStream&, const TempDir&)> act;
    bool fail;
    bool good;
    bool eof;
    bool isOpen;
    friend void PrintTo(const StateCase& row, std::ostream* os) { *os << row.name; }
};

// Writes "abc" to three.bin and returns its path, so a read of up to 3 bytes is satisfied and a
// read of 4 comes up one byte short.
std::string threeByteFile(const TempDir& dir) { return dir.write("three.bin", {'a', 'b', 'c'}); }

// The buffer only gives read somewhere to put the bytes; its contents are thrown away, because
// only the stream's state afterwards is checked.
void readInto(IFileStream& stream, std::int64_t count) {
    std::vector<char> buffer(static_cast<std::size_t>(count));
    stream.read(buffer.data(), count);
}

const StateCase stateCases[] = {
    {"CloseWithoutFile", [](IFileStream& s, const TempDir&) { s.close(); }, true, false, false, false},
    {"OpenMissingFile", [](IFileStream& s, const TempDir& d) { s.open(d.file("missing"), readMode); },
     true, false, false, false},
    {"OpenAfterFailedOpenIsGood",
     [](IFileStream& s, const TempDir& d) {
         s.open(d.file("missing"), readMode);
         // The expected flags (fail false, good true) show that a successful open clears the
         // failbit left by the earlier failed open.
         s.open(threeByteFile(d), readMode);
     },
     false, true, false, true},
    {"OpenWhileOpenKeepsFile",
     [](IFileStream& s, const TempDir& d) {
         s.open(threeByteFile(d), readMode);
         // Opening again while a file is open sets fail but keeps is_open true, so the first file
         // stays attached.
         s.open(d.write("other.bin", {'x'}), readMode);
     },
     true, false, false, true},
    {"ShortReadSetsEofAndFail",
     [](IFileStream& s, const TempDir& d) {
         s.open(threeByteFile(d), readMode);
         // Asking for 4 of the 3 bytes sets both eof and fail, which clears good.
         readInto(s, 4);
     },
     true, false, true, true},
    {"ReadingExactlyWhatIsLeftKeepsEofClear",
     [](IFileStream& s, const TempDir& d) {
         s.open(threeByteFile(d), readMode);
         // Taking exactly the 3 remaining bytes never asks for a fourth, so eof stays clear.
         readInto(s, 3);
     },
     false, true, false, true},
    {"ClearAfterShortRead",
     [](IFileStream& s, const TempDir& d) {
         s.open(threeByteFile(d), readMode);
         readInto(s, 4);
         // clear resets both eof and fail after the short read, and the file stays open.
         s.clear();
     },
     false, true, false, true},
    {"CloseOpenFile",
     [](IFileStream& s, const TempDir& d) {
         s.open(threeByteFile(d), readMode);
         // Closing an open file succeeds: good stays true and is_open becomes false.
         s.close();
     },
     false, true, false, false},
    // The mode is used as given: reading alone never creates a file.
    {"ReadModeDoesNotCreate", [](IFileStream& s, const TempDir& d) { s.open(d.file("new.bin"), std::ios_base::in); },
     true, false, false, false},
};

class FileStreamState : public testing::TestWithParam<StateCase> {};

TEST_P(FileStreamState, MatchesTheStandardStreamBits) {
    TempDir dir;
    FileStream stream;
    GetParam().act(stream, dir);
    EXPECT_EQ(stream.fail(), GetParam().fail);
    EXPECT_EQ(stream.good(), GetParam().good);
    EXPECT_EQ(stream.eof(), GetParam().eof);
    EXPECT_EQ(stream.is_open(), GetParam().isOpen);
}

// The test names come from the rows' name fields, so each name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Table, FileStreamState, testing::ValuesIn(stateCases),
                         [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(FileStream, ShortReadCountsTheBytesTaken) {
    TempDir dir;
    FileStream stream;
    stream.open(threeByteFile(dir), readMode);
    char buffer[4] = {};
    stream.read(buffer, 4);
    // 4 bytes were asked for but only 3 existed, so gcount is 3 and buffer[3] keeps its zero.
    EXPECT_EQ(stream.gcount(), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST(FileStream, OpenWhileOpenKeepsReadingTheFirstFile) {
    TempDir dir;
    FileStream stream;
    stream.open(threeByteFile(dir), readMode);
    stream.open(dir.write("other.bin", {'x', 'y', 'z'}), readMode);
    // The refused second open left the failbit set; clear drops it so the read can go ahead, and
    // the read still gets the first file's "abc".
    stream.clear();
    char buffer[3] = {};
    stream.read(buffer, 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST(FileStream, WriteModeTruncatesAndSeekMovesTheReadPosition) {
    TempDir dir;
    const std::string path = threeByteFile(dir);
    {
        FileStream out;
        out.open(path, writeMode);
        // Write mode truncates the 3-byte file, so after this block ends and out is destroyed the
        // file holds exactly these 10 bytes.
        out.write("0123456789", 10);
    }
    FileStream in;
    in.open(path, readMode);
    // On a 10-byte file, -4 from the end lands at position 6, so the next 4 bytes read are "6789".
    in.seekg(-4, std::ios_base::end);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 6);
    char buffer[4] = {};
    in.read(buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    // The previous read took exactly the last 4 bytes without setting eof, so this absolute seek
    // to 2 takes effect and the next byte is '2'.
    in.seekg(std::streampos(2));
    in.read(buffer, 1);
    EXPECT_EQ(buffer[0], '2');
}

TEST(FileStream, AllThreeOpenFormsReachTheSameFile) {
    TempDir dir;
    // Not UTF-8: any byte string is a legal file name and must survive the wide form.
    const std::string name = dir.write(std::string("latin1-\xE9\xFF.bin"), {'q'});
    // One opener for each overload: std::string, const char*, and the wide path made by widenPath.
    // Each must reach the same file and read its single 'q'.
    const std::vector<std::function<void(FileStream&)>> opens{
        [&](FileStream& s) { s.open(name, readMode); },
        [&](FileStream& s) { s.open(name.c_str(), readMode); },
        [&](FileStream& s) { s.open(Framlith::widenPath(name), readMode); },
    };
    for (const auto& open : opens) {
        FileStream stream;
        open(stream);
        // ASSERT stops the test at the first open form that leaves the stream not good.
        ASSERT_TRUE(stream.good());
        char c = 0;
        stream.read(&c, 1);
        EXPECT_EQ(c, 'q');
    }
}

TEST(FileStream, WideNameWithoutByteFormFailsWithoutThrowing) {
    FileStream stream;
    // This wide name cannot be turned into a byte path; open must report that through fail and
    // is_open rather than by throwing.
    stream.open(std::wstring(L"bad-\xD800.bin"), readMode);
    EXPECT_TRUE(stream.fail());
    EXPECT_FALSE(stream.is_open());
}

TEST(FileStreamFactory, CreatesUnopenedStreams) {
    FileStreamFactory factory;
    auto first = factory.create();
    auto second = factory.create();
    ASSERT_TRUE(first && second);
    // Two create calls must give two separate objects, each starting closed but good.
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(first->is_open());
    EXPECT_TRUE(first->good());
}

}  // namespace
