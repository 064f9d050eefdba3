#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "host/PictureFile.h"
#include "tests/mediafile/SafeWriteSupport.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using safewrite::Unavailable;

// Noise does not compress: its 16-bit PNG holds about the 512 KiB of its samples, far more than
// either limit below lets through.
cv::Mat noise() {
    cv::Mat picture(256, 256, CV_32FC4);
    cv::randu(picture, 0.0f, 1.0f);
    return picture;
}

struct Scene {
    fs::path temporary;
    fs::path mountPoint;  // unmounted after the test
};

// A save that runs out of room half-way.
struct FailedSave {
    const char* name;
    // Makes the folder to save in; throws Unavailable where this machine cannot.
    std::function<fs::path(Scene&)> folder;
    // Runs in the child that saves, before the save.
    std::function<void()> limit;
    std::string reason;  // the system's
    friend void PrintTo(const FailedSave& row, std::ostream* os) { *os << row.name; }
};

// A 64 KiB file system of the scene's own; throws Unavailable where mounting is not permitted.
fs::path smallFileSystem(Scene& scene) {
    const fs::path folder = scene.temporary / "small";
    fs::create_directory(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        throw Unavailable{std::string("cannot mount a small file system: ") + std::strerror(errno)};
    scene.mountPoint = folder;
    return folder;
}

const FailedSave failedSaves[] = {
    {"FullFileSystem", smallFileSystem, [] {}, "No space left on device"},
    // The signal would end the child; ignored, the write fails with the reason.
    {"FileSizeLimit",
     [](Scene& scene) {
         const fs::path folder = scene.temporary / "limited";
         fs::create_directory(folder);
         return folder;
     },
     [] {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{16 * 1024, 16 * 1024};
         if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
             ::_exit(1);
     },
     "File too large"},
};

// A test with a scene in a temporary folder of its own.
template <typename Param>
class SceneTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override { scene.temporary = temporary.path(); }
    void TearDown() override {
        if (!scene.mountPoint.empty())
            ::umount2(scene.mountPoint.c_str(), MNT_DETACH);
    }

    testsupport::TempDir temporary;
    Scene scene;
};

using FailedPictureSave = SceneTest<FailedSave>;

// The picture is replaced only once every byte of the new one is written: the old one stays as it
// was, nothing is left beside it, and the one line says why.
TEST_P(FailedPictureSave, KeepsTheOldPictureAndSaysWhy) {
    const FailedSave& row = GetParam();
    fs::path folder;
    try {
        folder = row.folder(scene);
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    const fs::path picture = folder / "p.png";
    kqxhost::savePicture(cv::Mat(2, 2, CV_32FC4, cv::Scalar(0.25, 0.5, 0.75, 1.0)), picture.string());
    const std::string old = safewrite::fileText(picture);
    ASSERT_FALSE(old.empty());
    const cv::Mat big = noise();

    safewrite::Child child([&](int report) {
        row.limit();
        safewrite::report(report, testsupport::errorOf([&] { kqxhost::savePicture(big, picture.string()); }));
    });
    const std::string error = child.read();
    const int status = child.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    EXPECT_EQ(error, "Cannot save " + picture.string() + ": Failed to write file: " + row.reason);
    EXPECT_EQ(safewrite::fileText(picture), old);
    EXPECT_EQ(safewrite::names(folder), std::set<std::string>{"p.png"});
}

INSTANTIATE_TEST_SUITE_P(Table, FailedPictureSave, testing::ValuesIn(failedSaves),
                         [](const testing::TestParamInfo<FailedSave>& info) { return std::string(info.param.name); });

// The system's temporary folder, as TMPDIR names it, during an EXR save.
struct TemporaryFolder {
    const char* name;
    // The value of TMPDIR; throws Unavailable where this machine cannot make it.
    std::function<std::string(Scene&)> make;
    friend void PrintTo(const TemporaryFolder& row, std::ostream* os) { *os << row.name; }
};

const TemporaryFolder temporaryFolders[] = {
    {"OwnFolder",
     [](Scene& scene) {
         fs::create_directory(scene.temporary / "tmp");
         return (scene.temporary / "tmp").string();
     }},
    {"Missing", [](Scene& scene) { return (scene.temporary / "not-there").string(); }},
    {"Empty", [](Scene&) { return std::string(); }},
    {"Full",
     [](Scene& scene) {
         const fs::path folder = smallFileSystem(scene);
         std::ofstream filler(folder / "filler", std::ios::binary);
         const std::string block(64 * 1024, '\0');
         for (int i = 0; i < 4 && filler; ++i)
             filler.write(block.data(), static_cast<std::streamsize>(block.size()));
         return folder.string();
     }},
};

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = ::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using ExrSave = SceneTest<TemporaryFolder>;

// An EXR is encoded in memory: whatever the temporary folder is, nothing is made there, the save
// succeeds, and the file holds the floats as OpenCV writes a float picture (R, G, B, A as 32-bit
// floats), so that any EXR reader reads the same picture back.
TEST_P(ExrSave, MakesNoTemporaryFileAndKeepsTheFloats) {
    std::string temporaryFolder;
    try {
        temporaryFolder = GetParam().make(scene);
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    std::set<std::string> before;
    if (fs::is_directory(temporaryFolder))
        before = safewrite::names(temporaryFolder);
    fs::create_directory(scene.temporary / "out");
    const fs::path picture = scene.temporary / "out" / "q.exr";
    cv::Mat rgba(8, 8, CV_32FC4);
    cv::randu(rgba, -0.5f, 4.0f);
    {
        const ScopedVariable variable("TMPDIR", temporaryFolder);
        ASSERT_NO_THROW(kqxhost::savePicture(rgba, picture.string()));
    }
    if (fs::is_directory(temporaryFolder)) {
        EXPECT_EQ(safewrite::names(temporaryFolder), before);
    }
    EXPECT_EQ(safewrite::names(picture.parent_path()), std::set<std::string>{"q.exr"});

    Imf::InputFile file(picture.c_str());
    std::set<std::string> channels;
    for (auto channel = file.header().channels().begin(); channel != file.header().channels().end(); ++channel) {
        channels.insert(channel.name());
        EXPECT_EQ(channel.channel().type, Imf::FLOAT) << channel.name();
    }
    EXPECT_EQ(channels, (std::set<std::string>{"A", "B", "G", "R"}));
    const cv::Mat read = cv::imread(picture.string(), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(read.type(), CV_32FC4);
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    EXPECT_EQ(cv::norm(read, bgra, cv::NORM_INF), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, ExrSave, testing::ValuesIn(temporaryFolders),
                         [](const testing::TestParamInfo<TemporaryFolder>& info) { return std::string(info.param.name); });

}  // namespace
