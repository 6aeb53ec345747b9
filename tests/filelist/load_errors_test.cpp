/*
 * Checks which load errors of a recording are told to the user. Each error is told once per file,
 * and again when the error or the file on disk changes, after a good read in between, or after the
 * list is cleared.
 */
#include "filelist/load_errors.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace vudodu::filelist {
namespace {

using vudodu::testing::TempDir;

const std::error_code kDenied = std::make_error_code(std::errc::permission_denied);
const std::error_code kIoError = std::make_error_code(std::errc::io_error);

class LoadErrorsTest : public ::testing::Test {
protected:
    // Replaces the file's contents in binary mode, so its size differs between the short and the
    // long writes.
    void Write(const char* bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    TempDir dir;
    // dir is declared before file, so the temporary folder exists when file takes its name from
    // it.
    std::string file = dir.File("film.rec.inf");
    LoadErrors errors;
};

// The text holds the file name between the two quote sequences and the system message of the
// error. The same error for the same file is not told twice, but another file is told.
TEST_F(LoadErrorsTest, AnErrorIsToldOnceWithTheFilesName) {
    Write("x");
    const auto first = errors.ToTell(file, kDenied);
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(first->find("\xE2\x80\x9E" + file + "\xE2\x80\x9C"), std::string::npos) << *first;
    EXPECT_NE(first->find(std::make_error_code(std::errc::permission_denied).message()), std::string::npos);
    EXPECT_FALSE(errors.ToTell(file, kDenied).has_value());
    EXPECT_TRUE(errors.ToTell(dir.File("other.rec.inf"), kDenied).has_value());
}

TEST_F(LoadErrorsTest, AnErrorIsToldAgainWhenSomethingChanged) {
    Write("x");
    ASSERT_TRUE(errors.ToTell(file, kDenied));
    EXPECT_TRUE(errors.ToTell(file, kIoError)) << "another error";
    Write("longer");
    EXPECT_TRUE(errors.ToTell(file, kIoError)) << "the file changed on disk";
    EXPECT_FALSE(errors.ToTell(file, std::error_code{})) << "read without an error";
    EXPECT_TRUE(errors.ToTell(file, kIoError)) << "failing again after a good read";
    errors.Clear();
    EXPECT_TRUE(errors.ToTell(file, kIoError)) << "after the list was emptied";
}

}  // namespace
}  // namespace vudodu::filelist
