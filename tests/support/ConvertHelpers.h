#pragma once

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "framlith/frame/FrameFormat.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Presets.h"

namespace testsupport {

// Position of colour channel 'R', 'G', 'B' or 'A' in a full format's channel order (-1: none).
inline int channelPosition(const Tolvane::FrameFormat& format, char channel) {
    const std::size_t position = format.channelFormat.find(channel);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

inline bool sameBytes(const cv::Mat& a, const cv::Mat& b) {
    if (a.size() != b.size() || a.type() != b.type()) {
        return false;
    }
    for (int r = 0; r < a.rows; ++r) {
        if (std::memcmp(a.ptr(r), b.ptr(r), a.cols * a.elemSize()) != 0) {
            return false;
        }
    }
    return true;
}

// The table's conversion from the input's format to `destination`, applied to the input.
template <typename Table, typename Input>
auto convertWith(const Table& table, const Input& input, const Tolvane::FrameFormat& destination) {
    return table.at({destination, input.format()})(input, destination);
}

// Over every pair of presets, `Processor` finds a conversion for exactly the `listed`
// (destination, source) pairs, its table holds `size` rows, and every other pair is refused with
// `missPrefix` followed by "<source> to <destination>".
template <typename Processor>
void expectFindsExactly(const std::vector<Tolvane::FrameFormatPair>& listed, std::size_t size,
                        const std::string& missPrefix) {
    EXPECT_EQ(Processor::table().size(), size);
    const std::set<Tolvane::FrameFormatPair> expected(listed.begin(), listed.end());
    for (const auto& source : allPresets()) {
        for (const auto& destination : allPresets()) {
            const std::string pair = source.name + " to " + destination.name;
            const bool isListed = expected.count({destination.format, source.format}) > 0;
            EXPECT_EQ(Processor::table().count({destination.format, source.format}), isListed ? 1u : 0u) << pair;
            bool found = false;
            const std::string error =
                errorOf([&] { found = Processor::findConverter(source.format, destination.format) != nullptr; });
            if (isListed) {
                EXPECT_TRUE(found) << pair;
                EXPECT_EQ(error, "(no error)") << pair;
            } else {
                EXPECT_EQ(error, missPrefix + Tolvane::toString(source.format) + " to " +
                                     Tolvane::toString(destination.format));
            }
        }
    }
}

}  // namespace testsupport
