#pragma once

#include "sdk/Export.h"
#include "sdk/Knob.h"

namespace DD {
namespace Image {

// Base of the objects that a file type's module gives the host: knobs and help.
class HOSTSDK_API FileHandler {
public:
    FileHandler();
    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;
    virtual ~FileHandler();

    virtual void knobs(Knob_Callback f);
    virtual const char* help();
};

}  // namespace Image
}  // namespace DD
