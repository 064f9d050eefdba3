/*
 * Maps YCoCg DXT5 and RGB DXT1 destinations to their conversion functions from DxtConversions.h,
 * in a table built once on the first call. The four YCoCg sources are 8-bit three- and
 * four-channel layouts of one template. The DXT1 function is not templated on a layout, so RGBA_U8
 * is its only source.
 */
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"

#include "framlith/convert/encode/DxtConversions.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

constexpr auto convertRgbU8ToYCoCgDxt5 = &convertToYCoCgDxt5<RgbU8>;
constexpr auto convertBgrU8ToYCoCgDxt5 = &convertToYCoCgDxt5<BgrU8>;
constexpr auto convertRgbaU8ToYCoCgDxt5 = &convertToYCoCgDxt5<RgbaU8>;
constexpr auto convertBgraU8ToYCoCgDxt5 = &convertToYCoCgDxt5<BgraU8>;
constexpr auto convertRgbaU8ToRgbDxt1 = &convertToRgbDxt1;

}  // namespace

const FullToPackedTable& RGBtoYCoCgDXT5Table() {
    static const FullToPackedTable table{
        // destination                 source                   conversion function
        {{FrameFormat::YCoCg_DXT5(), FrameFormat::RGB_U8()},   convertRgbU8ToYCoCgDxt5},
        {{FrameFormat::YCoCg_DXT5(), FrameFormat::BGR_U8()},   convertBgrU8ToYCoCgDxt5},
        {{FrameFormat::YCoCg_DXT5(), FrameFormat::RGBA_U8()},  convertRgbaU8ToYCoCgDxt5},
        {{FrameFormat::YCoCg_DXT5(), FrameFormat::BGRA_U8()},  convertBgraU8ToYCoCgDxt5},
        {{FrameFormat::RGB_DXT1(),   FrameFormat::RGBA_U8()},  convertRgbaU8ToRgbDxt1},
    };
    return table;
}

}  // namespace Framlith
