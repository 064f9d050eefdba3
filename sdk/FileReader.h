#pragma once

#include <vector>

#include "sdk/Export.h"
#include "sdk/Reader.h"

namespace DD {
namespace Image {

// A reader of a file that the host opened: it is given the descriptor and the first bytes that
// the host read from it. The host keeps the descriptor and closes it.
class HOSTSDK_API FileReader : public Reader {
public:
    FileReader(Read* iop, int fd, const unsigned char* block, unsigned long length);
    ~FileReader() override;

    int fileDescriptor() const { return fd_; }
    const std::vector<unsigned char>& firstBytes() const { return firstBytes_; }

private:
    int fd_;
    std::vector<unsigned char> firstBytes_;
};

}  // namespace Image
}  // namespace DD
