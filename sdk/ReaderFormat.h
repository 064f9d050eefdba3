#pragma once

#include "sdk/Export.h"
#include "sdk/FileHandler.h"
#include "sdk/Hash.h"

namespace DD {
namespace Image {

// The format-specific knobs of a read operation.
class HOSTSDK_API ReaderFormat : public FileHandler {
public:
    ReaderFormat();
    ~ReaderFormat() override;

    // Adds the knobs' effect on the picture to the host's hash.
    virtual void append(Hash& hash);
};

}  // namespace Image
}  // namespace DD
