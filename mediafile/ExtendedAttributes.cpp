#include "framlith/mediafile/ExtendedAttributes.h"

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/types.h>
#include <sys/xattr.h>
#endif

namespace Framlith {

#ifdef __linux__

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// The bytes `read(buffer, size)` gives, asking first for their size (read(nullptr, 0)) and again
// when they grew in between. False with errno set when the system refuses.
template <typename Read>
bool readWhole(const Read& read, std::vector<char>& bytes) {
    constexpr int attempts = 4;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

bool unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

std::error_code copyExtendedAttributes(const std::filesystem::path& from, int to) {
    const char* source = from.c_str();
    std::vector<char> names;
    if (!readWhole([&](char* buffer, std::size_t size) { return ::listxattr(source, buffer, size); }, names))
        return unsupported(errno) ? std::error_code() : lastError();
    std::vector<char> value;
    std::vector<char> present;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        if (!readWhole([&](char* buffer, std::size_t size) { return ::getxattr(source, name, buffer, size); }, value)) {
            if (errno == ENODATA)
                continue;  // removed since it was listed
            return lastError();
        }
        if (readWhole([&](char* buffer, std::size_t size) { return ::fgetxattr(to, name, buffer, size); }, present) &&
            present == value)
            continue;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return lastError();
    }
    return {};
}

#else

std::error_code copyExtendedAttributes(const std::filesystem::path&, int) { return {}; }

#endif

}  // namespace Framlith
