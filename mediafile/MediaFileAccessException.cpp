/*
 * Builds the error that carries a failed media file access out to its catcher, with the path kept
 * apart from the message.
 */
#include "framlith/mediafile/MediaFileAccessException.h"

#include "framlith/mediafile/PathEncoding.h"

namespace Framlith {

MediaFileAccessException::MediaFileAccessException(const std::string& filePath, const std::string& message)
    : filePath(filePath), message(message) {}

// The wide path is stored in its displayPath form, so filePath is narrow either way.
MediaFileAccessException::MediaFileAccessException(const std::wstring& filePath, const std::string& message)
    : filePath(displayPath(filePath)), message(message) {}

const char* MediaFileAccessException::what() const noexcept { return message.c_str(); }

}  // namespace Framlith
