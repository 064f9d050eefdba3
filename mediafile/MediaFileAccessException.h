#pragma once

#include <exception>
#include <string>

namespace Framlith {

// Error of media file access. The path is kept for the catcher and is not part of `what`.
class MediaFileAccessException : public std::exception {
public:
    MediaFileAccessException(const std::string& filePath, const std::string& message);
    // Narrows the path without ever throwing in place of the error being raised.
    MediaFileAccessException(const std::wstring& filePath, const std::string& message);

    const char* what() const noexcept override;

    std::string filePath;
    std::string message;
};

}  // namespace Framlith
