#pragma once

#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// Makes a headless OpenGL 3.3 core context current on the calling thread (created once per
// process, on Mesa's surfaceless EGL platform). Returns an empty text on success, else why not.
std::string makeGlContextCurrent();

// Base of every test that needs OpenGL: skipped in a build without OpenGL support, failed when the
// platform gives no context.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
};

}  // namespace testsupport
