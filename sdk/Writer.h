#pragma once

#include <string>
#include <vector>

#include "sdk/Channel.h"
#include "sdk/Export.h"
#include "sdk/FileHandler.h"

namespace DD {
namespace Image {

class Write;

// A plug-in's writer of one file, made by its description's constructor for a write operation.
class HOSTSDK_API Writer : public FileHandler {
public:
    explicit Writer(Write* iop);
    ~Writer() override;

    // Writes the picture of the write operation's input to its file.
    virtual void execute() = 0;
    // Called once after execute(), whether or not it succeeded: closes what execute() left open.
    virtual void finish();

    // The write operation this writer was made for.
    Write* iop;

    // Number of channels to write.
    int depth() const;
    // The set of the first `count` channels that this writer writes.
    ChannelSet channel_mask(int count) const;
    // The host channel written at `index` (0, 1, 2 are red, green, blue; 3 is alpha).
    Channel channel(int index) const;
    // The output file name: a NUL-terminated narrow string, or null.
    const char* filename() const;
    // Width and height of the write operation's format.
    int width() const;
    int height() const;
    // Copies from[0 .. count - 1] into `to` at `delta` apart; the stand-in host applies no colour
    // conversion and `alpha` is not used.
    void to_float(int z, float* to, const float* from, const float* alpha, int count, int delta = 1) const;

    // One registration of a writer; registered on construction.
    struct HOSTSDK_API Description {
        using Constructor = Writer* (*)(Write* iop);

        // `names`: NUL-terminated file types, the list ended by an empty entry.
        Description(const char* names, Constructor constructor, const void* license);
        Description(const Description&) = delete;
        Description& operator=(const Description&) = delete;
        ~Description();

        std::vector<std::string> fileTypes() const;

        const char* names;
        Constructor constructor;
        const void* license;

        static std::vector<const Description*> all();
        // The first description that lists `fileType` (compared without regard to case), or null.
        static const Description* find(const std::string& fileType);
    };
};

}  // namespace Image
}  // namespace DD
