#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "framlith/flow/Processors.h"
#include "framlith/flow/RequirePixels.h"

namespace Framlith {

// The shape shared by the converter processors: check the input's class, find the conversion
// function for (output, input) format in the processor's table, call it, return its frame.
// Processor supplies the table and its texts as statics:
//   table(), wrongInputMessage, lookupMissPrefix, testsImageData.
template <typename Processor, typename Input, typename Result>
class TableDrivenProcessor : public IImageProcessor {
public:
    using Converter = std::function<Result(const Input&, const Tolvane::FrameFormat&)>;
    using Table = std::map<Tolvane::FrameFormatPair, Converter>;

    explicit TableDrivenProcessor(const Tolvane::FrameFormat& outputFormat) : outputFormat_(outputFormat) {}

    static Converter findConverter(const Tolvane::FrameFormat& inputFormat, const Tolvane::FrameFormat& outputFormat) {
        const Table& table = Processor::table();
        const auto row = table.find({outputFormat, inputFormat});
        if (row == table.end())
            throw std::runtime_error(Processor::lookupMissPrefix + toString(inputFormat) + " to " +
                                     toString(outputFormat));
        return row->second;
    }

    std::unique_ptr<IImageFrame> onNewImage(std::unique_ptr<IImageFrame> frame) override {
        auto* input = dynamic_cast<Input*>(frame.get());
        if (input == nullptr)
            throw std::runtime_error(Processor::wrongInputMessage);
        const Converter converter = findConverter(input->format(), outputFormat_);
        if (Processor::testsImageData)
            requirePixels(input->image());
        return std::make_unique<Result>(converter(*input, outputFormat_));
    }

private:
    Tolvane::FrameFormat outputFormat_;
};

}  // namespace Framlith
