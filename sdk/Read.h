#pragma once

#include <string>

#include "sdk/Export.h"
#include "sdk/Iop.h"

namespace DD {
namespace Image {

class Reader;

// The host's read operation for one file; serves its rows through the attached reader.
class HOSTSDK_API Read : public Iop {
public:
    // A null name makes a read operation whose file name cannot be obtained.
    explicit Read(const char* filename);
    ~Read() override;

    // The file name, or null.
    const char* filename() const { return hasFilename_ ? filename_.c_str() : nullptr; }

    // The reader that serves the rows (not owned); its info becomes this operation's info.
    void attach(Reader* reader);

protected:
    void engine(int y, int x, int r, ChannelMask channels, Row& row) override;

private:
    std::string filename_;
    bool hasFilename_;
    Reader* reader_ = nullptr;
};

}  // namespace Image
}  // namespace DD
