#include "framlith/mediafile/WholeFileWriter.h"

#include <cerrno>
#include <memory>

#include "framlith/mediafile/FileReplacement.h"
#include "framlith/mediafile/IFileStream.h"
#include "framlith/mediafile/InternalException.h"
#include "framlith/mediafile/SystemReason.h"

namespace Framlith {

namespace {

// The standard streams report a failure only through their state; the system's reason is left in
// errno, which is cleared first so that a stream that leaves none gives none.
void writeChecked(IFileStream& stream, const char* bytes, std::uint64_t count) {
    errno = 0;
    stream.write(bytes, static_cast<std::int64_t>(count));
    if (stream.fail())
        throw InternalException(withReason("Failed to write file", errnoReason()));
}

}  // namespace

void writeWholeFile(IFileStreamFactory& factory, const std::filesystem::path& target,
                    const std::vector<ByteRun>& runs) {
    // Declared first so that the stream is closed before an unfinished temporary file is removed.
    FileReplacement replacement{target};
    errno = 0;
    std::unique_ptr<IFileStream> stream = replacement.openStream(factory);
    if (!stream)
        throw InternalException("Could not create filestream object");
    if (!stream->is_open())
        throw InternalException(withReason("Failed to open file", errnoReason()));
    for (const ByteRun& run : runs)
        writeChecked(*stream, run.bytes, run.count);
    // Buffered bytes reach the file only now; a full disk may first show here.
    errno = 0;
    stream->close();
    if (stream->fail())
        throw InternalException(withReason("Failed to close file", errnoReason()));
    replacement.commit();
}

}  // namespace Framlith
