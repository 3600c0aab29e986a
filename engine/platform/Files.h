#pragma once
// Files and folders for outside-chosen names and for data that must survive a crash: a checked join of
// a relative path under a base, atomic writes, capped reads, and copy and delete of whole trees that
// never follow symbolic links.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Result.h"

namespace engine {

class Files {
 public:
  // Whether a replacing write also flushes its folder's entry at once (Now), or leaves that to one
  // SyncFolder call for many files (Later: the file's bytes are still flushed before the rename).
  enum class FolderSync { Now, Later };

  // Longest relative path and deepest nesting a checked path may have.
  static constexpr std::size_t kMaxRelativePathBytes = 4096;
  static constexpr std::size_t kMaxRelativePathSegments = 64;

  // Accepts "a/b/c": refuses empty text, a leading "/", backslashes, NUL, empty segments (also a
  // trailing "/"), "." and "..", and paths longer or deeper than the bounds above.
  static Result<void> CheckRelativePath(std::string_view relative);

  // base / relative, after CheckRelativePath, with no symbolic link at any existing step below base
  // (the final one included) and no non-folder on the way. The base itself is trusted.
  static Result<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view relative);

  // Replaces `path` through a temporary file in its folder (written, flushed to disk, renamed), so a
  // reader sees the old or the new content, never a mix. An existing file keeps its permission bits;
  // a new one gets `newFileMode`. A symbolic link at `path` is refused, not replaced or followed.
  static Result<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                      unsigned newFileMode = 0644);

  // The same with the content made piece by piece: `produce` hands each piece to the sink it is given
  // (false from the sink: the write failed). A failure of either leaves the old file as it was.
  using ByteSink = std::function<bool(std::string_view bytes)>;
  static Result<void> WriteFileAtomicStreamed(const std::filesystem::path& path,
                                              const std::function<Result<void>(const ByteSink&)>& produce,
                                              unsigned newFileMode = 0644, FolderSync folderSync = FolderSync::Now);

  // Flushes a folder's entries (renames and removals in it) to disk.
  static void SyncFolder(const std::filesystem::path& folder);

  // The permission bits of a regular file (not followed through a link).
  static Result<unsigned> Mode(const std::filesystem::path& path);

  // Every read below opens the file without following a link at its last step and without waiting
  // (a named pipe or a device would block the frame), then refuses anything but a regular file.

  // The whole regular file, refused when it holds more than `maxBytes` (counted while reading).
  static Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes);
  static Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path, std::size_t maxBytes);
  // A descriptor of the regular file, open for reading, for libraries that read by themselves; the
  // caller closes it.
  static Result<int> OpenForReading(const std::filesystem::path& path);
  // Hands the regular file to `sink` piece by piece; a failed sink ends the read with its error.
  static Result<void> ReadChunks(const std::filesystem::path& path,
                                 const std::function<Result<void>(std::string_view)>& sink);

  // Copies one regular file over `to` atomically, keeping the source's permission bits. Neither end
  // may be a symbolic link.
  static Result<void> CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                               FolderSync folderSync = FolderSync::Now);

  // Copies the tree under `from` into `to` (created when missing), overwriting files. A symbolic
  // link or special file in the source, or a link where the copy would go, fails the copy; files
  // copied before the failure stay. `skip` receives each path relative to `from`.
  static Result<void> CopyTree(const std::filesystem::path& from, const std::filesystem::path& to,
                               const std::function<bool(const std::filesystem::path&)>& skip = {},
                               FolderSync folderSync = FolderSync::Now);

  // Deletes a file, a link (not its target) or a whole folder tree; links inside are removed, never
  // followed. A missing path is success.
  static Result<void> RemoveTree(const std::filesystem::path& path);

  // Whether anything (a link counts as itself) is at `path`.
  static bool Exists(const std::filesystem::path& path);
  static bool IsDirectory(const std::filesystem::path& path);
  static bool IsRegularFile(const std::filesystem::path& path);

  // mkdir -p: folders made here get `mode`; an existing non-folder on the way fails.
  static Result<void> CreateDirectories(const std::filesystem::path& path, unsigned mode = 0755);
};

}  // namespace engine
