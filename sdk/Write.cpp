/*
 * Pulls rows from the write operation's inputs and maps channel indexes to the user's chosen
 * channels.
 */
#include "sdk/Write.h"

#include <stdexcept>

namespace DD {
namespace Image {

Write::Write(const char* filename) : filename_(filename ? filename : ""), hasFilename_(filename != nullptr) {}

Write::~Write() = default;

Channel Write::channel(int index) const {
    // Indexes past the chosen list give black; with the default four channels, index 4 does.
    if (index < 0 || index >= static_cast<int>(channels_.size())) return Channel::Black;
    return channels_[static_cast<std::size_t>(index)];
}

void Write::inputnget(int input, int y, int x, int r, ChannelMask channels, Row& row) {
    // dynamic_cast gives null both for an unconnected input and for one that is not an Iop, and
    // the throw covers both.
    auto* source = dynamic_cast<Iop*>(this->input(input));
    if (!source) throw std::runtime_error("Input " + std::to_string(input) + " of the write operation is not a picture");
    source->get(y, x, r, channels, row);
}

// Reading rows from this operation gives input 0's rows unchanged.
void Write::engine(int y, int x, int r, ChannelMask channels, Row& row) { inputnget(0, y, x, r, channels, row); }

}  // namespace Image
}  // namespace DD
