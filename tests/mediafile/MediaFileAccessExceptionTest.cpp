/*
 * Checks that MediaFileAccessException keeps the message and the file path apart. what() gives
 * only the message and filePath holds the path as a narrow string, copies own their message text,
 * and a wide path that cannot be narrowed still gives the message, with the unconvertible
 * character shown as '?'.
 */
#include "framlith/mediafile/MediaFileAccessException.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Framlith::MediaFileAccessException;

TEST(MediaFileAccessException, WhatIsTheMessageWithoutThePath) {
    const MediaFileAccessException error(std::string("/tmp/some.9qx"), "Failed to open file");
    EXPECT_STREQ(error.what(), "Failed to open file");
    EXPECT_EQ(error.filePath, "/tmp/some.9qx");
}

TEST(MediaFileAccessException, CopiesKeepBothTexts) {
    const MediaFileAccessException original(std::string("a.9qx"), "Media file is corrupt");
    const MediaFileAccessException copy = original;
    EXPECT_STREQ(copy.what(), "Media file is corrupt");
    EXPECT_EQ(copy.filePath, "a.9qx");
    // The two what() pointers differ, which shows the copy holds its own message buffer.
    EXPECT_NE(copy.what(), original.what());
}

TEST(MediaFileAccessException, WidePathThatCannotBeNarrowedStillGivesTheError) {
    // A character with no narrow form; the expected filePath shows it becomes '?'.
    const std::wstring path = std::wstring(L"bad-") + wchar_t(0xDFFF) + L".9qx";
    const MediaFileAccessException error(path, "Media file is bad");
    EXPECT_STREQ(error.what(), "Media file is bad");
    EXPECT_EQ(error.filePath, "bad-?.9qx");
}

}  // namespace
