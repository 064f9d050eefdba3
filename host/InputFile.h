#pragma once

#include <string>

namespace kqxhost {

// A file the host reads, opened once by the name the user gave. What the host learns of it later
// comes from what was opened, so that a name changed meanwhile cannot make a report speak of
// another file. Only a regular file, or a link to one, is kept: a folder is refused with "Is a
// directory", which the readers would not say, and a pipe, a device or a socket with what it is
// ("a pipe, not a regular file"), at once, without waiting for a pipe's writer. Closed when
// destroyed.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    bool isOpen() const { return fd_ >= 0; }
    // The descriptor, or -1.
    int fd() const { return fd_; }
    // The host's one-line report when it is not open: "Cannot open PATH: the system's reason".
    std::string openError() const;
    // A name through which opening reaches this same file, for code that only opens files by name:
    // /proc/self/fd/N where the system has it, else the name the user gave.
    std::string openedName() const;

private:
    std::string path_;
    int fd_ = -1;
    std::string reason_;  // why it is not open
};

}  // namespace kqxhost
