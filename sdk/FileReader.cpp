/*
 * Makes a file reader that ignores the descriptor and opening bytes.
 */
#include "sdk/FileReader.h"

namespace DD {
namespace Image {

FileReader::FileReader(Read* iop, int, const unsigned char*, unsigned long) : Reader(iop) {}

FileReader::~FileReader() = default;

}  // namespace Image
}  // namespace DD
