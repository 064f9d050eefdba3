#pragma once

#include "framlith/mediafile/IFileStream.h"
#include "framlith/mediafile/PlatformFile.h"

namespace Framlith {

// A stream that writes a file already open, through the platform file itself: for where nothing
// names the open file, as any name would be looked up again and could lead to another file by then.
// Made open, and emptied as a stream opened for output is; where that fails it is not open, and errno
// holds the reason. Writes go straight to the file, without a buffer; it neither reads nor seeks, and
// once closed opens nothing again. The platform file must outlive it.
class PlatformFileStream : public IFileStream {
public:
    explicit PlatformFileStream(PlatformFile& file);

    void clear() override;
    bool fail() const override;
    bool good() const override;
    bool eof() const override;
    std::int64_t gcount() const override;
    void read(char* buffer, std::int64_t count) override;
    void write(const char* buffer, std::int64_t count) override;
    void seekg(std::int64_t offset, std::ios_base::seekdir direction) override;
    void seekg(std::streampos position) override;
    std::streampos tellg() override;
    void open(const std::wstring& path, std::ios_base::openmode mode) override;
    void open(const std::string& path, std::ios_base::openmode mode) override;
    void open(const char* path, std::ios_base::openmode mode) override;
    bool is_open() const override;
    void close() override;

private:
    void failed() { state_ |= std::ios_base::failbit; }

    PlatformFile& file_;
    std::ios_base::iostate state_ = std::ios_base::goodbit;
    bool open_ = false;
};

}  // namespace Framlith
