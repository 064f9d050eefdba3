// Feeds arbitrary bytes to the media file reader as the reader plug-in does: open, read the frame,
// convert it to float BGRA. Every refusal must be an exception, never a crash or a huge allocation.
// The file is read from memory, so nothing is left on disk.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "framlith/frame/ExactSizeMemoryPool.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MemoryFileStream.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framlith::installExactSizeMemoryPool();
    MemoryFileStreamFactory factory(std::string(reinterpret_cast<const char*>(data), size));
    Framlith::TolvaneMediaFileReader reader(&factory);
    try {
        reader.open(L"fuzzed.9qx");
        fuzzsupport::convertFrame(reader.readFrame(), Tolvane::FrameFormat::BGRA_F32());
    } catch (const std::exception&) {
        // Refused input: the plug-in reports the message to the host.
    }
    return 0;
}
