// Files read by ranges: exact reads at offsets, ranges past the end refused, a file cut short after
// it was opened reported, and only regular files within the bound opened.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/RandomAccessFile.h"
#include "tests/support/TemporaryFolder.h"

using engine::RandomAccessFile;

namespace {

std::string Read(const RandomAccessFile& file, std::uint64_t offset, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  auto read = file.ReadAt(offset, bytes);
  return read ? std::string(bytes.begin(), bytes.end()) : "error: " + read.error();
}

TEST(RandomAccessFile, ReadsRangesAndReportsRangesItCannotGive) {
  testing_support::TemporaryFolder folder;
  testing_support::WriteText(folder / "f", "0123456789");
  auto file = RandomAccessFile::Open(folder / "f", 100);
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file->size(), 10u);
  EXPECT_EQ(Read(*file, 3, 4), "3456");
  EXPECT_EQ(Read(*file, 10, 0), "");
  EXPECT_NE(Read(*file, 8, 3).find("past the end"), std::string::npos);
  std::filesystem::resize_file(folder / "f", 5);
  EXPECT_NE(Read(*file, 4, 4).find("cut short"), std::string::npos);

  EXPECT_FALSE(RandomAccessFile::Open(folder / "f", 4));
  EXPECT_FALSE(RandomAccessFile::Open(folder / "missing", 100));
  EXPECT_FALSE(RandomAccessFile::Open(folder.path(), 100));
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(RandomAccessFile::Open(folder / "pipe", 100));
  std::filesystem::create_symlink(folder / "f", folder / "link");
  EXPECT_FALSE(RandomAccessFile::Open(folder / "link", 100));
}

}  // namespace
