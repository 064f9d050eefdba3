/*
 * Tests of the writer's header records. Their setters chain, and serialise writes each field
 * little-endian in file order. The media header is 20 bytes, with 20 zero bytes appended when the
 * version is above 1. The frame header is 8 bytes and starts with its second word set to 1.
 * Setters keep only as many low bits as their field holds.
 */
#include "framlith/mediafile/WriterMediaFileHeader.h"
#include "framlith/mediafile/WriterMediaFrameHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Framlith::WriterRecords;

namespace {

// Copies the stream's whole buffer so it can be compared with an expected byte vector.
std::vector<unsigned char> bytesOf(const std::stringstream& stream) {
    const std::string text = stream.str();
    return {text.begin(), text.end()};
}

using Bytes = std::vector<unsigned char>;

// Sets the header fields to the same values as the reader test's golden file, with the given code
// and sizes.
MediaFileHeader writerHeader(std::uint32_t code, std::uint32_t width, std::uint32_t height) {
    MediaFileHeader header;
    header.clear().setMagic(writerMagic).setHeaderByte4(1).setHeaderByte5(1).setHeaderVersion(1).setHeaderByte7(0);
    header.setMediaHeaderFormat(code).setWidth(width).setHeight(height);
    return header;
}

TEST(WriterMediaFileHeader, SerialisesTwentyLittleEndianBytesInFileOrder) {
    const Bytes expected{'9', 'q', 'x', ' ', 1, 1, 1, 0,         // magic, the four bytes
                         0x0C, 0x10, 0x01, 0x00,                 // code 0x1100C
                         0x34, 0x12, 0, 0, 0xCD, 0xAB, 0, 0};    // width, zero word, height, zero word
    // 0x1100C is written 0C 10 01 00 and 0x1234 is written 34 12, least significant byte first.
    EXPECT_EQ(bytesOf(writerHeader(0x1100C, 0x1234, 0xABCD).serialise()), expected);
}

TEST(WriterMediaFileHeader, VersionAboveOneAppendsTwentyZeroBytes) {
    MediaFileHeader header = writerHeader(0x204, 4, 2);
    header.setHeaderVersion(2);
    const Bytes bytes = bytesOf(header.serialise());
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes[6], 2);
    EXPECT_EQ(Bytes(bytes.begin() + 20, bytes.end()), Bytes(20, 0));
}

TEST(WriterMediaFileHeader, SettersTruncateToTheFieldWidth) {
    MediaFileHeader header;
    // 0x1FF keeps its low byte 0xFF. 0x12345 keeps its low 16 bits 0x2345, and 0x10000 keeps 0.
    header.setHeaderByte4(0x1FF).setWidth(0x12345).setHeight(0x10000);
    EXPECT_EQ(header.headerByte4(), 0xFF);
    EXPECT_EQ(header.width(), 0x2345);
    EXPECT_EQ(header.height(), 0);
}

TEST(WriterMediaFileHeader, ClearZeroesEveryField) {
    MediaFileHeader header = writerHeader(0x83F0, 7, 9);
    EXPECT_EQ(bytesOf(header.clear().serialise()), Bytes(20, 0));
}

TEST(WriterMediaFrameHeader, StartsWithWordOneSetAndSerialisesEightBytes) {
    // 0x0506 is written 06 05. The 1 in the third byte is the default second word.
    EXPECT_EQ(bytesOf(MediaFrameHeader().serialise()), (Bytes{0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(MediaFrameHeader().setWidth(0x0506).setHeight(0x0102).serialise()),
              (Bytes{0x06, 0x05, 1, 0, 0x02, 0x01, 0, 0}));
}

}  // namespace
