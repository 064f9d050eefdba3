#pragma once

#include "sdk/Channel.h"
#include "sdk/Export.h"
#include "sdk/IopInfo.h"
#include "sdk/Op.h"
#include "sdk/Row.h"

namespace DD {
namespace Image {

// An operation that produces a picture, served row by row; rows may be asked for from several
// threads at once.
class HOSTSDK_API Iop : public Op {
public:
    ~Iop() override;

    IopInfo& info() { return info_; }
    const IopInfo& info() const { return info_; }

    // Announces the area and channels that will be asked for; the stand-in keeps the last request.
    virtual void request(int x, int y, int r, int t, ChannelMask channels, int count);
    const Format& requestedArea() const { return requested_; }
    ChannelSet requestedChannels() const { return requestedChannels_; }

    // Fills `row` with pixels x .. r - 1 of row y.
    void get(int y, int x, int r, ChannelMask channels, Row& row);

protected:
    virtual void engine(int y, int x, int r, ChannelMask channels, Row& row) = 0;

    IopInfo info_;

private:
    Format requested_;
    ChannelSet requestedChannels_;
};

}  // namespace Image
}  // namespace DD
