/*
 * Checks that images uploaded to OpenGL textures read back unchanged. For every format in the full
 * and packed texture tables, the first test builds a seeded random image, uploads a copy through
 * uploadCopy and compares the bytes that readBack returns with the source. The second test uploads
 * a non-continuous column range and inspects the zero padding at the end of each texel row. The
 * third shows that a format missing from both tables is refused with an error.
 */
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/opengl/OpenGlType.h"
#include "framlith/opengl/PixelBuffer.h"
#include "framlith/opengl/TextureFrame.h"
#include "framlith/opengl/UploadImageToTexture.h"
#include "tests/opengl/support/TextureImages.h"
#include "tests/support/ConvertHelpers.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Presets.h"

namespace {

using Tolvane::FrameFormat;

class UploadReadBack : public testsupport::GlImageTest {};

// Every format of both texture tables comes back byte for byte, at widths that leave the last texel
// of a row partly used.
TEST_F(UploadReadBack, EveryTextureFormatRoundTripsExactly) {
    const int fullWidths[] = {1, 2, 3, 5, 7, 10, 13};
    const int packedWidths[] = {2, 6, 10, 12, 26};
    // Advanced once per case, so each image differs while every run stays reproducible.
    std::uint64_t seed = 1;
    for (const auto* table : {&Tolvane::fullTextureOpenGlTypes(), &Tolvane::packedTextureOpenGlTypes()}) {
        // Chooses the list of widths and the expected concrete texture type.
        const bool full = table == &Tolvane::fullTextureOpenGlTypes();
        for (const auto& [format, type] : *table) {
            // Three block rows of the format, so the row count is always a whole number of blocks.
            const int rows = static_cast<int>(format.packing.blockRows()) * 3;
            for (int width : full ? std::vector<int>(std::begin(fullWidths), std::end(fullWidths))
                                  : std::vector<int>(std::begin(packedWidths), std::end(packedWidths))) {
                // Formats whose block spans four columns get twice the width; for example, width 5
                // gives 10 columns.
                const int cols = format.packing.blockColumns() == 4 ? width * 2 : width;
                SCOPED_TRACE(toString(format) + " " + std::to_string(rows) + "x" + std::to_string(cols));
                // FloatSpecials::All puts infinities and NaN into float images, so the exact byte
                // comparison covers them too.
                const auto image = testsupport::makeTestImage(format, rows, cols, seed++, testsupport::FloatSpecials::All);
                const auto texture = testsupport::uploadCopy(*image);
                EXPECT_EQ(texture->format(), format);
                EXPECT_EQ(texture->rows(), rows);
                EXPECT_EQ(texture->cols(), cols);
                // Only formats from the full table may come back as a FullTexture.
                EXPECT_EQ(dynamic_cast<Tolvane::FullTexture*>(texture.get()) != nullptr, full);
                EXPECT_TRUE(testsupport::sameBytes(testsupport::readBack(*texture), image->image()));
            }
        }
    }
}

// A frame over part of a wider matrix has gaps between its rows, which the upload leaves out; the
// unused bytes of a row's last texel are zeros.
TEST_F(UploadReadBack, RowsLyingApartUploadWithoutTheGapsAndPartTexelsAreZeroFilled) {
    // tailBytes is the expected row padding: three RGBA_U8 pixels make 12 bytes with none, while
    // three RGB_U8 pixels make 9 bytes padded by 3 to 12.
    const struct {
        FrameFormat format;
        std::size_t tailBytes;
    } cases[] = {{FrameFormat::RGBA_U8(), 0}, {FrameFormat::RGB_U8(), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.format));
        const auto wide = testsupport::makeTestImage(c.format, 3, 5, 11);
        // Columns 1 to 3 keep the five-column parent's row step, so there are gaps between rows.
        const cv::Mat part = wide->image().colRange(1, 4);
        ASSERT_FALSE(part.isContinuous());
        const auto frame = Framlith::uploadImageToTexture(std::make_unique<Tolvane::FullFrame>(c.format, part, false));
        auto& texture = dynamic_cast<Tolvane::ITextureFrame&>(*frame);
        EXPECT_TRUE(testsupport::sameBytes(testsupport::readBack(texture), part));

        Framlith::PixelBuffer buffer(texture);
        ASSERT_EQ(buffer.rowPadding(), static_cast<std::int64_t>(c.tailBytes));
        auto mapping = buffer.map();
        const cv::Mat& rows = mapping->mat();
        const std::vector<std::uint8_t> zeros(c.tailBytes, 0);
        for (int row = 0; row < rows.rows; ++row) {
            // Points just past the pixel bytes of each row, where the padding begins.
            const auto* tail = rows.ptr(row) + rows.cols * rows.elemSize();
            EXPECT_EQ(std::vector<std::uint8_t>(tail, tail + c.tailBytes), zeros) << row;
        }
        mapping->unmap();
    }
}

// RGB_U16 is in neither texture table, so the upload throws before anything reaches the GPU.
TEST_F(UploadReadBack, AFormatWithoutTextureFormatIsRefused) {
    const auto image = testsupport::makeTestImage(FrameFormat::RGB_U16(), 2, 2, 7);
    EXPECT_EQ(testsupport::errorOf([&] { testsupport::uploadCopy(*image); }),
              "OpenGL type not defined for frame format RGB_U16_RGB");
}

}  // namespace
