#pragma once

#include <memory>
#include <string>

#include "framlith/frame/ImageFrame.h"

class IFileStreamFactory;

namespace Framlith {

// Writes one frame, already in its output codec's format, as one media file: file header, frame
// header, pixel bytes. The frame is destroyed before the call returns. Every failure leaves as a
// MediaFileAccessException carrying `path`, its message followed by the system's reason where one is
// known, and leaves a file already at `path` as it was, but for the targets FileReplacement writes in
// place.
void writeMediaFile(IFileStreamFactory& factory, const std::wstring& path, std::unique_ptr<Tolvane::IFrame> frame);

// Both headers hold the size in 16 bits: InternalException unless 1 <= rows, cols <= 65535.
void checkMediaFrameSize(int rows, int cols);

}  // namespace Framlith
