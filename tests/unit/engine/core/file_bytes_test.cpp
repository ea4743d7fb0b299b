/*
 * Reads files back through engine::ReadFileBytes, which returns the bytes, or an empty optional
 * with a reason when it refuses. Each test works in a temporary directory that SetUp creates and
 * TearDown removes with everything in it.
 */
#include "engine/core/file_bytes.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

class FileBytesTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& content) {
    const std::filesystem::path path = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to a reader. Binary mode keeps line ends from being translated.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("file_bytes_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(FileBytesTest, ReadsTheWholeFileWithItsZeroBytes) {
  // The explicit length of 11 keeps what follows the zero byte; without it the string would end
  // after "PNG".
  const std::string content("PNG\0\x01\xff tail", 11);
  std::string reason;
  const auto bytes = engine::ReadFileBytes(Write("a.bin", content), 64, reason);
  ASSERT_TRUE(bytes.has_value()) << reason;
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);

  // An empty file is a success with no bytes, which callers can tell from a failure by
  // has_value().
  const auto empty = engine::ReadFileBytes(Write("empty.bin", ""), 64, reason);
  ASSERT_TRUE(empty.has_value()) << reason;
  EXPECT_TRUE(empty->empty());
}

TEST_F(FileBytesTest, RefusesWithTheReason) {
  struct Case {
    std::string name;
    std::filesystem::path file;
    std::uintmax_t maxBytes;
    std::string reasonStart;
  };
  const Case cases[] = {
      {"missing", dir_ / "none.bin", 64, "cannot read the file ("},
      {"too large", Write("big.bin", std::string(65, 'x')), 64,
       "file too large (65 bytes, at most 64)"},
      {"a folder", dir_, 64, "cannot read the file ("},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(engine::ReadFileBytes(c.file, c.maxBytes, reason).has_value()) << c.name;
    // Searching backwards from position 0 can match only at the very start, so the reason has to
    // begin with the expected text.
    EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << c.name << ": " << reason;
  }
}

}  // namespace
