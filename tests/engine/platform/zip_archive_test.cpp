// Zip extraction of outside archives: the archives are built here with libzip (and patched where a
// hostile archive needs bytes libzip would not write).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/ZipArchive.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::ZipArchive;
using engine::ZipLimits;
using testing_support::ModeOf;
using testing_support::ReadText;
using testing_support::TemporaryFolder;

// A name ending in '/' becomes a folder and its data is ignored; any other name becomes a file,
// even with empty data.
struct Entry {
  std::string name;
  std::string data;
  unsigned unixMode = 0;  // 0: no Unix attributes
};

// Returns void because the ASSERT macros inside leave the function with a plain return. A failure
// here ends the helper but not the test that called it.
void MakeZip(const fs::path& path, const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    zip_int64_t index = -1;
    if (!entry.name.empty() && entry.name.back() == '/') {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The last argument 0 leaves the buffer with the caller, and libzip reads it as late as
      // zip_close. The entries must therefore outlive the whole function, which the const
      // reference to the caller's vector ensures.
      zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    // Zip keeps the Unix mode in the upper 16 bits of the external attributes, hence the shift.
    // The mode includes the file type: 0100755 is a regular file, 0120777 a symbolic link.
    if (entry.unixMode != 0)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       entry.unixMode << 16);
  }
  // The archive reaches the disk here, so a bad source shows up as a failed close.
  ASSERT_EQ(zip_close(archive), 0);
}

std::string ReadAll(const fs::path& path) { return ReadText(path); }

void WriteAll(const fs::path& path, const std::string& bytes) { testing_support::WriteText(path, bytes); }

// Replaces every occurrence of `from` with `to` (same length) in the archive's bytes.
void Patch(const fs::path& path, const std::string& from, const std::string& to) {
  std::string bytes = ReadAll(path);
  // Equal lengths keep every offset in the archive valid. An entry's name stands in both its local
  // header and the central directory, so both copies have to change for them to agree.
  for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
    bytes.replace(at, from.size(), to);
  WriteAll(path, bytes);
}

// Counts files and folders at every depth, without the folder itself.
std::size_t CountEntries(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator()));
}

TEST(ZipArchive, ExtractsFilesFoldersAndTheExecutableBit) {
  TemporaryFolder folder;
  // The "\x7F" literal is split from "ELF" because a hex escape takes every hex digit after it,
  // and E is one.
  MakeZip(folder / "package.zip", {{"readme.txt", "hello"},
                                   {"bin/", ""},
                                   {"bin/client",
                                    "\x7F"
                                    "ELF",
                                    0100755},
                                   {"data/deep/values.json", "{}", 0100644},
                                   {"data/empty", ""},
                                   {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "utf-8 name"}});
  auto extracted = ZipArchive::ExtractToFolder(folder / "package.zip", folder / "out");
  ASSERT_TRUE(extracted) << extracted.error();
  // The folder entry "bin/" is not counted as a file, while the empty file is.
  EXPECT_EQ(extracted->files, 5u);
  EXPECT_EQ(extracted->bytes, 5u + 4u + 2u + 10u);
  EXPECT_EQ(ReadText(folder / "out/readme.txt"), "hello");
  EXPECT_EQ(ReadText(folder / "out/data/deep/values.json"), "{}");
  // The stored 0100755 comes out as 0755; readme.txt carries no mode of its own and gets 0644.
  EXPECT_EQ(ModeOf(folder / "out/bin/client"), 0755u);
  EXPECT_EQ(ModeOf(folder / "out/readme.txt"), 0644u);
  EXPECT_TRUE(fs::is_regular_file(folder / "out/data/empty"));
  EXPECT_EQ(ReadText(folder / "out/\xE6\x97\xA5\xE6\x9C\xAC.txt"), "utf-8 name");
}

struct Refusal {
  const char* name;
  std::vector<Entry> entries;
  ZipLimits limits;
  // A piece of text the error must contain, so that a case refused for some other reason still
  // fails.
  const char* says;
  // Bytes to replace after the archive is built, from first to second; an empty first means no
  // patch. The duplicate case needs it because libzip refuses to add a name twice.
  std::pair<std::string, std::string> patch{};
};

TEST(ZipArchive, RefusesHostileArchivesAndWritesNothing) {
  // Two such entries make 1200 bytes, over the total limit of 1000, and one alone is over the
  // entry limit of 500.
  const std::string big(600, 'b');
  const std::vector<Refusal> cases = {
      {"parent escape", {{"ok.txt", "x"}, {"../../x", "escaped"}}, {}, "\"..\""},
      {"absolute name", {{"/etc/x", "escaped"}}, {}, "absolute"},
      {"backslash", {{"a\\b", "x"}}, {}, "backslash"},
      {"empty segment", {{"a//b", "x"}}, {}, "empty segment"},
      {"dot segment", {{"a/./b", "x"}}, {}, "\".\""},
      {"symbolic link", {{"ok.txt", "x"}, {"link", "/etc/passwd", 0120777}}, {}, "symbolic link"},
      {"special file", {{"fifo", "", 0010644}}, {}, "special file"},
      {"duplicate names", {{"dup1", "first"}, {"dup2", "second"}}, {}, "duplicate", {"dup2", "dup1"}},
      {"a file and a folder of one name", {{"a/", ""}, {"a", "file"}}, {}, "duplicate"},
      {"a file used as a folder", {{"a", "file"}, {"a/b", "x"}}, {}, "stands on its path"},
      {"too many entries", {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}}, {.maxEntries = 3}, "4 entries"},
      {"too large in total", {{"1", big}, {"2", big}}, {.maxTotalBytes = 1000}, "more than 1000 bytes"},
      {"too large entry", {{"1", big}}, {.maxEntryBytes = 500}, "entry limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    // The target lies two folders deep, so "../../x" seen from a/b/out would land at a/x, still
    // inside the temporary folder, where the count below notices it.
    fs::create_directories(folder / "a/b");
    MakeZip(folder / "hostile.zip", c.entries);
    if (!c.patch.first.empty()) Patch(folder / "hostile.zip", c.patch.first, c.patch.second);
    // Taken after the archive is written and patched, so the archive itself is part of both
    // counts.
    const std::size_t before = CountEntries(folder.path());

    auto extracted = ZipArchive::ExtractToFolder(folder / "hostile.zip", folder / "a/b/out", c.limits);
    ASSERT_FALSE(extracted);
    EXPECT_NE(extracted.error().find(c.says), std::string::npos) << extracted.error();
    EXPECT_EQ(CountEntries(folder.path()), before) << "nothing written anywhere";
  }
}

// The headers say 100 bytes; the data inflates to a megabyte. The count is taken from the data.
TEST(ZipArchive, CountsWhatIsDecodedNotWhatTheHeaderSays) {
  TemporaryFolder folder;
  MakeZip(folder / "liar.zip", {{"small.txt", "tiny"}, {"zeros", std::string(1 << 20, '\0')}});
  std::string bytes = ReadAll(folder / "liar.zip");
  const std::uint32_t claimed = 100;
  // Local header of the second entry and its central directory record: uncompressed size fields.
  for (const auto& [signature, offset] :
       {std::pair<std::string, std::size_t>{"PK\x03\x04", 22}, {"PK\x01\x02", 24}}) {
    // The first match belongs to "small.txt", the second to "zeros", as entries are stored in the
    // order they were added.
    std::size_t at = bytes.find(signature);
    at = bytes.find(signature, at + 1);
    ASSERT_NE(at, std::string::npos);
    std::memcpy(bytes.data() + at + offset, &claimed, sizeof claimed);
  }
  WriteAll(folder / "liar.zip", bytes);
  auto extracted = ZipArchive::ExtractToFolder(folder / "liar.zip", folder / "out");
  ASSERT_FALSE(extracted);
  EXPECT_NE(extracted.error().find("more data than its header says"), std::string::npos) << extracted.error();
  EXPECT_FALSE(fs::exists(folder / "out")) << "the partial output is removed";
}

TEST(ZipArchive, NeverOverwritesAndTakesBackWhatItWrote) {
  TemporaryFolder folder;
  testing_support::WriteText(folder / "out/b.txt", "original");
  // The entry that collides comes second, so that "a/one.txt" can already be on disk when the
  // extraction fails and has to be taken back.
  MakeZip(folder / "package.zip", {{"a/one.txt", "1"}, {"b.txt", "replacement"}});
  auto extracted = ZipArchive::ExtractToFolder(folder / "package.zip", folder / "out");
  ASSERT_FALSE(extracted);
  EXPECT_NE(extracted.error().find("already exists"), std::string::npos) << extracted.error();
  EXPECT_EQ(ReadText(folder / "out/b.txt"), "original");
  EXPECT_FALSE(fs::exists(folder / "out/a")) << "folders made by the failed extraction are removed";
  EXPECT_TRUE(fs::exists(folder / "out")) << "the folder that was there stays";
}

TEST(ZipArchive, DoesNotWriteThroughALinkInTheTarget) {
  TemporaryFolder folder, outside;
  fs::create_directories(folder / "out");
  // Followed blindly, "data/file" would pass through this link and end up as "file" in the other
  // temporary folder.
  fs::create_directory_symlink(outside.path(), folder / "out/data");
  MakeZip(folder / "package.zip", {{"data/file", "x"}});
  EXPECT_FALSE(ZipArchive::ExtractToFolder(folder / "package.zip", folder / "out"));
  EXPECT_FALSE(fs::exists(outside / "file"));
}

TEST(ZipArchive, ReadsArchivesFromMemoryAndRefusesGarbage) {
  TemporaryFolder folder;
  MakeZip(folder / "package.zip", {{"f", "from memory"}});
  const std::string bytes = ReadAll(folder / "package.zip");
  const std::vector<std::uint8_t> archive(bytes.begin(), bytes.end());
  ASSERT_TRUE(ZipArchive::ExtractToFolder(archive, folder / "out"));
  EXPECT_EQ(ReadText(folder / "out/f"), "from memory");

  // A zip's central directory lies at its end, so the first half still begins like an archive but
  // has lost its index.
  const std::vector<std::uint8_t> cut(archive.begin(), archive.begin() + static_cast<long>(archive.size() / 2));
  for (const auto& garbage : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'P', 'K', 3, 4, 0}, cut}) {
    auto result = ZipArchive::ExtractToFolder(garbage, folder / "garbage");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error().empty());
    EXPECT_FALSE(fs::exists(folder / "garbage"));
  }
  EXPECT_FALSE(ZipArchive::ExtractToFolder(folder / "missing.zip", folder / "none"));
}

TEST(ZipArchive, AnArchivePathThatIsALinkOrAPipeIsRefusedAtOnce) {
  TemporaryFolder folder;
  MakeZip(folder / "package.zip", {{"f", "x"}});
  fs::create_symlink(folder / "package.zip", folder / "link.zip");
  // Opening a pipe for reading normally blocks until a writer appears, and none does here. An
  // extraction that simply opened the path would hang instead of failing.
  ASSERT_EQ(::mkfifo((folder / "pipe.zip").c_str(), 0600), 0);
  for (const char* name : {"link.zip", "pipe.zip"}) {
    SCOPED_TRACE(name);
    auto result = ZipArchive::ExtractToFolder(folder / name, folder / "out");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find(name), std::string::npos) << result.error();
    EXPECT_FALSE(fs::exists(folder / "out/f"));
  }
  // The same archive under its own path extracts, which shows that the refusals came from the kind
  // of path and not from the contents.
  ASSERT_TRUE(ZipArchive::ExtractToFolder(folder / "package.zip", folder / "out"));
  EXPECT_EQ(ReadText(folder / "out/f"), "x");
}

}  // namespace
