/*
 * Wraps POSIX file calls so that failures come back as a Result whose text names the path and the
 * system's reason. Replacing writes meet in ReplaceAtomically, which lets a callback fill a
 * temporary file and then renames it into place. Reads meet in OpenRegularFile, which vets the
 * opened descriptor rather than the name, and then run through ReadAll. Tree deletion recurses
 * over open folder descriptors, while tree copying keeps a list of pending folders and calls
 * CopyFile for each file. No state is kept between calls.
 */
#include "engine/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Copies the text at once, since a later strerror call may overwrite the buffer it returns.
std::string Why(int error) { return std::strerror(error); }

// Takes the error number by value, so errno is read at the call, before building the message can
// change it.
Error FailAt(const fs::path& path, std::string_view what, int error) {
  return Fail(std::string(what) + " " + path.string() + ": " + Why(error));
}

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  // -1 stands for owning nothing; Reset and the destructor then do nothing.
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Ownership moves by assignment only: with copying deleted and no move constructor declared, an
  // Fd cannot be returned from a named local, which is why OpenRegularFile fills one through a
  // reference.
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it; from here on the caller must close it.
  int Release() { return std::exchange(fd_, -1); }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A write may take fewer bytes than offered: with 100 to go and 60 written, data moves on by 60
// and the loop offers the other 40. On false, errno still holds the cause, so callers must read it
// before making another call.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The rename is durable only once the folder's entry is on disk too.
void SyncFolderOf(const fs::path& folder) {
  // A folder cannot be opened for writing; a read-only descriptor is enough for fsync.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// A bare name such as "save.dat" has an empty parent, and opening an empty path fails, so the
// current folder is named explicitly.
fs::path FolderOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// A temporary sibling of `path` that holds `fill`'s output; renamed over `path` when all went well.
template <class Fill>
Result<void> ReplaceAtomically(const fs::path& path, unsigned mode, Files::FolderSync folderSync, Fill&& fill) {
  // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) about "." + std::string.
  std::string name = ".";
  name += path.filename().string();
  name += ".tmp-XXXXXX";
  // For "dir/a.png" this gives "dir/.a.png.tmp-XXXXXX". Staying in the same folder keeps both
  // names on one file system, which rename requires.
  std::string pattern = (FolderOf(path) / name).string();
  // mkostemp writes the chosen name back into pattern, so temporary may only be copied from it
  // afterwards.
  Fd out(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!out.valid()) return FailAt(path, "cannot create a temporary file for", errno);
  const fs::path temporary = pattern;
  // Every failure after the file is created must go through here, or the temporary file stays
  // behind. The Error argument is built before the body runs, so close and unlink cannot disturb
  // the errno it reports.
  auto discard = [&](Error error) -> Result<void> {
    out.Reset();
    ::unlink(temporary.c_str());
    return error;
  };
  if (Result<void> filled = fill(out.get()); !filled) return discard(Fail(filled.error()));
  // mkostemp creates the file with mode 0600. fchmod sets the wanted bits exactly, without the
  // umask, and before the file appears under its final name.
  if (::fchmod(out.get(), mode & 07777) != 0) return discard(FailAt(path, "cannot set the mode of", errno));
  // Must come before the rename: otherwise a crash could leave the final name pointing at content
  // that never reached the disk.
  if (::fsync(out.get()) != 0) return discard(FailAt(path, "cannot flush", errno));
  // Closed by hand because some file systems report a write error only here. Release comes first
  // so that discard does not close the same number a second time.
  if (::close(out.Release()) != 0) return discard(FailAt(path, "cannot close", errno));
  if (::rename(temporary.c_str(), path.c_str()) != 0) return discard(FailAt(path, "cannot replace", errno));
  if (folderSync == Files::FolderSync::Now) SyncFolderOf(FolderOf(path));
  return {};
}

// Opens `path` for reading: a link at the last step, or anything but a regular file, is refused
// before a byte is read. O_NONBLOCK makes opening a named pipe return at once instead of waiting
// for a writer; it is dropped again for the regular file.
Result<struct stat> OpenRegularFile(const fs::path& path, Fd& in) {
  in = Fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!in.valid()) {
    if (errno == ELOOP) return Fail(path.string() + " is a symbolic link; not read");
    return FailAt(path, "cannot open", errno);
  }
  struct stat info {};
  // Asks the descriptor, not the path, so the answer concerns the very file that will be read even
  // if the name is replaced meanwhile.
  if (::fstat(in.get(), &info) != 0) return FailAt(path, "cannot inspect", errno);
  if (!S_ISREG(info.st_mode)) return Fail(path.string() + " is not a regular file");
  const int flags = ::fcntl(in.get(), F_GETFL);
  if (flags < 0 || ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FailAt(path, "cannot read", errno);
  return info;
}

// Feeds the sink up to 64 KiB at a time until read returns 0. The view points into a local buffer
// that the next read overwrites, so a sink must copy whatever it keeps. An empty file never calls
// the sink.
template <class Sink>
Result<void> ReadAll(int fd, const fs::path& path, Sink&& sink) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailAt(path, "cannot read", errno);
    }
    if (got == 0) return {};
    if (Result<void> taken = sink(std::string_view(chunk, static_cast<std::size_t>(got))); !taken) return taken;
  }
}

template <class Bytes>
Result<Bytes> ReadCapped(const fs::path& path, std::size_t maxBytes) {
  Fd in;
  Result<struct stat> info = OpenRegularFile(path, in);
  if (!info) return Fail(info.error());
  Bytes bytes;
  // The size on disk is a hint only: the file may grow while it is read.
  bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info->st_size), maxBytes));
  Result<void> read = ReadAll(in.get(), path, [&](std::string_view chunk) -> Result<void> {
    // Checked before the insert, so the buffer never holds more than maxBytes. With a cap of
    // 100000, a first chunk of 65536 fits and a second of 40000 would make 105536 and fails;
    // exactly 100000 bytes pass.
    if (bytes.size() + chunk.size() > maxBytes)
      return Fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    return {};
  });
  if (!read) return Fail(read.error());
  return bytes;
}

// Declared ahead because RemoveEntry and RemoveContents call each other. Each level of nesting
// holds one folder descriptor open; shown serves error messages only, the calls work on folder and
// name.
Result<void> RemoveContents(int folder, const fs::path& shown);

// Removes the entry `name` of the open folder; folders are entered without following links.
Result<void> RemoveEntry(int folder, const char* name, const fs::path& shown) {
  // Tried first without asking for the type: files and links go at once, and a folder answers
  // EISDIR on Linux or EPERM under POSIX, which leads to the descent below.
  if (::unlinkat(folder, name, 0) == 0 || errno == ENOENT) return {};
  if (errno != EISDIR && errno != EPERM) return FailAt(shown, "cannot delete", errno);
  Fd sub(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!sub.valid()) {
    // Replaced by a link or a file between the two calls: delete that instead.
    if (errno == ENOTDIR || errno == ELOOP) {
      if (::unlinkat(folder, name, 0) == 0 || errno == ENOENT) return {};
    }
    return FailAt(shown, "cannot open", errno);
  }
  if (Result<void> inner = RemoveContents(sub.get(), shown); !inner) return inner;
  sub.Reset();
  if (::unlinkat(folder, name, AT_REMOVEDIR) != 0 && errno != ENOENT) return FailAt(shown, "cannot delete", errno);
  return {};
}

Result<void> RemoveContents(int folder, const fs::path& shown) {
  // closedir closes the descriptor given to fdopendir, but folder is still needed for the
  // deletions after the listing, so the listing gets a duplicate.
  const int listed = ::dup(folder);
  if (listed < 0) return FailAt(shown, "cannot list", errno);
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    // Saved first, as close may overwrite errno.
    const int error = errno;
    ::close(listed);
    return FailAt(shown, "cannot list", error);
  }
  // Names are gathered before anything is deleted, since removing entries during a listing can
  // make readdir's results unreliable.
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  for (const auto& name : names)
    if (Result<void> removed = RemoveEntry(folder, name.c_str(), shown / name); !removed) return removed;
  return {};
}

}  // namespace

Result<void> Files::CheckRelativePath(std::string_view relative) {
  if (relative.empty()) return Fail("empty path");
  if (relative.size() > kMaxRelativePathBytes)
    return Fail("path longer than " + std::to_string(kMaxRelativePathBytes) + " bytes");
  if (relative.find('\0') != std::string_view::npos) return Fail("path contains NUL");
  if (relative.find('\\') != std::string_view::npos) return Fail("path contains a backslash");
  if (relative.front() == '/') return Fail("absolute path");
  std::size_t segments = 0;
  std::size_t start = 0;
  // The <= gives a trailing slash its own turn: for "a/" the first segment ends at 1, start
  // becomes 2, equal to the size, and the empty segment found there is refused. For "a/b" start
  // ends at 4, past the size of 3.
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view segment = relative.substr(start, end - start);
    if (segment.empty()) return Fail("path has an empty segment");
    if (segment == "." || segment == "..") return Fail("path has a \"" + std::string(segment) + "\" segment");
    if (++segments > kMaxRelativePathSegments)
      return Fail("path deeper than " + std::to_string(kMaxRelativePathSegments) + " folders");
    start = end + 1;
  }
  return {};
}

Result<fs::path> Files::SafeJoin(const fs::path& base, std::string_view relative) {
  if (Result<void> checked = CheckRelativePath(relative); !checked)
    return Fail(checked.error() + ": " + std::string(relative));
  fs::path joined = base;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    // An absolute operand would make /= throw base away; CheckRelativePath has already ruled that
    // out.
    joined /= std::string(relative.substr(start, end - start));
    const bool last = end == relative.size();
    struct stat info {};
    if (::lstat(joined.c_str(), &info) != 0) {
      if (errno == ENOENT) {
        // Below a missing step there is nothing to inspect, so the rest is appended as text: with
        // base "/data", "a/b/c" and no "b", the result is "/data/a/b/c".
        joined = base / fs::path(std::string(relative));
        break;  // nothing further down exists yet
      }
      return FailAt(joined, "cannot inspect", errno);
    }
    if (S_ISLNK(info.st_mode)) return Fail("symbolic link on the way: " + std::string(relative.substr(0, end)));
    if (!last && !S_ISDIR(info.st_mode))
      return Fail("not a folder on the way: " + std::string(relative.substr(0, end)));
    start = end + 1;
  }
  return joined;
}

Result<void> Files::WriteFileAtomic(const fs::path& path, std::string_view bytes, unsigned newFileMode) {
  // The sink's result can be ignored here: WriteFileAtomicStreamed remembers a failed write
  // itself.
  const auto whole = [bytes](const ByteSink& write) -> Result<void> {
    write(bytes);
    return {};
  };
  return WriteFileAtomicStreamed(path, whole, newFileMode);
}

Result<void> Files::WriteFileAtomicStreamed(const fs::path& path,
                                            const std::function<Result<void>(const ByteSink&)>& produce,
                                            unsigned newFileMode, FolderSync folderSync) {
  unsigned mode = newFileMode;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) return Fail(path.string() + " is a symbolic link; not replaced");
    if (!S_ISREG(info.st_mode)) return Fail(path.string() + " is not a regular file");
    // st_mode also carries the file type; the mask leaves the permission bits, so 0100644 becomes
    // 0644.
    mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return FailAt(path, "cannot inspect", errno);
  }
  return ReplaceAtomically(path, mode, folderSync, [&](int fd) -> Result<void> {
    int writeError = 0;
    const ByteSink sink = [&](std::string_view bytes) {
      if (WriteAll(fd, bytes.data(), bytes.size())) return true;
      writeError = errno;
      return false;
    };
    Result<void> made = produce(sink);
    // Looked at before produce's own result, so a producer that ignores a false from the sink
    // cannot get a truncated file renamed into place.
    if (writeError != 0) return FailAt(path, "cannot write", writeError);
    return made;
  });
}

Result<unsigned> Files::Mode(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return FailAt(path, "cannot inspect", errno);
  if (!S_ISREG(info.st_mode)) return Fail(path.string() + " is not a regular file");
  return static_cast<unsigned>(info.st_mode & 07777);
}

Result<std::string> Files::ReadFile(const fs::path& path, std::size_t maxBytes) {
  return ReadCapped<std::string>(path, maxBytes);
}

Result<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path, std::size_t maxBytes) {
  return ReadCapped<std::vector<std::uint8_t>>(path, maxBytes);
}

Result<int> Files::OpenForReading(const fs::path& path) {
  Fd in;
  if (Result<struct stat> info = OpenRegularFile(path, in); !info) return Fail(info.error());
  // Without Release the destructor would close the descriptor on return.
  return in.Release();
}

Result<void> Files::ReadChunks(const fs::path& path, const std::function<Result<void>(std::string_view)>& sink) {
  Fd in;
  if (Result<struct stat> info = OpenRegularFile(path, in); !info) return Fail(info.error());
  return ReadAll(in.get(), path, sink);
}

void Files::SyncFolder(const fs::path& folder) { SyncFolderOf(folder); }

Result<void> Files::CopyFile(const fs::path& from, const fs::path& to, FolderSync folderSync) {
  Fd in;
  Result<struct stat> info = OpenRegularFile(from, in);
  if (!info) return Fail(info.error());
  struct stat target {};
  if (::lstat(to.c_str(), &target) == 0 && S_ISLNK(target.st_mode))
    return Fail(to.string() + " is a symbolic link; not replaced");
  if (::lstat(to.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return Fail(to.string() + " is a folder");
  // Takes the source's bits even when the target exists, and only the lower nine: 04755 arrives as
  // 0755, without set-user-ID.
  return ReplaceAtomically(to, info->st_mode & 0777, folderSync, [&](int out) -> Result<void> {
    return ReadAll(in.get(), from, [&](std::string_view chunk) -> Result<void> {
      if (!WriteAll(out, chunk.data(), chunk.size())) return FailAt(to, "cannot write", errno);
      return {};
    });
  });
}

Result<void> Files::CopyTree(const fs::path& from, const fs::path& to,
                             const std::function<bool(const fs::path&)>& skip, FolderSync folderSync) {
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) return FailAt(from, "cannot inspect", errno);
  if (!S_ISDIR(info.st_mode)) return Fail(from.string() + " is not a folder");
  if (Result<void> made = CreateDirectories(to); !made) return made;

  // Walks with an explicit list of (source, target, relative) folders, so depth costs no stack.
  struct Pending {
    fs::path source, target, relative;
  };
  std::vector<Pending> pending{{from, to, {}}};
  while (!pending.empty()) {
    // Moved out before pop_back, because the push_back below may reallocate the list and would
    // invalidate a reference into it.
    const Pending folder = std::move(pending.back());
    pending.pop_back();
    std::error_code error;
    // The error_code forms report instead of throwing. A failed step ends the loop and is turned
    // into a message after it, as is a failed symlink_status.
    for (fs::directory_iterator it(folder.source, error), end; !error && it != end; it.increment(error)) {
      const fs::path relative = folder.relative / it->path().filename();
      // Skipping a folder leaves out everything beneath it, since it is never added to the list.
      if (skip && skip(relative)) continue;
      const fs::path target = folder.target / it->path().filename();
      const fs::file_status status = it->symlink_status(error);
      if (error) break;
      if (fs::is_symlink(status)) return Fail("symbolic link in the source: " + relative.string());
      if (fs::is_directory(status)) {
        struct stat existing {};
        // An existing folder is merged into and keeps its mode; a new one is made with 0755 less
        // the umask, whatever the source has. It exists before it is listed, so its files have
        // somewhere to go.
        if (::lstat(target.c_str(), &existing) == 0) {
          if (S_ISLNK(existing.st_mode)) return Fail("symbolic link in the target: " + relative.string());
          if (!S_ISDIR(existing.st_mode)) return Fail("a file stands where a folder goes: " + relative.string());
        } else if (::mkdir(target.c_str(), 0755) != 0) {
          return FailAt(target, "cannot create", errno);
        }
        pending.push_back({it->path(), target, relative});
      } else if (fs::is_regular_file(status)) {
        if (Result<void> copied = CopyFile(it->path(), target, folderSync); !copied) return copied;
      } else {
        return Fail("not a regular file or folder: " + relative.string());
      }
    }
    if (error) return Fail("cannot list " + folder.source.string() + ": " + error.message());
  }
  return {};
}

Result<void> Files::RemoveTree(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return FailAt(path, "cannot inspect", errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return FailAt(path, "cannot delete", errno);
    return {};
  }
  {
    // O_NOFOLLOW makes this fail if a link has taken the folder's place since the lstat, so the
    // deletion never moves to the link's target.
    Fd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) return FailAt(path, "cannot open", errno);
    if (Result<void> inner = RemoveContents(folder.get(), path); !inner) return inner;
  }
  if (::rmdir(path.c_str()) != 0 && errno != ENOENT) return FailAt(path, "cannot delete", errno);
  return {};
}

// False means that lstat failed for whatever reason, an unsearchable parent included, not just
// that nothing is there. A dangling link gives true.
bool Files::Exists(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool Files::IsDirectory(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Files::IsRegularFile(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<void> Files::CreateDirectories(const fs::path& path, unsigned mode) {
  if (path.empty()) return Fail("empty folder path");
  fs::path walked;
  // Normalising is textual: "a/../b" becomes "b" and no "a" is made. A trailing slash yields an
  // empty last part, skipped below.
  for (const auto& part : path.lexically_normal()) {
    if (part.empty()) continue;
    walked /= part;
    struct stat info {};
    // Uses stat, so a link to a folder counts as a folder on the way.
    if (::stat(walked.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return Fail(walked.string() + " is not a folder");
      continue;
    }
    if (errno != ENOENT) return FailAt(walked, "cannot inspect", errno);
    // EEXIST is accepted because another process may create the folder between the stat and this
    // call. The umask applies to mode here, unlike in ReplaceAtomically.
    if (::mkdir(walked.c_str(), mode & 07777) != 0 && errno != EEXIST)
      return FailAt(walked, "cannot create", errno);
  }
  return {};
}

}  // namespace engine
