#pragma once

#include "sdk/Export.h"
#include "sdk/Reader.h"

namespace DD {
namespace Image {

// A reader of a file that the host opened: it is given the descriptor and the first bytes that
// the host read from it. The host keeps the descriptor and closes it; the stand-in keeps neither,
// since a reader opens its file by name.
class HOSTSDK_API FileReader : public Reader {
public:
    FileReader(Read* iop, int fd, const unsigned char* block, unsigned long length);
    ~FileReader() override;
};

}  // namespace Image
}  // namespace DD
