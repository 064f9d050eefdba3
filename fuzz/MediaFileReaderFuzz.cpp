// Feeds arbitrary bytes to the media file reader as the reader plug-in does: open, read the frame,
// convert it to float BGRA. Every refusal must be an exception, never a crash or a huge allocation.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>

#include "encoder/Encoder.h"
#include "flow/FrameSinkDestination.h"
#include "frame/InstallMemoryPool.h"
#include "mediafile/FileStreamFactory.h"
#include "mediafile/PathEncoding.h"
#include "mediafile/TolvaneMediaFileReader.h"

namespace {

// The reader takes a path, so each input goes through one file per fuzzing process.
const std::string& inputPath() {
    static const std::string path = "/tmp/framlith-fuzz-" + std::to_string(getpid()) + ".9qx";
    return path;
}

void convertToFloat(std::unique_ptr<Tolvane::IFrame> frame) {
    Framlith::Encoder encoder(frame->format(), Tolvane::FrameFormat::BGRA_F32());
    FrameSinkDestination sink;
    encoder.connect(&sink);
    encoder.start();
    encoder.encode(std::move(frame));
    encoder.stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framlith::installMemoryPool();
    {
        std::ofstream file(inputPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FileStreamFactory factory;
    Framlith::TolvaneMediaFileReader reader(&factory);
    try {
        reader.open(Framlith::widenPath(inputPath()));
        convertToFloat(reader.readFrame());
    } catch (const std::exception&) {
        // Refused input: the plug-in reports the message to the host.
    }
    return 0;
}
