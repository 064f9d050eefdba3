#include "framlith/mediafile/FileStream.h"

#include <type_traits>

#include "framlith/mediafile/PathEncoding.h"

void FileStream::clear() { stream_.clear(); }

bool FileStream::fail() const { return stream_.fail(); }

bool FileStream::good() const { return stream_.good(); }

bool FileStream::eof() const { return stream_.eof(); }

std::int64_t FileStream::gcount() const { return static_cast<std::int64_t>(stream_.gcount()); }

void FileStream::read(char* buffer, std::int64_t count) { stream_.read(buffer, static_cast<std::streamsize>(count)); }

void FileStream::write(const char* buffer, std::int64_t count) {
    stream_.write(buffer, static_cast<std::streamsize>(count));
}

void FileStream::seekg(std::int64_t offset, std::ios_base::seekdir direction) {
    stream_.seekg(static_cast<std::streamoff>(offset), direction);
}

void FileStream::seekg(std::streampos position) { stream_.seekg(position); }

std::streampos FileStream::tellg() { return stream_.tellg(); }

// Wide names go to the file system in its own form, so that on Windows a name outside the ANSI
// code page still opens its file.
void FileStream::open(const std::wstring& path, std::ios_base::openmode mode) {
    std::filesystem::path name;
    if (!Framlith::fileSystemPath(path, name)) {
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    openName(name, mode);
}

void FileStream::open(const std::string& path, std::ios_base::openmode mode) { open(path.c_str(), mode); }

// Narrow names are the host's bytes: the name itself where the file system's names are bytes,
// else its wide form (UTF-8 decoded, other bytes kept) as the wide overload takes it.
void FileStream::open(const char* path, std::ios_base::openmode mode) {
    if constexpr (std::is_same_v<std::filesystem::path::value_type, char>) {
        openName(std::filesystem::path(path), mode);
    } else {
        open(Framlith::widenPath(path), mode);
    }
}

void FileStream::openName(const std::filesystem::path& name, std::ios_base::openmode mode) {
    if (stream_.is_open()) {
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    // std::fstream::open adds no in/out flag, resets the state on success and sets fail otherwise.
    stream_.open(name, mode);
}

bool FileStream::is_open() const { return stream_.is_open(); }

void FileStream::close() { stream_.close(); }
