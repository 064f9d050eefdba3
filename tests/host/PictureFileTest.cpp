#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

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

const FailedSave failedSaves[] = {
    {"FullFileSystem",
     [](Scene& scene) {
         const fs::path folder = scene.temporary / "small";
         fs::create_directory(folder);
         if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
             throw Unavailable{std::string("cannot mount a small file system: ") + std::strerror(errno)};
         scene.mountPoint = folder;
         return folder;
     },
     [] {}, "No space left on device"},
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

class FailedPictureSave : public testing::TestWithParam<FailedSave> {
protected:
    void SetUp() override { scene.temporary = temporary.path(); }
    void TearDown() override {
        if (!scene.mountPoint.empty())
            ::umount2(scene.mountPoint.c_str(), MNT_DETACH);
    }

    testsupport::TempDir temporary;
    Scene scene;
};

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

}  // namespace
