/*
 * Builds a converter for each source depth and bit-depth table row and caches it for reuse. Float
 * sources go to FloatToCodes. Integer sources get a table of every code's result, and a single
 * float multiplication replaces that table only when it matches the table on every code.
 * sampleConverterFor guards the cache with a mutex.
 */
#include "framlith/flow/SampleConverter.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "framlith/flow/CodeTypes.h"

namespace Framlith {

namespace {

// The multiplication counts only when it reproduces every code's entry bit for bit.
bool givesTable(const ScaledCodes& scaled, int sourceDepth, const cv::Mat& table) {
    // That is 256 codes for an 8-bit source and 65536 for a 16-bit one, so every possible input is
    // checked once.
    const cv::Mat codes = everyCode(sourceDepth);
    cv::Mat scaledCodes(1, codes.cols, table.type());
    scaled.convertRow(codes.ptr(), scaledCodes.ptr(), codes.cols);
    // A byte comparison, so the multiplication must agree exactly on each code, rounding included.
    return std::memcmp(scaledCodes.ptr(), table.ptr(), codes.cols * table.elemSize()) == 0;
}

}  // namespace

SampleConverter::SampleConverter(int sourceDepth, const BitDepthConversion& conversion, double fullScale) {
    if (sourceDepth == CV_32F) {
        floats_.emplace(conversion, fullScale);
        return;
    }
    // The table is built even when the multiplication is later chosen, because givesTable compares
    // against it.
    table_.emplace(sourceDepth, conversion, fullScale);
    const ScaledCodes scaled(sourceDepth, conversion.depth, static_cast<float>(conversion.scale),
                             codeLimit(conversion.depth, fullScale));
    if (givesTable(scaled, sourceDepth, table_->values())) {
        scaled_ = scaled;
    }
}

void SampleConverter::convertRow(const void* input, void* output, int count) const {
    // Exactly one path applies: floats_ only for CV_32F sources, otherwise scaled_ when it passed
    // the check, otherwise the table.
    if (floats_) {
        floats_->convertRow(static_cast<const float*>(input), output, count);
    } else if (scaled_) {
        scaled_->convertRow(input, output, count);
    } else {
        table_->convertRow(input, output, count);
    }
}

const SampleConverter& sampleConverterFor(int sourceDepth, const BitDepthKey& key) {
    const auto row = BitDepthTable().find(key);
    if (row == BitDepthTable().end())
        throw std::runtime_error("Bit depth conversion is not supported from " + toString(key.first) + " to " +
                                 toString(key.second));
    static std::mutex mutex;
    static std::map<std::tuple<int, BitDepthKey>, std::unique_ptr<const SampleConverter>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    // operator[] inserts an empty pointer on first use, which the next line fills. If the
    // constructor throws, that entry stays empty, so a later call tries to build the converter
    // again.
    auto& converter = made[{sourceDepth, key}];
    if (!converter)
        converter = std::make_unique<const SampleConverter>(sourceDepth, row->second,
                                                             Tolvane::fullScaleValue(key.second));
    // The reference stays valid after the lock is released, because entries are never erased and
    // the converter lives behind its own pointer.
    return *converter;
}

}  // namespace Framlith
