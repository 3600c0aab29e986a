// Archive bytes extracted into a scratch folder. Whatever the input, nothing may appear outside the
// output folder, no link may appear inside it, and a failed extraction leaves no output folder.
//
// Mutated bytes rarely stay a readable archive, so the mutator reads the entries (names, data, method,
// file type) and changes those: hostile and clashing names, links and special files, other methods,
// false check sums. It writes the archive again by hand, so that it can write what libzip would not.

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/ZipArchive.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Declared ahead because Scratch registers it, while its own body calls Scratch.
void RemoveScratch();

// Makes one private folder per process on the first call and returns the same path afterwards.
// mkdtemp replaces the X characters inside `pattern` itself, so the string holds the real name
// once it returns.
const fs::path& Scratch() {
  static const fs::path scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "tessivane-fuzz-zip-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  // Registered after the path is made, so it runs before the path is destroyed. A crash leaves the
  // folder, beside the input that made it.
  [[maybe_unused]] static const bool removedAtExit = std::atexit(RemoveScratch) == 0;
  return scratch;
}

void RemoveScratch() {
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // an exit handler would terminate the process.
  std::error_code ignored;
  fs::remove_all(Scratch(), ignored);
}

constexpr std::size_t kMaxEntryData = 16u << 10;
constexpr std::size_t kMaxEntries = 24;

// One archive member in a form that can be changed freely. Sizes, offsets and check sums are not
// stored here, because Write works them out; the two flags ask it to falsify them.
struct Entry {
  std::string name;
  Bytes data;  // as it decodes
  std::uint16_t method = ZIP_CM_STORE;
  std::uint16_t flags = 0;
  std::uint8_t system = ZIP_OPSYS_UNIX;
  // The upper 16 bits hold the Unix mode, here a regular file with permissions 644.
  std::uint32_t attributes = 0100644u << 16;
  bool wrongCrc = false;
  bool wrongSize = false;
};

struct SourceCloser {
  // Discarding closes the archive without writing any changes back.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The buffer stays the caller's, as the source is created without being told to free it. At most
// kMaxEntries members are read, and one that cannot be opened still keeps its name, with empty
// data.
bool Parse(const std::uint8_t* data, std::size_t size, std::vector<Entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (source == nullptr) return false;
  std::unique_ptr<zip_t, SourceCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    // libzip takes over the source only when the open succeeds, so after a failure it has to be
    // freed here.
    zip_source_free(source);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count && entries.size() < kMaxEntries; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    Entry entry;
    // The raw flag returns the name's bytes without conversion, so odd encodings survive the round
    // trip.
    if (const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW)) entry.name = name;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Methods other than deflate become plain storage, since those two are what Write can produce
    // from decoded data.
    if (zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_COMP_METHOD))
      entry.method = stat.comp_method == ZIP_CM_DEFLATE ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    zip_file_get_external_attributes(archive.get(), index, 0, &entry.system, &entry.attributes);
    if (zip_file_t* file = zip_fopen_index(archive.get(), index, 0)) {
      entry.data.resize(kMaxEntryData);
      // One read of up to 16 KiB, so longer members are cut there. An error gives a negative
      // count, which becomes empty data.
      const zip_int64_t got = zip_fread(file, entry.data.data(), entry.data.size());
      entry.data.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      zip_fclose(file);
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

// Low byte first, as zip fields are; higher bits are dropped. Put32 builds on it, so 0x04034b50
// comes out as 50 4b 03 04.
void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

Bytes Deflate(const Bytes& plain) {
  z_stream stream{};
  // Negative window bits ask for a raw deflate stream, because zip members carry no zlib header or
  // trailer.
  if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives enough room for the worst case, which lets a single call with Z_FINISH
  // complete the stream.
  Bytes out(deflateBound(&stream, static_cast<uLong>(plain.size())));
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Members go to `out` as local header plus data, while the matching central records gather in
// `directory`, which is appended after the last member and followed by the end record.
Bytes Write(const std::vector<Entry>& entries) {
  Bytes out, directory;
  for (const Entry& e : entries) {
    const Bytes packed = e.method == ZIP_CM_DEFLATE ? Deflate(e.data) : e.data;
    // The check sum covers the data before packing. Flipping one bit of it below is enough to make
    // it false.
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, e.data.data(), static_cast<uInt>(e.data.size())));
    if (e.wrongCrc) crc ^= 1;
    const auto size = static_cast<std::uint32_t>(e.data.size() + (e.wrongSize ? 1 : 0));
    // Taken before the local header is added, so the central record points at the start of that
    // header.
    const auto offset = static_cast<std::uint32_t>(out.size());
    // Both headers share most fields in the same order, so one loop writes them and they agree on
    // name, sizes and flags. The central one has extra fields in between.
    for (Bytes* header : {&out, &directory}) {
      const bool central = header == &directory;
      Put32(*header, central ? 0x02014b50 : 0x04034b50);
      // The high byte names the system that decides how the attributes are read; the low byte is
      // the format version, 20 for 2.0.
      if (central) Put16(*header, (static_cast<std::uint32_t>(e.system) << 8) | 20);
      Put16(*header, 20);
      Put16(*header, e.flags);
      Put16(*header, e.method);
      // The upper half is the date, 0x21 = 1 << 5 | 1, for month 1 and day 1 with a year offset of
      // 0 from 1980.
      Put32(*header, 0x00210000);  // 1980-01-01 00:00
      Put32(*header, crc);
      Put32(*header, static_cast<std::uint32_t>(packed.size()));
      Put32(*header, size);
      Put16(*header, static_cast<std::uint32_t>(e.name.size()));
      Put16(*header, 0);
      if (central) {
        Put16(*header, 0);
        Put16(*header, 0);
        Put16(*header, 0);
        Put32(*header, e.attributes);
        Put32(*header, offset);
      }
      header->insert(header->end(), e.name.begin(), e.name.end());
    }
    out.insert(out.end(), packed.begin(), packed.end());
  }
  const auto directoryAt = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  Put32(out, 0x06054b50);
  // Two 16-bit disk numbers, both zero, written as one value.
  Put32(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size()));
  Put32(out, directoryAt);
  Put16(out, 0);
  return out;
}

const char* const kPieces[] = {"..",    ".",  "",  "data", "a",        "A",        "folder", "file.bin", "\\",
                               "..\\x", "C:", "/", "con",  "\xC3\xA9", "\xFF\xFE", "x\x01y", "name ",    "~"};

// One part in sixteen is 100 to 399 letters long, to reach name length limits.
std::string Piece(std::minstd_rand& random) {
  if (random() % 16 == 0) return std::string(100 + random() % 300, 'n');
  return kPieces[random() % std::size(kPieces)];
}

// One to four parts joined by slashes. One name in eight starts with a slash, and one in six ends
// with one.
std::string PathName(std::minstd_rand& random) {
  std::string name = random() % 8 == 0 ? "/" : "";
  for (unsigned parts = 1 + random() % 4; parts > 0; --parts) {
    name += Piece(random);
    if (parts > 1 || random() % 6 == 0) name += '/';
  }
  return name;
}

// `entries` must not be empty, since the second case picks from it. `name` may belong to the very
// entry that is picked, which is harmless because that name is copied first.
void MutateName(std::string& name, const std::vector<Entry>& entries, std::minstd_rand& random) {
  switch (random() % 5) {
    case 0:
      name = PathName(random);
      break;
    case 1:
      name.insert(random() % (name.size() + 1), Piece(random) + "/");
      break;
    case 2: {  // a name another entry has, or the same but for case or a trailing slash
      std::string other = entries[random() % entries.size()].name;
      // Flipping this bit changes the case of an ASCII letter, 'a' 0x61 to 'A' 0x41; other
      // characters turn into different ones.
      if (random() % 2 && !other.empty()) other[0] = static_cast<char>(other[0] ^ 0x20);
      if (random() % 3 == 0) other += '/';
      name = other;
      break;
    }
    default: {
      Bytes bytes(name.begin(), name.end());
      const std::size_t size = bytes.size();
      bytes.resize(std::max<std::size_t>(size + 16, 64));
      bytes.resize(LLVMFuzzerMutate(bytes.data(), size, bytes.size()));
      name.assign(bytes.begin(), bytes.end());
    }
  }
}

// Modes for regular files, a directory, a symbolic link, a FIFO, character and block devices and a
// socket, then no type at all and all type bits set.
const std::uint32_t kModes[] = {0100644, 0100755, 040755, 0120777, 010644, 020644, 060644, 0140644, 0, 0170000};

void MutateEntries(std::vector<Entry>& entries, std::minstd_rand& random) {
  // An empty list always takes this branch, because the cases below need an entry to pick.
  if (entries.empty() || random() % 10 == 0) {
    if (entries.size() < kMaxEntries) {
      Entry fresh;
      fresh.name = PathName(random);
      fresh.data.assign(random() % 64, static_cast<std::uint8_t>(random()));
      fresh.method = random() % 2 ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
      entries.push_back(std::move(fresh));
    }
    return;
  }
  Entry& e = entries[random() % entries.size()];
  switch (random() % 9) {
    case 0:
    case 1:
      MutateName(e.name, entries, random);
      break;
    case 2: {
      const std::size_t size = e.data.size();
      e.data.resize(kMaxEntryData);
      e.data.resize(LLVMFuzzerMutate(e.data.data(), size, e.data.size()));
      break;
    }
    case 3:
      // One time in four the method is any number below 100. Write packs only for deflate, so
      // under other numbers the plain bytes are stored as they are.
      e.method = random() % 4 == 0 ? static_cast<std::uint16_t>(random() % 100) : random() % 2 ? 8 : 0;
      break;
    case 4:
      e.system = random() % 4 == 0 ? ZIP_OPSYS_DOS : ZIP_OPSYS_UNIX;
      e.attributes = (kModes[random() % std::size(kModes)] << 16) | (random() % 2 ? 0x10 : 0);
      break;
    case 5:
      // Bit 0, which marks a member as encrypted, is flipped about half the time; otherwise any of
      // the 16 bits may be.
      e.flags = static_cast<std::uint16_t>(e.flags ^ (1u << (random() % 2 ? 0 : random() % 16)));
      break;
    case 6:
      (random() % 2 ? e.wrongCrc : e.wrongSize) ^= true;
      break;
    case 7:
      // Adding or erasing can invalidate `e`, so it must not be used after either of these two
      // cases.
      if (entries.size() < kMaxEntries) entries.push_back(entries[random() % entries.size()]);
      break;
    default:
      entries.erase(entries.begin() + static_cast<long>(random() % entries.size()));
      break;
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  std::minstd_rand random(seed);
  std::vector<Entry> entries;
  if (random() % 8 != 0 && Parse(data, size, entries)) {
    for (unsigned rounds = 1 + random() % 3; rounds > 0; --rounds) MutateEntries(entries, random);
    const Bytes archive = Write(entries);
    // `data` is overwritten only once the new archive is known to fit; otherwise the raw mutation
    // below still starts from the original input.
    if (archive.size() <= maxSize) {
      std::memcpy(data, archive.data(), archive.size());
      return archive.size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path out = Scratch() / "out";
  const engine::ZipLimits limits{.maxEntries = 256, .maxTotalBytes = 8u << 20, .maxEntryBytes = 4u << 20};
  const auto extracted = engine::ZipArchive::ExtractToFolder(std::span(data, size), out, limits);
  // symlink_status does not follow links, so even a dangling link left at the output path counts
  // as existing.
  if (!extracted && fs::exists(fs::symlink_status(out))) __builtin_trap();
  // The walk starts at the scratch folder, not at `out`, so that files written beside the output
  // folder are seen as well.
  for (const auto& entry : fs::recursive_directory_iterator(Scratch())) {
    const fs::path relative = entry.path().lexically_relative(Scratch());
    // The first part of the relative path must be `out`: `out/a/b` passes, while a stray `x`
    // traps.
    if (relative.empty() || *relative.begin() != "out") __builtin_trap();
    if (entry.is_symlink()) __builtin_trap();
  }
  // The next input needs an output path with nothing left over, so a failed removal ends the run
  // instead of spoiling later checks.
  if (!engine::Files::RemoveTree(out)) std::abort();
  return 0;
}
