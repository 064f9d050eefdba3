#include "framlith/mediafile/ExtendedAttributes.h"

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/xattr.h>

#include "framlith/mediafile/SystemCalls.h"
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

// The names of a list as the system gives it: each ended by a zero byte.
std::set<std::string> namesIn(const std::vector<char>& list) {
    std::set<std::string> names;
    for (std::size_t at = 0; at < list.size(); at += std::strlen(list.data() + at) + 1)
        names.insert(list.data() + at);
    return names;
}

// Sets on `to` each attribute of `from` named in `names` that it lacks or holds with another value.
std::error_code copyEach(int from, const std::set<std::string>& names, int to) {
    std::vector<char> value;
    std::vector<char> present;
    for (const std::string& name : names) {
        const auto readSource = [&](char* buffer, std::size_t size) {
            return ::fgetxattr(from, name.c_str(), buffer, size);
        };
        if (!readWhole(readSource, value)) {
            if (errno == ENODATA)
                continue;  // removed since it was listed
            return lastError();
        }
        const auto readPresent = [&](char* buffer, std::size_t size) {
            return ::fgetxattr(to, name.c_str(), buffer, size);
        };
        if (readWhole(readPresent, present) && present == value)
            continue;
        if (systemCalls().fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return lastError();
    }
    return {};
}

// Removes from `to` every attribute not named in `kept`.
std::error_code removeOthers(const std::set<std::string>& kept, int to) {
    std::vector<char> list;
    if (!readWhole([&](char* buffer, std::size_t size) { return ::flistxattr(to, buffer, size); }, list))
        return lastError();
    for (const std::string& name : namesIn(list))
        if (kept.count(name) == 0 && ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return lastError();
    return {};
}

}  // namespace

std::error_code matchExtendedAttributes(int from, int to) {
    std::vector<char> list;
    if (!readWhole([&](char* buffer, std::size_t size) { return ::flistxattr(from, buffer, size); }, list))
        return unsupported(errno) ? std::error_code() : lastError();
    const std::set<std::string> names = namesIn(list);
    // Removed first, so that `to` never needs more room for its attributes than `from` takes.
    if (std::error_code error = removeOthers(names, to))
        return error;
    return copyEach(from, names, to);
}

#else

std::error_code matchExtendedAttributes(int, int) { return {}; }

#endif

}  // namespace Framlith
