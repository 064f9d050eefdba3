#pragma once

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kqxhost {

// The errors of one host step: every distinct message, in the order first reported.
class ErrorList {
public:
    void add(const std::string& message) {
        if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) messages_.push_back(message);
    }
    void addAll(const std::vector<std::string>& messages) {
        for (const auto& message : messages) add(message);
    }
    std::vector<std::string> take() { return std::move(messages_); }
    bool empty() const { return messages_.empty(); }

private:
    std::vector<std::string> messages_;
};

// Runs one step of a plug-in; anything that escapes it is an error as the host sees it, never the
// end of the host. A standard exception's text follows `context`.
template <typename Step>
void guarded(ErrorList& errors, Step step, const std::string& context = std::string()) {
    try {
        step();
    } catch (const std::exception& error) {
        errors.add(context + error.what());
    } catch (...) {
        errors.add("Unknown exception from the plug-in");
    }
}

}  // namespace kqxhost
