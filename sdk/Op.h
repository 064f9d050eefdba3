#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "sdk/Export.h"

namespace DD {
namespace Image {

enum StatusFlags : int {
    StatusNone = 0,
    StatusProgress = 2,  // show the fraction as the operation's progress
};

// An operation of the host's graph: its inputs, error reports and progress.
// Error reports and progress may arrive from several threads at once.
class HOSTSDK_API Op {
public:
    Op();
    Op(const Op&) = delete;
    Op& operator=(const Op&) = delete;
    virtual ~Op();

    // Reports an error. The text is kept as it is, never read as a format.
    void critical(const char* text);
    void critical(const std::string& text);
    std::vector<std::string> errors() const;
    void clearErrors();

    void progressFraction(double fraction, StatusFlags flags = StatusNone);
    std::vector<double> progressReports() const;

    // Input n, or null when it is not connected.
    Op* input(int n) const;
    void setInput(int n, Op* op);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    std::vector<double> progress_;
    std::vector<Op*> inputs_;
};

}  // namespace Image
}  // namespace DD
