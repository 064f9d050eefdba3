#include "sdk/ReaderFormat.h"

namespace DD {
namespace Image {

ReaderFormat::ReaderFormat() = default;

ReaderFormat::~ReaderFormat() = default;

void ReaderFormat::append(Hash&) {}

}  // namespace Image
}  // namespace DD
