#pragma once

#include <string>
#include <vector>

#include "sdk/Channel.h"
#include "sdk/Export.h"
#include "sdk/IopInfo.h"
#include "sdk/Row.h"

namespace DD {
namespace Image {

class Read;
class ReaderFormat;

// A plug-in's reader of one file, made by its description's constructor for a read operation.
class HOSTSDK_API Reader {
public:
    explicit Reader(Read* iop);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    virtual ~Reader();

    // Called once before any row is asked for.
    virtual void open();
    // Fills pixels x .. r - 1 of host row y; may run for different rows on several threads at once.
    virtual void engine(int y, int x, int r, ChannelMask channels, Row& row) = 0;

    const IopInfo& info() const { return info_; }

    // The read operation this reader was made for (may be null).
    Read* iop;

    // One registration of a reader; registered on construction, so a module's static description
    // is found as soon as the module is loaded.
    struct HOSTSDK_API Description {
        using Constructor = Reader* (*)(Read* iop, int fd, const unsigned char* block, int length);
        using Test = bool (*)(int fd, const unsigned char* block, int length);
        using FormatConstructor = ReaderFormat* (*)(Read* iop);

        // `names`: NUL-terminated file types, the list ended by an empty entry.
        Description(const char* names, const char* label, Constructor constructor, Test test,
                    FormatConstructor format, const void* license);
        Description(const Description&) = delete;
        Description& operator=(const Description&) = delete;
        ~Description();

        std::vector<std::string> fileTypes() const;

        const char* names;
        const char* label;
        Constructor constructor;
        Test test;
        FormatConstructor format;
        const void* license;

        // Every registered description, in registration order.
        static std::vector<const Description*> all();
        // The first description that lists `fileType` (compared without regard to case), or null.
        static const Description* find(const std::string& fileType);
    };

    // The file name of the read operation: a NUL-terminated narrow string, or null.
    const char* filename() const;
    // Establishes the picture: its size, the bit depth of the file and the pixel aspect
    // (0 means square pixels).
    void set_info(int width, int height, int bitDepth, double aspect = 0.0);
    // Copies `count` values taken `delta` apart from `from` into to[0 .. count - 1]; the stand-in
    // host applies no colour conversion and `alpha` is not used.
    void from_float(Channel z, float* to, const float* from, const float* alpha, int count, int delta = 1) const;

protected:
    IopInfo info_;
};

}  // namespace Image
}  // namespace DD
