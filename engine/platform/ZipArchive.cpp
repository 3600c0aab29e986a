/*
 * Unpacks a zip archive in two passes: the first goes over the list of entries and stops at the
 * first one it cannot accept, the second writes files and folders in archive order. The two public
 * overloads differ in how they open the archive; both hand the opened handle to Extract, which
 * runs Plan and then feeds the planned list to a Writer. Plan uses the declared sizes for an early
 * refusal, and Writer counts the decoded bytes against the same limits again. Writer records each
 * thing it makes, because Extract calls Undo when an entry fails.
 */
#include "engine/platform/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ZipErrorText(int code) {
  // libzip finds exact duplicates while reading the directory; say what that means here.
  if (code == ZIP_ER_EXISTS) return "duplicate entry names";
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

struct ArchiveCloser {
  // Discards rather than closes, as the archive is only read and has no changes to write back.
  // This also lets go of the source the archive was opened from.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// One entry that passed Plan. CopyData opens the data by index and not by name, so the entry that
// was checked is the one that is read.
struct PlannedEntry {
  zip_uint64_t index = 0;
  std::string name;  // without a trailing "/"
  bool folder = false;
  bool executable = false;
  // The size the archive's directory gives; CopyData demands that the decoded data match it
  // exactly.
  std::uint64_t declaredSize = 0;
};

Error Refuse(const std::string& name, std::string_view why) {
  return Fail("zip entry \"" + name + "\" refused: " + std::string(why));
}

// Every check that needs no writing, over the whole archive, before the first byte is written.
Result<std::vector<PlannedEntry>> Plan(zip_t* archive, const ZipLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return Fail("cannot list the zip archive");
  if (static_cast<std::uint64_t>(count) > limits.maxEntries)
    return Fail("zip archive has " + std::to_string(count) + " entries; at most " +
                std::to_string(limits.maxEntries) + " are accepted");

  std::vector<PlannedEntry> plan;
  // Larger counts have returned above, so this reserves room for at most maxEntries entries.
  plan.reserve(static_cast<std::size_t>(count));
  // Three sets tell apart files, folder entries, and folders known only as a parent of some path.
  // After "a/b.txt" a later "a/" is accepted, but a file "a" is a duplicate. With the file "a"
  // first, "a/b.txt" fails the parent check below.
  std::unordered_set<std::string> files, folders, impliedFolders;
  std::uint64_t declaredTotal = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry whose name or size is unknown cannot be held to the rules below, so it ends the
    // whole plan.
    if (zip_stat_index(archive, i, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0)
      return Fail("cannot read zip entry " + std::to_string(i) + ": " + zip_strerror(archive));
    PlannedEntry entry;
    entry.index = i;
    entry.name = stat.name;
    entry.declaredSize = stat.size;
    if (!entry.name.empty() && entry.name.back() == '/') {
      entry.folder = true;
      entry.name.pop_back();
    }
    // The check sees the name without its trailing slash; the message shows it as the archive has
    // it.
    if (Result<void> safe = Files::CheckRelativePath(entry.name); !safe) return Refuse(stat.name, safe.error());
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
      return Refuse(stat.name, "encrypted");

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
      // For Unix entries the upper 16 bits hold the file mode: 0x81ED0000 gives 0100755, a regular
      // file with execute bits. Entries of other systems skip this block and so are never marked
      // executable.
      const unsigned mode = attributes >> 16;
      const unsigned type = mode & S_IFMT;
      if (type == S_IFLNK) return Refuse(stat.name, "symbolic link");
      // The mode can mark a folder whose name has no trailing slash. A type of 0 says nothing, so
      // the entry stays what its name made it.
      if (type == S_IFDIR)
        entry.folder = true;
      else if (type != 0 && type != S_IFREG)
        return Refuse(stat.name, "special file");
      entry.executable = !entry.folder && (mode & 0111) != 0;
    }

    // A folder entry may repeat a folder that earlier paths implied; nothing else may share a name.
    if (files.count(entry.name) != 0 || folders.count(entry.name) != 0 ||
        (!entry.folder && impliedFolders.count(entry.name) != 0))
      return Refuse(stat.name, "duplicate name");
    // Visits each parent of the name: "a" and then "a/b" for "a/b/c.txt". The full name joins its
    // own set only after the loop.
    for (std::size_t slash = entry.name.find('/'); slash != std::string::npos;
         slash = entry.name.find('/', slash + 1)) {
      const std::string parent = entry.name.substr(0, slash);
      if (files.count(parent) != 0) return Refuse(stat.name, "a file of the archive stands on its path");
      impliedFolders.insert(parent);
    }
    (entry.folder ? folders : files).insert(entry.name);

    if (!entry.folder) {
      if (entry.declaredSize > limits.maxEntryBytes) return Refuse(stat.name, "larger than the entry limit");
      // Sizes join the total in archive order, so the plan stops at the entry that passes the
      // bound: with 10 bytes allowed, entries of 6 and 5 stop at the second.
      declaredTotal += entry.declaredSize;
      if (declaredTotal > limits.maxTotalBytes)
        return Fail("zip archive holds more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    }
    plan.push_back(std::move(entry));
  }
  return plan;
}

// Writes the planned entries, remembering what it made so a failure can take it back.
class Writer {
 public:
  Writer(zip_t* archive, fs::path folder, const ZipLimits& limits)
      : archive_(archive), folder_(std::move(folder)), limits_(limits) {}

  // Makes sure the target folder exists. madeRoot_ notes whether it was made here, so that Undo
  // leaves alone a folder that was there before.
  Result<void> Begin() {
    if (!Files::Exists(folder_)) {
      if (Result<void> made = Files::CreateDirectories(folder_); !made) return made;
      madeRoot_ = true;
    } else if (!Files::IsDirectory(folder_)) {
      return Fail(folder_.string() + " is not a folder");
    }
    return {};
  }

  Result<void> Write(const PlannedEntry& entry) {
    auto target = Files::SafeJoin(folder_, entry.name);
    if (!target) return Refuse(entry.name, target.error());
    // Parents are made first, because an archive may list "a/b.txt" without any entry for "a", or
    // list that folder later.
    const std::size_t lastSlash = entry.name.rfind('/');
    if (lastSlash != std::string::npos) {
      if (Result<void> made = MakeFolders(entry.name.substr(0, lastSlash)); !made) return made;
    }
    if (entry.folder) return MakeFolders(entry.name);
    return WriteFile(entry, *target);
  }

  // Takes back every file and folder this writer made, newest first.
  void Undo() {
    // Going backwards removes the contents before the folder that holds them, which matters
    // because rmdir takes only empty folders.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      if (it->second)
        ::rmdir(it->first.c_str());
      else
        ::unlink(it->first.c_str());
    }
    made_.clear();
    if (madeRoot_) ::rmdir(folder_.c_str());
  }

  ZipExtraction summary;

 private:
  Result<void> MakeFolders(const std::string& relative) {
    // Goes down one part at a time from the target folder: "a/b" checks or makes "a", then "a/b".
    // When no slash is left, end becomes the length, start moves past it and the loop ends.
    fs::path walked = folder_;
    std::size_t start = 0;
    while (start <= relative.size()) {
      const std::size_t end = std::min(relative.find('/', start), relative.size());
      walked /= relative.substr(start, end - start);
      start = end + 1;
      struct stat info {};
      // lstat looks at the name itself, so a link to a folder counts as a non-folder and is
      // refused rather than followed.
      if (::lstat(walked.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return Refuse(relative, "a non-folder stands on its path");
        continue;
      }
      if (::mkdir(walked.c_str(), 0755) != 0)
        return Fail("cannot create " + walked.string() + ": " + std::strerror(errno));
      // Recorded at once, so that a failure further down the same path still takes this folder
      // back.
      made_.emplace_back(walked, true);
      ++summary.folders;
    }
    return {};
  }

  Result<void> WriteFile(const PlannedEntry& entry, const fs::path& target) {
    // O_CREAT with O_EXCL makes the existence test and the creation a single step, and it also
    // fails on a link at that name. The process umask still narrows the mode.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          entry.executable ? 0755 : 0644);
    if (fd < 0) {
      if (errno == EEXIST) return Refuse(entry.name, "a file of that name already exists");
      return Fail("cannot create " + target.string() + ": " + std::strerror(errno));
    }
    // Recorded before any data is copied, so a half-written file is taken back too.
    made_.emplace_back(target, false);
    Result<void> copied = CopyData(entry, fd);
    // close can report a write error that surfaced late. It counts only after a good copy, so that
    // it does not hide an earlier error.
    if (::close(fd) != 0 && copied) return Fail("cannot write " + target.string() + ": " + std::strerror(errno));
    if (copied) ++summary.files;
    return copied;
  }

  Result<void> CopyData(const PlannedEntry& entry, int fd) {
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive_, entry.index, 0));
    if (!file) return Fail("cannot open zip entry \"" + entry.name + "\": " + zip_strerror(archive_));
    std::vector<char> chunk(65536);
    std::uint64_t size = 0;
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
      if (got < 0) return Fail("cannot read zip entry \"" + entry.name + "\": " + zip_file_strerror(file.get()));
      if (got == 0) break;
      size += static_cast<std::uint64_t>(got);
      // summary.bytes runs over all files of the archive, size over this one. Both are compared
      // before the chunk is written, so a chunk that passes a limit does not reach the disk.
      summary.bytes += static_cast<std::uint64_t>(got);
      if (size > entry.declaredSize) return Refuse(entry.name, "holds more data than its header says");
      if (size > limits_.maxEntryBytes) return Refuse(entry.name, "larger than the entry limit");
      if (summary.bytes > limits_.maxTotalBytes)
        return Fail("zip archive holds more than " + std::to_string(limits_.maxTotalBytes) + " bytes");
      const char* data = chunk.data();
      std::size_t left = static_cast<std::size_t>(got);
      while (left > 0) {
        // write may take fewer bytes than asked for; the loop goes on from where it stopped and
        // repeats a call that a signal interrupted.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail("cannot write \"" + entry.name + "\": " + std::strerror(errno));
        data += written;
        left -= static_cast<std::size_t>(written);
      }
    }
    // Too much data has already returned inside the loop, so a difference here means the data
    // ended early.
    if (size != entry.declaredSize) return Refuse(entry.name, "holds less data than its header says");
    return {};
  }

  zip_t* archive_;
  fs::path folder_;
  // Held by reference: the limits must outlive the writer, as Extract's parameter does.
  const ZipLimits& limits_;
  bool madeRoot_ = false;
  std::vector<std::pair<fs::path, bool>> made_;  // path, is a folder
};

Result<ZipExtraction> Extract(zip_t* archive, const fs::path& folder, const ZipLimits& limits) {
  auto plan = Plan(archive, limits);
  if (!plan) return Fail(plan.error());
  Writer writer(archive, folder, limits);
  if (Result<void> begun = writer.Begin(); !begun) return Fail(begun.error());
  for (const auto& entry : *plan) {
    if (Result<void> written = writer.Write(entry); !written) {
      writer.Undo();
      return Fail(written.error());
    }
  }
  return writer.summary;
}

}  // namespace

Result<ZipExtraction> ZipArchive::ExtractToFolder(const fs::path& archive, const fs::path& folder,
                                                  const ZipLimits& limits) {
  // Opened here rather than by libzip, so a link or a named pipe is refused without waiting.
  Result<int> fd = Files::OpenForReading(archive);
  if (!fd) return Fail("cannot open zip archive " + archive.string() + ": " + fd.error());
  std::FILE* file = ::fdopen(*fd, "rb");
  if (file == nullptr) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(*fd);
    return Fail("cannot open zip archive " + archive.string() + ": " + std::strerror(error));
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);  // owns the file from here
  if (source == nullptr) {
    // The source was not created, so the file is still this function's to close.
    std::fclose(file);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Fail("cannot open zip archive " + archive.string() + ": " + text);
  }
  // ZIP_CHECKCONS asks libzip for additional consistency checks while opening. On success the
  // archive takes over the source; on failure the source stays with the caller, hence the
  // zip_source_free below.
  Archive opened(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!opened) {
    zip_source_free(source);
    std::string text = ZipErrorText(zip_error_code_zip(&error));
    zip_error_fini(&error);
    return Fail("cannot open zip archive " + archive.string() + ": " + text);
  }
  zip_error_fini(&error);
  return Extract(opened.get(), folder, limits);
}

Result<ZipExtraction> ZipArchive::ExtractToFolder(std::span<const std::uint8_t> archive, const fs::path& folder,
                                                  const ZipLimits& limits) {
  // libzip takes an empty buffer for an empty archive; a real one has at least its end record.
  if (archive.empty()) return Fail("cannot open zip archive: empty data");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads the caller's memory in place, so the span
  // must stay valid and unchanged until Extract returns.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (source == nullptr) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Fail("cannot read zip archive: " + text);
  }
  Archive opened(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!opened) {
    zip_source_free(source);
    std::string text = ZipErrorText(zip_error_code_zip(&error));
    zip_error_fini(&error);
    return Fail("cannot open zip archive: " + text);
  }
  zip_error_fini(&error);
  return Extract(opened.get(), folder, limits);
}

}  // namespace engine
