#pragma once

#include <exception>
#include <string>

namespace kqxhost {

// Whether the whole text is a number that fits an int; if so, `value` holds it.
inline bool parseWholeNumber(const std::string& text, int& value) {
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

}  // namespace kqxhost
