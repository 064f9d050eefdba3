#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "framlith/convert/encode/DxtConversions.h"
#include "framlith/convert/encode/PackingTable.h"
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/convert/encode/ReferenceEncoders.h"
#include "tests/support/SharedPhotographs.h"

using namespace testsupport;
using Framlith::FullToPackedTable;
using F = Tolvane::FrameFormat;

namespace {

struct Row {
    F destination;
    F source;
    FullToPackedTable::mapped_type convert;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << toString(row.source) << " to " << toString(row.destination);
}

// Every row of the three encoder tables, read from the tables themselves.
std::vector<Row> allRows() {
    std::vector<Row> rows;
    for (const FullToPackedTable* table :
         {&Framlith::RGBtoYCbCr42xTable(), &Framlith::PackingTable(), &Framlith::RGBtoYCoCgDXT5Table()}) {
        for (const auto& [pair, convert] : *table) {
            rows.push_back({pair.first, pair.second, convert});
        }
    }
    return rows;
}

// Float samples where the kernels could part from the reference: NaN, infinities, signed zero,
// out of range, denormals, huge, and both neighbours of every kind of exact half code.
const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              -0.0f,
                              0.0f,
                              1.0f,
                              -1.0f,
                              2.0f,
                              1e30f,
                              -1e30f,
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(),
                              -std::numeric_limits<float>::denorm_min(),
                              1e-40f,
                              0.5f};

float specialFloat(cv::RNG& rng) {
    const int kind = rng.uniform(0, 3);
    if (kind == 0) {
        return specials[rng.uniform(0, static_cast<int>(std::size(specials)))];
    }
    if (kind == 1) {
        const double scales[] = {255.0, 1023.0, 4095.0};
        const double scale = scales[rng.uniform(0, 3)];
        const float half = static_cast<float>((rng.uniform(0, static_cast<int>(scale)) + 0.5) / scale);
        const int side = rng.uniform(-1, 2);
        return side == 0 ? half : std::nextafter(half, side < 0 ? -1.0f : 2.0f);
    }
    return rng.uniform(-0.25f, 1.25f);
}

// 8-bit blocks of the kinds the DXT compressors treat apart: noise, one colour, a narrow range
// around a base colour (every chroma scale and inset case), two colours.
void fillEightBitBlocks(cv::Mat& image, cv::RNG& rng) {
    rng.fill(image, cv::RNG::UNIFORM, 0, 256);
    const int channels = image.channels();
    for (int top = 0; top + 4 <= image.rows; top += 4) {
        for (int left = 0; left + 4 <= image.cols; left += 4) {
            const int kind = rng.uniform(0, 4);
            const int range = 1 << rng.uniform(0, 8);
            cv::Vec4b base;
            cv::Vec4b other;
            for (int c = 0; c < 4; ++c) {
                base[c] = static_cast<std::uint8_t>(rng.uniform(0, 256));
                other[c] = static_cast<std::uint8_t>(rng.uniform(0, 256));
            }
            for (int i = 0; i < 16 && kind > 0; ++i) {
                std::uint8_t* pixel = image.ptr(top + i / 4) + (left + i % 4) * channels;
                for (int c = 0; c < channels; ++c) {
                    const int noisy = base[c] + rng.uniform(0, range);
                    pixel[c] = kind == 1 ? base[c]
                               : kind == 2 ? cv::saturate_cast<std::uint8_t>(noisy)
                                           : (rng.uniform(0, 2) ? base[c] : other[c]);
                }
            }
        }
    }
}

FullFrame randomFrame(const F& format, int rows, int columns, cv::RNG& rng) {
    FullFrame frame(format, rows, columns);
    cv::Mat& image = frame.image();
    switch (image.depth()) {
    case CV_8U: fillEightBitBlocks(image, rng); break;
    case CV_16U: rng.fill(image, cv::RNG::UNIFORM, 0, 65536); break;
    default:
        for (int r = 0; r < image.rows; ++r) {
            float* line = image.ptr<float>(r);
            for (int i = 0; i < image.cols * image.channels(); ++i) {
                line[i] = specialFloat(rng);
            }
        }
    }
    return frame;
}

// Every code of an integer sample type in every channel: pixel p carries code p mod `codes` in
// channel (p / codes) mod channels, its other channels random.
FullFrame everyCodeFrame(const F& format, cv::RNG& rng) {
    FullFrame probe(format, 1, 1);
    const int codes = probe.image().depth() == CV_8U ? 256 : 65536;
    const int channels = probe.image().channels();
    const int side = codes == 256 ? 32 : 512;
    FullFrame frame = randomFrame(format, side, side, rng);
    cv::Mat& image = frame.image();
    for (int p = 0; p < codes * channels; ++p) {
        const int index = (p % side) * channels + (p / codes) % channels;
        if (codes == 256) {
            image.ptr<std::uint8_t>(p / side)[index] = static_cast<std::uint8_t>(p % codes);
        } else {
            image.ptr<std::uint16_t>(p / side)[index] = static_cast<std::uint16_t>(p % codes);
        }
    }
    return frame;
}

// Every exact half code of the 8-, 10- and 12-bit scales (k + 0.5 for k from -1 to full scale)
// with its three float neighbours on each side, and the special floats; cycled through every
// sample so that each value lands on every channel of both pixels of a two-pixel block.
FullFrame halfCodeFrame(const F& format) {
    std::vector<float> values(std::begin(specials), std::end(specials));
    for (const double scale : {255.0, 1023.0, 4095.0}) {
        for (int k = -1; k <= static_cast<int>(scale); ++k) {
            float below = static_cast<float>((k + 0.5) / scale);
            float above = below;
            values.push_back(below);
            for (int step = 0; step < 3; ++step) {
                below = std::nextafter(below, -2.0f);
                above = std::nextafter(above, 2.0f);
                values.push_back(below);
                values.push_back(above);
            }
        }
    }
    while (std::gcd(values.size(), std::size_t{24}) != 1) {
        values.push_back(0.5f);
    }
    const int rows = 16;
    FullFrame probe(format, 1, 1);
    const std::size_t pixels = values.size() * 24 / probe.image().channels();
    const int columns = static_cast<int>((pixels + rows - 1) / rows + 3) / 4 * 4;
    FullFrame frame(format, rows, columns);
    cv::Mat& image = frame.image();
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        float* line = image.ptr<float>(r);
        for (int i = 0; i < columns * image.channels(); ++i) {
            line[i] = values[next++ % values.size()];
        }
    }
    return frame;
}

// The first block whose bytes differ, or "" when all agree.
std::string firstDifference(const PackedFrame& fast, const PackedFrame& reference) {
    const cv::Mat& a = fast.image();
    const cv::Mat& b = reference.image();
    if (a.size() != b.size() || a.type() != b.type()) {
        return "different block matrices";
    }
    for (int r = 0; r < a.rows; ++r) {
        for (int c = 0; c < a.cols; ++c) {
            if (std::memcmp(a.ptr(r) + c * a.elemSize(), b.ptr(r) + c * b.elemSize(), a.elemSize()) != 0) {
                return "block row " + std::to_string(r) + ", column " + std::to_string(c);
            }
        }
    }
    return "";
}

class EncodersMatchReference : public testing::TestWithParam<Row> {
protected:
    void TearDown() override { cv::setNumThreads(threads_); }

    void expectSame(const FullFrame& input, const std::string& what) const {
        const Row& row = GetParam();
        const auto reference = reference::encoderFor(row.destination, row.source);
        ASSERT_NE(reference, nullptr) << "no reference encoder";
        const PackedFrame expected = reference(input, row.destination);
        EXPECT_EQ(firstDifference(row.convert(input, row.destination), expected), "")
            << what << " " << input.rows() << " x " << input.cols() << ", " << cv::getNumThreads() << " threads";
    }

    const int threads_ = cv::getNumThreads();
};

// Widths 1 to 33 pixels rounded up to whole blocks, odd numbers of block rows, and one frame
// large enough to be cut into several stripes; on one thread and on eight.
TEST_P(EncodersMatchReference, OnRandomFramesOfManySizes) {
    const Row& row = GetParam();
    const int blockRows = static_cast<int>(row.destination.packing.blockRows());
    const int blockColumns = static_cast<int>(row.destination.packing.blockColumns());
    cv::RNG rng(0x5eed);
    for (const int threads : {1, 8}) {
        cv::setNumThreads(threads);
        for (int width = 1; width <= 33; ++width) {
            const int columns = (width + blockColumns - 1) / blockColumns * blockColumns;
            const int rows = blockRows * (1 + 2 * (width % 3));
            expectSame(randomFrame(row.source, rows, columns, rng), "random");
        }
        expectSame(randomFrame(row.source, 29 * blockRows, 37 * blockColumns, rng), "random");
    }
}

// Frames whose last pixel ends their heap allocation, as a frame over a caller's buffer may: the
// wide kernels' reads must stay inside the image (the sanitizer build reports any read past it).
TEST_P(EncodersMatchReference, ReadNothingPastTheLastPixel) {
    const Row& row = GetParam();
    const int blockRows = static_cast<int>(row.destination.packing.blockRows());
    const int blockColumns = static_cast<int>(row.destination.packing.blockColumns());
    cv::RNG rng(0xed9e);
    for (int blocks = 1; blocks <= 9; ++blocks) {
        const FullFrame random = randomFrame(row.source, blockRows, blocks * blockColumns, rng);
        const cv::Mat& image = random.image();
        std::vector<std::uint8_t> exact(image.total() * image.elemSize());
        cv::Mat tight(image.rows, image.cols, image.type(), exact.data());
        image.copyTo(tight);
        expectSame(FullFrame(row.source, tight, false), "exact buffer");
    }
}

TEST_P(EncodersMatchReference, OnEveryCodeOfEveryChannel) {
    const Row& row = GetParam();
    const bool floats = FullFrame(row.source, 1, 1).image().depth() == CV_32F;
    cv::RNG rng(0xc0de);
    for (const int threads : {1, 8}) {
        cv::setNumThreads(threads);
        expectSame(floats ? halfCodeFrame(row.source) : everyCodeFrame(row.source, rng), "every code");
    }
}

// The rows with an 8-bit source, the only ones a photograph can be given to.
class EightBitEncodersMatchReference : public EncodersMatchReference {};

// The shared photographs, cut to whole blocks, as the row's 8-bit source: their BGR bytes as they
// are (3 channels) or with an opaque fourth channel. Real pictures bring the smooth areas, edges
// and narrow ranges that the compressors' scale and inset steps branch on.
TEST_P(EightBitEncodersMatchReference, OnRealPhotographs) {
    const Row& row = GetParam();
    const std::string folder = sharedPhotographFolder();
    STOP_WITHOUT_SHARED_PHOTOGRAPHS(folder);
    const int blockRows = static_cast<int>(row.destination.packing.blockRows());
    const int blockColumns = static_cast<int>(row.destination.packing.blockColumns());
    for (const char* name : {"fruits.jpg", "baboon.jpg", "rubberwhale1.png", "chicky_512.png"}) {
        const cv::Mat photo = cv::imread(folder + "/" + name, cv::IMREAD_COLOR);
        ASSERT_FALSE(photo.empty()) << name;
        FullFrame frame(row.source, photo.rows / blockRows * blockRows, photo.cols / blockColumns * blockColumns);
        const cv::Mat cut = photo(cv::Rect(0, 0, frame.image().cols, frame.image().rows));
        if (frame.image().channels() == 4) {
            cv::cvtColor(cut, frame.image(), cv::COLOR_BGR2BGRA);
        } else {
            cut.copyTo(frame.image());
        }
        for (const int threads : {1, 8}) {
            cv::setNumThreads(threads);
            expectSame(frame, name);
        }
    }
}

std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string name = toString(info.param.source) + "_to_" + toString(info.param.destination);
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name + "_" + std::to_string(info.index);
}

std::vector<Row> eightBitRows() {
    std::vector<Row> rows;
    for (const Row& row : allRows()) {
        if (FullFrame(row.source, 1, 1).image().depth() == CV_8U) {
            rows.push_back(row);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryTableRow, EncodersMatchReference, testing::ValuesIn(allRows()), rowName);
INSTANTIATE_TEST_SUITE_P(EightBitTableRows, EightBitEncodersMatchReference, testing::ValuesIn(eightBitRows()),
                         rowName);

// The step-by-step DXT compressors, which builds without the vector kernels use. Their sources are
// 8-bit, so they are compared on the photographs too.
template <typename Layout>
Row portableYCoCgDxt5Row(const F& source) {
    using Encoder = Framlith::PortableYCoCgDxt5Encoder<Layout>;
    using Block = cv::Vec<std::uint8_t, 16>;
    return {F::YCoCg_DXT5(), source, &Framlith::encodeBlocks<typename Layout::Pixel, Block, Encoder>};
}

std::vector<Row> portableDxtRows() {
    return {portableYCoCgDxt5Row<Framlith::RgbU8>(F::RGB_U8()),
            portableYCoCgDxt5Row<Framlith::BgrU8>(F::BGR_U8()),
            portableYCoCgDxt5Row<Framlith::RgbaU8>(F::RGBA_U8()),
            portableYCoCgDxt5Row<Framlith::BgraU8>(F::BGRA_U8()),
            Row{F::RGB_DXT1(), F::RGBA_U8(),
                &Framlith::encodeBlocks<cv::Vec4b, cv::Vec<std::uint8_t, 8>, Framlith::PortableDxt1Encoder>}};
}

INSTANTIATE_TEST_SUITE_P(PortableDxt, EncodersMatchReference, testing::ValuesIn(portableDxtRows()), rowName);
INSTANTIATE_TEST_SUITE_P(PortableDxt, EightBitEncodersMatchReference, testing::ValuesIn(portableDxtRows()), rowName);

}  // namespace
