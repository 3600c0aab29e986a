// Files: the checked join, atomic writes, capped reads, and tree copy and delete that never follow
// symbolic links. Real files in a fresh folder per test.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using testing_support::ModeOf;
using testing_support::ReadText;
using testing_support::TemporaryFolder;
using testing_support::WriteText;

TEST(FilesSafeJoin, AcceptsPlainRelativePaths) {
  TemporaryFolder base;
  // Dots are refused only when "." or ".." is a whole segment, so names that merely begin or end
  // with two dots pass.
  for (const std::string relative : {"a", "a/b.txt", "a.b/c", "..a", "a..", ".hidden", "x/y/z/new-file"}) {
    auto joined = Files::SafeJoin(base.path(), relative);
    ASSERT_TRUE(joined) << relative << ": " << joined.error();
    EXPECT_EQ(*joined, base.path() / relative);
  }
}

TEST(FilesSafeJoin, RefusesUnsafePaths) {
  TemporaryFolder base;
  std::string deep;
  // Builds 65 folders and a file, 66 segments in 131 characters, so that depth is the reason for
  // refusal. The 5000-character case below is a single segment, so there it is length.
  for (int i = 0; i < 65; ++i) deep += "d/";
  deep += "f";
  // Paths are judged as written, not after being simplified: "a/.." would stay inside the base and
  // is refused all the same. The NUL case needs its explicit length of 7, or the string would end
  // after "a" and be a valid path.
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"", "empty"},           {"/etc/passwd", "absolute"},
      {"../x", "\"..\""},      {"a/../../x", "\"..\""},
      {"a/..", "\"..\""},      {".", "\".\""},
      {"a/./b", "\".\""},      {"a//b", "empty segment"},
      {"a/", "empty segment"}, {"a\\b", "backslash"},
      {"..\\x", "backslash"},  {std::string("a\0/../x", 7), "NUL"},
      {deep, "deeper"},        {std::string(5000, 'a'), "longer"},
  };
  for (const auto& [relative, reason] : cases) {
    auto joined = Files::SafeJoin(base.path(), relative);
    ASSERT_FALSE(joined) << relative;
    EXPECT_NE(joined.error().find(reason), std::string::npos) << relative << ": " << joined.error();
  }
}

TEST(FilesSafeJoin, RefusesLinksAndFilesOnTheWay) {
  TemporaryFolder base, outside;
  fs::create_directory(base / "real");
  fs::create_directory_symlink(outside.path(), base / "real/link");
  WriteText(base / "file", "x");
  // The link is refused as the last step, as a step on the way, and when the parts after it do not
  // exist yet. An ordinary file is refused as soon as something is to lie beneath it.
  for (const std::string relative : {"real/link", "real/link/x", "real/link/new/deeper", "file/x"}) {
    EXPECT_FALSE(Files::SafeJoin(base.path(), relative)) << relative;
  }
  // The last part need not exist, so a path can be joined before its file is created; this also
  // shows that the folder "real" was not what caused the refusals above.
  EXPECT_TRUE(Files::SafeJoin(base.path(), "real/other"));
}

TEST(FilesWriteAtomic, ReplacesContentKeepsTheModeAndLeavesNoTemporaryFile) {
  TemporaryFolder folder;
  const fs::path path = folder / "settings.json";
  WriteText(path, "old content that is longer");
  ::chmod(path.c_str(), 0640);
  // No mode is passed, so the file's own 0640 has to survive the replacement. The new text is
  // shorter than the old, so any leftover tail would show in the comparison.
  ASSERT_TRUE(Files::WriteFileAtomic(path, "new"));
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);

  ASSERT_TRUE(Files::WriteFileAtomic(folder / "fresh", "x", 0600));
  EXPECT_EQ(ModeOf(folder / "fresh"), 0600u);
  // Exactly settings.json and fresh; a temporary file left behind would make it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(FilesWriteAtomic, RefusesALinkAndAMissingFolder) {
  TemporaryFolder folder, outside;
  WriteText(outside / "target", "untouched");
  fs::create_symlink(outside / "target", folder / "link");
  EXPECT_FALSE(Files::WriteFileAtomic(folder / "link", "changed"));
  EXPECT_EQ(ReadText(outside / "target"), "untouched");
  // Two wrong outcomes are ruled out: writing through the link, which would change the target, and
  // replacing the link itself with a plain file.
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  // Parent folders are not created on the way; a caller needs CreateDirectories first.
  EXPECT_FALSE(Files::WriteFileAtomic(folder / "no/such/folder/file", "x"));
}

TEST(FilesRead, CountsTheCapWhileReading) {
  TemporaryFolder folder;
  WriteText(folder / "eleven", "0123456789A");
  // The cap is inclusive: 11 bytes pass with a cap of 11 and are refused with 10. Too large a file
  // is an error, not a shortened result.
  EXPECT_EQ(*Files::ReadFile(folder / "eleven", 11), "0123456789A");
  auto refused = Files::ReadFile(folder / "eleven", 10);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("larger than 10 bytes"), std::string::npos);
  EXPECT_EQ(Files::ReadBytes(folder / "eleven", 64)->size(), 11u);
  EXPECT_FALSE(Files::ReadFile(folder / "missing", 64));
  EXPECT_FALSE(Files::ReadFile(folder.path(), 64)) << "a folder is not a file";
  EXPECT_FALSE(Files::ReadFile("/dev/zero", 64)) << "a device could read forever";
}

// A named pipe without a writer would block an ordinary open for ever; a link is refused even when
// it leads to a plain file, since the engine's files are never links.
TEST(FilesRead, RefusesPipesAndLinksAtOnceWhicheverWayTheFileIsRead) {
  TemporaryFolder folder;
  WriteText(folder / "plain", "text");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_symlink(folder / "pipe", folder / "link-to-pipe");
  fs::create_symlink(folder / "plain", folder / "link-to-plain");
  struct Case {
    const char* name;
    const char* says;
  };
  // The link to the pipe must be reported as a link, not as a pipe, so the link itself is judged
  // rather than what it leads to.
  for (const Case& c : {Case{"pipe", "not a regular file"}, Case{"link-to-pipe", "symbolic link"},
                        Case{"link-to-plain", "symbolic link"}}) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder / c.name;
    auto text = Files::ReadFile(path, 64);
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find(c.says), std::string::npos) << text.error();
    EXPECT_FALSE(Files::ReadBytes(path, 64));
    EXPECT_FALSE(Files::ReadChunks(path, [](std::string_view) -> engine::Result<void> { return {}; }));
    EXPECT_FALSE(Files::CopyFile(path, folder / "copy"));
    // A refused source must not leave an empty destination behind. Every round uses the same name,
    // so a leftover would also blur the next one.
    EXPECT_FALSE(fs::exists(folder / "copy"));
  }
  // The same file that was refused through its link reads normally by its own name.
  EXPECT_EQ(*Files::ReadFile(folder / "plain", 64), "text");
}

TEST(FilesRead, ChunksArriveInOrderAndASinkFailureEndsTheRead) {
  TemporaryFolder folder;
  const std::string big(200000, 'x');
  // The different ending makes a lost or misplaced last chunk visible, which a run of equal
  // letters alone could hide.
  WriteText(folder / "big", big + "end");
  std::string seen;
  ASSERT_TRUE(Files::ReadChunks(folder / "big", [&](std::string_view chunk) -> engine::Result<void> {
    seen += chunk;
    return {};
  }));
  EXPECT_EQ(seen, big + "end");
  int calls = 0;
  auto stopped = Files::ReadChunks(folder / "big", [&](std::string_view) -> engine::Result<void> {
    ++calls;
    return engine::Fail("enough");
  });
  ASSERT_FALSE(stopped);
  // The sink's own error comes back unchanged, and the count of one shows that no chunk is
  // delivered after the failure.
  EXPECT_EQ(stopped.error(), "enough");
  EXPECT_EQ(calls, 1);
}

TEST(FilesCopyTree, CopiesFilesFoldersAndModesAndHonoursSkip) {
  TemporaryFolder source, target;
  WriteText(source / "top.txt", "top");
  WriteText(source / "a/b/deep.bin", std::string("\0\1\2", 3));
  WriteText(source / "a/skip.me", "no");
  WriteText(source / "run.sh", "#!/bin/sh\n");
  ::chmod((source / "run.sh").c_str(), 0755);
  WriteText(target / "top.txt", "old");

  // The skip callback gets paths relative to the source root, such as "a/skip.me", and returns
  // true to leave an entry out.
  ASSERT_TRUE(
      Files::CopyTree(source.path(), target / "out", [](const fs::path& rel) { return rel == "a/skip.me"; }));
  // Copies into a folder that already has content. Files of the same name are overwritten, while
  // the "out" tree from the first copy, absent from the source, is still there for the checks
  // below.
  ASSERT_TRUE(Files::CopyTree(source.path(), target.path()));
  EXPECT_EQ(ReadText(target / "out/top.txt"), "top");
  EXPECT_EQ(ReadText(target / "out/a/b/deep.bin"), std::string("\0\1\2", 3));
  EXPECT_FALSE(fs::exists(target / "out/a/skip.me"));
  EXPECT_EQ(ModeOf(target / "out/run.sh"), 0755u);
  EXPECT_EQ(ReadText(target / "top.txt"), "top") << "existing files are overwritten";
}

TEST(FilesCopyTree, NeverFollowsLinks) {
  TemporaryFolder source, target, outside;
  WriteText(outside / "secret", "secret");
  WriteText(source / "a/file", "x");
  fs::create_directory_symlink(outside.path(), source / "a/linked-folder");
  auto copied = Files::CopyTree(source.path(), target / "out");
  // A link in the source fails the copy as a whole; it is neither skipped quietly nor recreated as
  // a link.
  ASSERT_FALSE(copied);
  EXPECT_NE(copied.error().find("symbolic link"), std::string::npos) << copied.error();
  EXPECT_FALSE(fs::exists(target / "out/a/linked-folder/secret"));

  // A link where the copy would go is not written through either.
  TemporaryFolder source2, target2;
  WriteText(source2 / "sub/file", "x");
  fs::create_directory_symlink(outside.path(), target2 / "sub");
  // Here the source is plain and the target holds the link: following "sub" would have put the
  // file into the outside folder.
  EXPECT_FALSE(Files::CopyTree(source2.path(), target2.path()));
  EXPECT_FALSE(fs::exists(outside / "file"));
}

TEST(FilesRemoveTree, RemovesLinksNotWhatTheyPointAt) {
  TemporaryFolder folder, outside;
  WriteText(outside / "keep/me", "kept");
  WriteText(folder / "tree/a/b/file", "x");
  fs::create_directory_symlink(outside / "keep", folder / "tree/a/link-to-outside");
  fs::create_symlink(outside / "keep/me", folder / "tree/file-link");
  ASSERT_TRUE(Files::RemoveTree(folder / "tree"));
  // symlink_status looks at the entry itself. Plain exists follows links, so it would answer for a
  // link's target instead.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "tree")));
  EXPECT_EQ(ReadText(outside / "keep/me"), "kept");

  fs::create_directory_symlink(outside / "keep", folder / "top-link");
  // The starting path may itself be a link; then just the link goes, and the folder behind it
  // keeps its content.
  ASSERT_TRUE(Files::RemoveTree(folder / "top-link"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "top-link")));
  EXPECT_EQ(ReadText(outside / "keep/me"), "kept");

  // Nothing to remove counts as success, so removal can be repeated without checking first.
  EXPECT_TRUE(Files::RemoveTree(folder / "never-there"));
}

TEST(FilesCreateDirectories, MakesEveryStepWithTheModeAndRefusesAFileOnTheWay) {
  TemporaryFolder folder;
  ASSERT_TRUE(Files::CreateDirectories(folder / "a/b/c", 0700));
  // The mode applies to the folders made along the way too, not just to the last one.
  EXPECT_EQ(ModeOf(folder / "a"), 0700u);
  EXPECT_EQ(ModeOf(folder / "a/b/c"), 0700u);
  EXPECT_TRUE(Files::CreateDirectories(folder / "a/b/c")) << "existing folders are fine";
  WriteText(folder / "file", "x");
  EXPECT_FALSE(Files::CreateDirectories(folder / "file/sub"));
}

}  // namespace
