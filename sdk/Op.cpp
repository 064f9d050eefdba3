/*
 * Keeps an operation's error texts and progress fractions under one mutex, so several threads can
 * report at once, plus a growable list of inputs.
 */
#include "sdk/Op.h"

namespace DD {
namespace Image {

Op::Op() = default;

Op::~Op() = default;

// A null text is recorded as an empty error.
void Op::critical(const char* text) { critical(std::string(text ? text : "")); }

void Op::critical(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    errors_.push_back(text);
}

std::vector<std::string> Op::errors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so callers read it without holding the lock.
    return errors_;
}

void Op::clearErrors() {
    std::lock_guard<std::mutex> lock(mutex_);
    errors_.clear();
}

void Op::progressFraction(double fraction, StatusFlags) {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_.push_back(fraction);
}

std::vector<double> Op::progressReports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

Op* Op::input(int n) const {
    // Out-of-range indexes, negative ones included, read as unconnected.
    if (n < 0 || n >= static_cast<int>(inputs_.size())) return nullptr;
    return inputs_[static_cast<std::size_t>(n)];
}

void Op::setInput(int n, Op* op) {
    if (n < 0) return;
    // Grows the list with nulls, so setting input 3 on an empty list leaves inputs 0 to 2
    // unconnected.
    if (n >= static_cast<int>(inputs_.size())) inputs_.resize(static_cast<std::size_t>(n) + 1, nullptr);
    inputs_[static_cast<std::size_t>(n)] = op;
}

}  // namespace Image
}  // namespace DD
