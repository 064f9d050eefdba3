/*
 * Records the last requested area and channels, and routes row requests to the subclass's engine.
 */
#include "sdk/Iop.h"

namespace DD {
namespace Image {

Iop::~Iop() = default;

void Iop::request(int x, int y, int r, int t, ChannelMask channels, int) {
    // Keeps only the size, r - x by t - y, so x=0, r=640 gives width 640.
    requested_ = Format(r - x, t - y);
    requestedChannels_ = channels;
}

// Calls engine with no checks or locking.
void Iop::get(int y, int x, int r, ChannelMask channels, Row& row) { engine(y, x, r, channels, row); }

}  // namespace Image
}  // namespace DD
