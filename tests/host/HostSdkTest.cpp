/*
 * These tests check the SDK classes that the host gives to reader and writer modules: Read's error
 * list, Row buffers, ChannelSet bits, the Reader and Writer helpers, Reader::Description
 * registration and KnobList binding. StrideReader and StrideWriter have empty engine and execute
 * bodies, so the abstract bases can be built and only their helpers are tested. GradientIop fills
 * rows with values that tell their row and column. Each test builds a Read or Write op, attaches a
 * reader, writer or input to it, and compares what the helper computes with numbers worked out by
 * hand.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/KnobList.h"
#include "sdk/Iop.h"
#include "sdk/Read.h"
#include "sdk/Reader.h"
#include "sdk/Write.h"
#include "sdk/Writer.h"

namespace {

using namespace DD::Image;

// The text is stored as given: format sequences such as %s and %n are not expanded, so the list
// equals the literal strings.
TEST(HostSdkOp, CriticalKeepsItsTextAsData) {
    Read read("x.9qx");
    read.critical("100% of %s%n");
    read.critical(std::string("second"));
    EXPECT_EQ(read.errors(), (std::vector<std::string>{"100% of %s%n", "second"}));
}

// Four threads each report 250 times, so 4 × 250 = 1000 entries must remain. The lambdas capture
// read by reference, and every thread is joined before the list is counted.
TEST(HostSdkOp, ErrorReportsFromManyThreadsAreAllKept) {
    Read read("x.9qx");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) read.critical("No input frame!");
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(read.errors().size(), 1000u);
}

// Row(2, 5) covers x from 2 up to but not including 5. The writable pointer is indexed by host x,
// so red[2..4] hold 2, 3 and 4. Blue is never written and reads 0. A right edge left of the left
// edge throws.
TEST(HostSdkRow, BuffersAreIndexedByTheHostX) {
    Row row(2, 5);
    float* red = row.writable(Channel::Red);
    for (int x = 2; x < 5; ++x) red[x] = static_cast<float>(x);
    EXPECT_EQ(row[Channel::Red][4], 4.0f);
    EXPECT_EQ(row[Channel::Blue][2], 0.0f);
    EXPECT_THROW(Row(3, 2), std::invalid_argument);
}

// 15 is binary 1111, one bit each for red, green, blue and alpha, so black falls outside the set.
TEST(HostSdkChannelSet, RgbaIsFifteen) {
    EXPECT_EQ(ChannelSet::rgba().value(), 15u);
    EXPECT_TRUE(ChannelSet::rgba().contains(Channel::Alpha));
    EXPECT_FALSE(ChannelSet::rgba().contains(Channel::Black));
}

// The empty engine only makes Reader constructible; the tests call its helpers, never engine.
class StrideReader : public Reader {
public:
    using Reader::Reader;
    void engine(int, int, int, ChannelMask, Row&) override {}
};

// Starting at pixels + 1 with a stride of 4 reads pixels[1], pixels[5] and pixels[9], which are 1,
// 11 and 21. With a null Read, filename gives null.
TEST(HostSdkReader, FromFloatTakesEveryDeltaThValue) {
    StrideReader reader(nullptr);
    const float pixels[] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23};
    float to[3] = {};
    reader.from_float(Channel::Green, to, pixels + 1, nullptr, 3, 4);
    EXPECT_EQ(std::vector<float>(to, to + 3), (std::vector<float>{1, 11, 21}));
    EXPECT_EQ(reader.filename(), nullptr);
}

// A pixel aspect of 0.0 comes back as 1.0, and the file name comes from the attached Read.
TEST(HostSdkReader, SetInfoEstablishesTheFormat) {
    Read read("a.9qx");
    StrideReader reader(&read);
    reader.set_info(4, 3, 8, 0.0);
    EXPECT_EQ(reader.info().format().width(), 4);
    EXPECT_EQ(reader.info().format().height(), 3);
    EXPECT_EQ(reader.info().format().pixel_aspect(), 1.0);
    EXPECT_EQ(reader.info().bitDepth(), 8);
    EXPECT_STREQ(reader.filename(), "a.9qx");
}

// These are stubs: the constructor never makes a reader and the test accepts any bytes, since only
// registration is checked.
Reader* noReader(Read*, int, const unsigned char*, int) { return nullptr; }
bool acceptAll(int, const unsigned char*, int) { return true; }

// The first argument lists names, each ending in \0. find matches "XYZ" to "xyz" without regard to
// case. Once the scope closes, the destroyed description is no longer found.
TEST(HostSdkDescription, RegistersUntilDestroyedAndFindsTypesWithoutCase) {
    {
        const Reader::Description description("abc\0xyz\0", "abc", noReader, acceptAll, nullptr, nullptr);
        EXPECT_EQ(description.fileTypes(), (std::vector<std::string>{"abc", "xyz"}));
        EXPECT_EQ(Reader::Description::find("XYZ"), &description);
    }
    EXPECT_EQ(Reader::Description::find("xyz"), nullptr);
}

// Red is y * 100 + x, so row 2 over x 0..2 gives 200, 201 and 202.
class GradientIop : public Iop {
protected:
    void engine(int y, int x, int r, ChannelMask, Row& row) override {
        for (int i = x; i < r; ++i) row.writable(Channel::Red)[i] = static_cast<float>(y * 100 + i);
    }
};

class StrideWriter : public Writer {
public:
    using Writer::Writer;
    void execute() override {}
};

// With depth 3 the mask is 7 (red, green, blue), and channel(2) is blue. inputnget fills row 2, x
// 0..3, from input 0. to_float with a stride of 4 from pixels + 2 writes pixels[2], [6] and [10].
// A Write with no input throws runtime_error.
TEST(HostSdkWriter, InputngetFetchesTheInputAndToFloatStrides) {
    GradientIop input;
    Write write("out.kqx");
    write.setInput(0, &input);
    write.depth(3);
    StrideWriter writer(&write);
    EXPECT_EQ(writer.channel_mask(3).value(), 7u);
    // A fifth channel is black, which no set holds: the mask caps at red, green, blue and alpha.
    EXPECT_EQ(writer.channel_mask(5), ChannelSet::rgba());
    EXPECT_EQ(writer.channel(2), Channel::Blue);

    Row row(0, 3);
    write.inputnget(0, 2, 0, 3, writer.channel_mask(3), row);
    float pixels[12] = {};
    writer.to_float(0, pixels + 2, row[writer.channel(0)], nullptr, 3, 4);
    EXPECT_EQ(pixels[2], 200.0f);
    EXPECT_EQ(pixels[6], 201.0f);
    EXPECT_EQ(pixels[10], 202.0f);

    Write unconnected("out.kqx");
    EXPECT_THROW(unconnected.inputnget(0, 0, 0, 3, ChannelSet::rgba(), row), std::runtime_error);
}

// The knob list is called to add a knob, and items ends with a null. SetFlags is called before the
// static text is added and lands on the enumeration knob. setIntValue(1) writes through the bound
// pointer into index. The unnamed static text shows up only in texts().
TEST(HostSdkKnobs, EnumerationKnobIsBoundToItsStorage) {
    kqxhost::KnobList knobs;
    int index = 0;
    const char* const items[] = {"first", "second", nullptr};
    Knob* knob = knobs(KnobType::Enumeration, StoreType::Int, &index, "Output format", "Output format", items);
    SetFlags(knobs, KnobFlagPlainMenu);
    knobs(KnobType::StaticText, StoreType::None, nullptr, nullptr, nullptr, "Version = 1");
    ASSERT_EQ(knobs.find("Output format"), knob);
    EXPECT_EQ(knob->items(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(knob->flags(), KnobFlagPlainMenu);
    EXPECT_TRUE(knob->setIntValue(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(knobs.texts(), (std::vector<std::string>{"Version = 1"}));
}

}  // namespace
