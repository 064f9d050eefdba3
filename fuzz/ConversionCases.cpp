/*
 * Builds once, on first call, the conversion cases the converter fuzzer chooses from. These are
 * one case per row of three decoding tables, each wrapping that row's converter, then one per
 * packed or full source format the Encoder can take to the hub. A fuzz input picks a case by
 * index, so what an index means follows the contents and order of these tables.
 */
#include "fuzz/ConversionCases.h"

#include <exception>
#include <set>
#include <utility>

#include "framlith/convert/decode/UnpackingTable.h"
#include "framlith/convert/decode/YCbCr42xToRGBTable.h"
#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"
#include "framlith/encoder/ConversionRegistry.h"
#include "framlith/encoder/Encoder.h"
#include "fuzz/FuzzSupport.h"

namespace fuzzsupport {

namespace {

using Tolvane::FrameFormat;
using Tolvane::IFrame;
using Tolvane::IImageFrame;

void addTableRows(std::vector<ConversionCase>& cases, const Framlith::PackedToFullTable& table) {
    // The table key holds the output format first and the source second.
    for (const auto& [formats, converter] : table) {
        const FrameFormat output = formats.first;
        Conversion convert = [converter = converter, output](std::unique_ptr<IImageFrame> frame) {
            // A frame that is not a PackedFrame makes this reference cast throw std::bad_cast,
            // which reaches the caller as an exception.
            auto& packed = dynamic_cast<Tolvane::PackedFrame&>(*frame);
            return std::unique_ptr<IFrame>(std::make_unique<Tolvane::FullFrame>(converter(packed, output)));
        };
        cases.push_back({formats.second, output, std::move(convert)});
    }
}

void addHubSources(std::vector<ConversionCase>& cases) {
    const FrameFormat hub = Framlith::Encoder::hubFormat();
    std::set<FrameFormat, Tolvane::FrameFormatLess> sources;
    // The set drops sources that appear in several path rows and orders them by FrameFormatLess,
    // so a case index names the same source on every run.
    for (const auto& entry : Framlith::ConversionPathTable()) sources.insert(entry.first.second);
    for (const FrameFormat& source : sources) {
        if (source == hub || (!Tolvane::isPackedFrameFormat(source) && !Tolvane::isFullFrameFormat(source))) continue;
        try {
            // A throw here means the Encoder has no path from this source to the hub, so the
            // source gets no case.
            Framlith::Encoder::choosePath(source, hub);
        } catch (const std::exception&) {
            continue;
        }
        cases.push_back({source, hub, [hub](std::unique_ptr<IImageFrame> frame) {
                             return fuzzsupport::convertFrame(std::move(frame), hub);
                         }});
    }
}

}  // namespace

const std::vector<ConversionCase>& conversionCases() {
    static const std::vector<ConversionCase> all = [] {
        std::vector<ConversionCase> built;
        addTableRows(built, Framlith::UnpackingTable());
        addTableRows(built, Framlith::YCbCr42xToRGBTable());
        addTableRows(built, Framlith::YCoCgDXT5toRGBTable());
        addHubSources(built);
        return built;
    }();
    return all;
}

}  // namespace fuzzsupport
