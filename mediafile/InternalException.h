#pragma once

#include <exception>
#include <string>

namespace Framlith {

// Failure inside the media file writer; leaves it as a MediaFileAccessException carrying the path.
class InternalException : public std::exception {
public:
    explicit InternalException(const std::string& message) : message(message) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
};

}  // namespace Framlith
