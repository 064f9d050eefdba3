#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "host/InputFile.h"
#include "tests/mediafile/SafeWriteSupport.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What a name given to the host leads to.
struct Input {
    const char* name;
    // Makes the name in the folder and returns it.
    std::function<std::string(const fs::path& folder)> make;
    std::string reason;  // why it is refused; empty when it is opened
    friend void PrintTo(const Input& row, std::ostream* os) { *os << row.name; }
};

std::string regularFile(const fs::path& folder) {
    const fs::path file = folder / "file.kqx";
    std::ofstream(file) << "kqx";
    return file.string();
}

// A link of the folder's own to an open descriptor, as /dev/stdin is to descriptor 0.
std::string linkToDescriptor(const fs::path& folder, int fd) {
    const fs::path link = folder / "descriptor";
    fs::create_symlink("/proc/self/fd/" + std::to_string(fd), link);
    return link.string();
}

// The pipe's ends stay open until the process ends: the row's name must lead to a live pipe.
int pipeReadEnd() {
    static int ends[2] = {-1, -1};
    if (ends[0] < 0 && ::pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    return ends[0];
}

// A null device node of the folder's own, not the system's; Unavailable where none can be made or
// opened (no right to make device nodes, or a file system mounted nodev).
std::string nullDeviceNode(const fs::path& folder) {
    const fs::path node = folder / "device.kqx";
    if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        throw safewrite::Unavailable{std::string("cannot make a device node: ") + std::strerror(errno)};
    const int fd = ::open(node.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw safewrite::Unavailable{std::string("cannot open a device node here: ") + std::strerror(errno)};
    ::close(fd);
    return node.string();
}

const Input inputs[] = {
    {"RegularFile", regularFile, ""},
    {"LinkToARegularFile",
     [](const fs::path& folder) {
         fs::create_symlink(regularFile(folder), folder / "link.kqx");
         return (folder / "link.kqx").string();
     },
     ""},
    {"Folder", [](const fs::path& folder) { return folder.string(); }, "Is a directory"},
    {"Missing", [](const fs::path& folder) { return (folder / "missing.kqx").string(); }, "No such file or directory"},
    // Nothing writes to it: waiting for a writer would wait for ever.
    {"NamedPipeWithoutWriter",
     [](const fs::path& folder) {
         const fs::path fifo = folder / "fifo.kqx";
         if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("cannot make a named pipe");
         return fifo.string();
     },
     "a pipe, not a regular file"},
    {"StandardInputFromAPipe", [](const fs::path& folder) { return linkToDescriptor(folder, pipeReadEnd()); },
     "a pipe, not a regular file"},
    {"CharacterDevice", nullDeviceNode, "a character device, not a regular file"},
};

class InputFileOpening : public testing::TestWithParam<Input> {
protected:
    testsupport::TempDir temporary;
};

// Only a regular file is kept, since the readers open it again by name; anything else is refused
// at once with what it is.
TEST_P(InputFileOpening, KeepsOnlyARegularFile) {
    const Input& row = GetParam();
    std::string name;
    try {
        name = row.make(temporary.path());
    } catch (const safewrite::Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    const kqxhost::InputFile file(name);
    if (row.reason.empty()) {
        ASSERT_TRUE(file.isOpen()) << file.openError();
        struct stat facts {};
        ASSERT_EQ(::fstat(file.fd(), &facts), 0);
        EXPECT_TRUE(S_ISREG(facts.st_mode));
        // Opened without blocking, read from as any file.
        EXPECT_EQ(::fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0);
    } else {
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.fd(), -1);
        EXPECT_EQ(file.openError(), "Cannot open " + name + ": " + row.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InputFileOpening, testing::ValuesIn(inputs),
                         [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

}  // namespace
