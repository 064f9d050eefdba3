#pragma once

#include <memory>
#include <string>

#include "framlith/encoder/Encoder.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "sdk/FileReader.h"
#include "sdk/Read.h"

// Reads one media file for the host: the constructor reports the picture from the headers, open
// converts the file's frame to float BGRA and keeps it, and the row step copies kept rows into
// the host's row buffers, flipped vertically.
class kqxReaderFXK : public DD::Image::FileReader {
public:
    // Throws std::runtime_error "Invalid Op passed to kqxReader" for a null read operation; every
    // other failure is reported to the host and leaves the reader without a picture.
    kqxReaderFXK(DD::Image::Read* read, int fd, const unsigned char* block, int length);
    ~kqxReaderFXK() override;

    void open() override;
    void engine(int y, int x, int r, DD::Image::ChannelMask channels, DD::Image::Row& row) override;

private:
    void describeFile();
    std::unique_ptr<IFrame> decodeFrame();
    std::unique_ptr<IFrame> convert(std::unique_ptr<IFrame> frame);
    void requireMatchesPicture(IFrame& frame) const;
    void serveRow(int y, int x, int r, DD::Image::Row& row) const;
    std::wstring hostFileName() const;

    // Declared in this order so that the kept frame goes first, then the sink, then the encoder.
    std::unique_ptr<Framlith::Encoder> encoder_;
    FrameSinkDestination frameSink_;
    std::unique_ptr<IFrame> decodedFrame_;
};
