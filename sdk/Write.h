#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/Export.h"
#include "sdk/Iop.h"

namespace DD {
namespace Image {

// The host's write operation for one file: its picture comes from input 0, whose format the host
// copies into this operation's info.
class HOSTSDK_API Write : public Iop {
public:
    // A null name makes a write operation whose file name cannot be obtained.
    explicit Write(const char* filename);
    ~Write() override;

    const char* filename() const { return hasFilename_ ? filename_.c_str() : nullptr; }

    // How many channels the user asked to write (the host's default is 4).
    int depth() const { return depth_; }
    void depth(int channels) { depth_ = channels; }
    // The host channel written at `index`: red, green, blue, alpha unless the user chose others,
    // then black.
    Channel channel(int index) const;
    // The user's choice of channels to write, in index order.
    void channels(std::vector<Channel> written) { channels_ = std::move(written); }

    // Fills `row` with pixels x .. r - 1 of row y of input `input`; throws std::runtime_error when
    // that input is not an image operation.
    void inputnget(int input, int y, int x, int r, ChannelMask channels, Row& row);

protected:
    void engine(int y, int x, int r, ChannelMask channels, Row& row) override;

private:
    std::string filename_;
    bool hasFilename_;
    int depth_ = 4;
    std::vector<Channel> channels_{Channel::Red, Channel::Green, Channel::Blue, Channel::Alpha};
};

}  // namespace Image
}  // namespace DD
