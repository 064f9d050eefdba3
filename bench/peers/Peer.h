#pragma once

#include <functional>
#include <string>

#include <opencv2/core.hpp>

namespace framlithbench {

struct PeerSize {
    int width;
    int height;
    int threads;  // 1, or every thread the peer may use
};

// One frame's conversion by a peer; its buffers are made and filled when the run is made.
using PeerRun = std::function<void()>;
using PeerFactory = PeerRun (*)(const PeerSize&);

// libswscale, full-range BT.601 on both sides, nearest-neighbour chroma; float RGB is planar.
PeerRun swscaleFloatToYuv422p10(const PeerSize& size);
PeerRun swscaleFloatToYuyv(const PeerSize& size);
PeerRun swscaleFloatRgbToYuv422p10(const PeerSize& size);  // three channels, no alpha
PeerRun swscaleFloatRgbToYuyv(const PeerSize& size);
PeerRun swscaleYuv422p10ToFloat(const PeerSize& size);
PeerRun swscaleYuyvToFloat(const PeerSize& size);
// "9QX-420" holds 8-bit codes: its peer is 8-bit 4:2:0.
PeerRun swscaleFloatToYuv420p(const PeerSize& size);
PeerRun swscaleFloatRgbToYuv420p(const PeerSize& size);
PeerRun swscaleYuv420pToFloat(const PeerSize& size);

// The straightforward loops anyone would write for 10-bit DPX words and float BGRA.
PeerRun dpxUnpackLoop(const PeerSize& size);
PeerRun dpxPackLoop(const PeerSize& size);

// stb_dxt block compressors over 8-bit RGBA: DXT1, and YCoCg in DXT5 (luma in the alpha block).
PeerRun stbDxt1(const PeerSize& size);
PeerRun stbYCoCgDxt5(const PeerSize& size);

// Runs `rows` over row stripes on OpenCV's threads, as the peers a user would thread do.
template <typename RowRange>
void forRowStripes(int rows, const RowRange& rowRange) {
    cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range& range) { rowRange(range.start, range.end); });
}

}  // namespace framlithbench
