#include "sdk/FileReader.h"

namespace DD {
namespace Image {

FileReader::FileReader(Read* iop, int fd, const unsigned char* block, unsigned long length)
    : Reader(iop), fd_(fd), firstBytes_(block && length > 0 ? std::vector<unsigned char>(block, block + length)
                                                           : std::vector<unsigned char>()) {}

FileReader::~FileReader() = default;

}  // namespace Image
}  // namespace DD
