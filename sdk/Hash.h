#pragma once

#include "sdk/Export.h"

namespace DD {
namespace Image {

// What a file handler adds to the host's hash of an operation's settings; the stand-in host keeps
// no hash, so it holds nothing.
class HOSTSDK_API Hash {};

}  // namespace Image
}  // namespace DD
