// The I/O manager: device paths, the open-file and open-directory tables, and the 13 handlers
// of IoFileMgrForUser. Every guest path is confined to its device's folder: "..", and symlinks
// that lead out of the folder, are refused with the not-found code, and so is a FIFO or device,
// which is never opened in a way that could wait.
//
// Thread rule: only the CPU token holder calls in.
#include "host/io/io_file_mgr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/io/guest_file.h"
#include "host/io/iso9660.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/time.h"

namespace {

constexpr std::size_t ROOT_MAX = 511;
constexpr std::size_t GUEST_PATH_BYTES = 512;
constexpr std::size_t DEVICE_NAME_BYTES = 64;
constexpr std::size_t HOST_PATH_MAX = 1023;
constexpr u32 DIRENT_NAME_OFFSET = 52;
constexpr std::size_t DIRENT_NAME_MAX = 255;
// Transfers that cannot go straight into (or out of) guest memory go through this much host
// memory at a time.
constexpr std::size_t BOUNCE_BYTES = 64 * 1024;

constexpr u32 PSP_O_RDONLY = 0x1;
constexpr u32 PSP_O_WRONLY = 0x2;
constexpr u32 PSP_O_APPEND = 0x100;
constexpr u32 PSP_O_CREAT = 0x200;
constexpr u32 PSP_O_TRUNC = 0x400;

struct io_file {
  platform::file_handle* stream;
  u32 used;
  u32 image;
  u64 image_base;
  u64 size;
  u64 position;
  u32 start_sector;
  // Image files: where the host stream stands, so sequential reads skip the seek (which would
  // drop the stream's buffer); ~0 when unknown.
  u64 stream_offset;
};

struct io_dir {
  u32 used;
  platform::dir_search* search;
  char name[DIRENT_NAME_MAX + 1];  // the current entry
  u32 first_pending;
  u32 end_reached;
};

std::string s_root = ".";
std::string s_image_path;
iso_dir_entry s_image_root{};
io_file s_files[IO_FILE_SLOTS];
io_dir s_dirs[IO_DIR_SLOTS];
io_callback_notify_fn s_notify = nullptr;

// The extracted tree's sector layout: where an image of the tree would hold each directory and
// file, fixed at start-up, so that raw-sector paths and the start sectors that getstat and the
// start-sector ioctl report agree with each other as they do on a disc.
struct tree_extent {
  u32 first;
  u32 sectors;
  u64 size;
  std::string host_path;
};
std::vector<tree_extent> s_tree_files;      // files with data, by first sector
std::map<std::string, u32> s_tree_sectors;  // host path -> first sector (files and directories)
diag_limit s_raw_sector_report{"io", "raw-sector opens no disc file holds", 1};

// Disc files the game asks for again and again (a loop that retries an open until it works): the
// second failed open of one path names it, once; later ones are only counted.
constexpr std::size_t MISSING_PATHS_KEPT = 32;
struct missing_path {
  std::string path;
  u32 failures;
};
std::vector<missing_path> s_missing;
diag_limit s_missing_named{"io", "disc files the game waits for", MISSING_PATHS_KEPT};
diag_limit s_missing_retries{"io", "retried opens of missing disc files", 0};
// FIFOs, devices and sockets in a device folder: refused like missing files, named.
diag_limit s_not_regular_report{"io", "opens of files that are no regular files", 16};

// The injected read delay (SKQL_IO_READ_DELAY) and the reads counted against it.
constexpr u32 READ_DELAY_MAX_MS = 60000;
io_read_delay s_read_delay;
u64 s_reads = 0;
u64 s_reads_held = 0;

// One field of a comma-separated list: a decimal number at most `max`, no sign or space; p is
// left past its digits. False on anything else.
bool decimal_field(const char*& p, u64 max, u64& out) {
  if (*p < '0' || *p > '9') return false;
  u64 v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const u64 digit = static_cast<u64>(*p - '0');
    if (digit > max || v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

void hold_read() {
  const u64 n = ++s_reads;
  if (s_read_delay.ms == 0 || n < s_read_delay.first) return;
  if (s_read_delay.count != 0 && n - s_read_delay.first >= s_read_delay.count) return;
  ++s_reads_held;
  platform::sleep_us(static_cast<u64>(s_read_delay.ms) * 1000);
}

bool trace_on() { return diag_trace_on("tarrow_io"); }

bool starts_with(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }
bool is_separator(char c) { return c == '/' || c == '\\'; }
const char* skip_separators(const char* p) {
  while (is_separator(*p)) ++p;
  return p;
}

bool is_disc_path(const char* path) {
  return starts_with(path, "disc0:") || starts_with(path, "umd0:") || starts_with(path, "umd1:");
}

// What follows the first ':' (the whole path without one), leading separators skipped.
const char* after_device(const char* path) {
  const char* colon = std::strchr(path, ':');
  return skip_separators(colon ? colon + 1 : path);
}

std::string read_guest_string(u32 address, std::size_t size) {
  char buf[GUEST_PATH_BYTES];
  psp_read_string(address, buf, size < sizeof buf ? size : sizeof buf);
  return buf;
}

// ---- Guest memory transfers ---------------------------------------------------------------

void guest_write(u32 address, const void* bytes, u64 length) {
  if (psp_mem_write(address, bytes, length) == 0) return;
  // Byte by byte, so the mapped bytes land and each unmapped one is reported.
  const u8* b = static_cast<const u8*>(bytes);
  for (u64 i = 0; i < length; ++i) psp_store_u8(address + static_cast<u32>(i), b[i]);
}

// Reads up to `count` bytes from the stream into guest memory: bytes read, or IO_ERR_NO_MEMORY.
u32 read_into_guest(platform::file_handle* f, u32 address, u32 count) {
  if (u8* direct = psp_mem_translate(address, count)) {
    return static_cast<u32>(platform::file_read(f, direct, count));
  }
  u8* buf = static_cast<u8*>(std::malloc(count < BOUNCE_BYTES ? count : BOUNCE_BYTES));
  if (!buf) return IO_ERR_NO_MEMORY;
  u32 done = 0;
  while (done < count) {
    const u32 want = count - done < BOUNCE_BYTES ? count - done : static_cast<u32>(BOUNCE_BYTES);
    const std::size_t got = platform::file_read(f, buf, want);
    guest_write(address + done, buf, got);
    done += static_cast<u32>(got);
    if (got < want) break;
  }
  std::free(buf);
  return done;
}

// Writes `count` guest bytes to the stream: bytes written, or IO_ERR_NO_MEMORY.
u32 write_from_guest(platform::file_handle* f, u32 address, u32 count) {
  if (const u8* direct = psp_mem_translate(address, count)) {
    return static_cast<u32>(platform::file_write(f, direct, count));
  }
  const std::size_t cap = count == 0 ? 1 : (count < BOUNCE_BYTES ? count : BOUNCE_BYTES);
  u8* buf = static_cast<u8*>(std::malloc(cap));
  if (!buf) return IO_ERR_NO_MEMORY;
  u32 done = 0;
  while (done < count) {
    const u32 n = count - done < cap ? count - done : static_cast<u32>(cap);
    for (u32 i = 0; i < n; ++i) buf[i] = static_cast<u8>(psp_load_u8(address + done + i));
    const std::size_t put = platform::file_write(f, buf, n);
    done += static_cast<u32>(put);
    if (put < n) break;
  }
  std::free(buf);
  return done;
}

// ---- Paths --------------------------------------------------------------------------------

struct host_target {
  bool ok;
  std::string path;  // the host path (also when not ok, for messages)
  bool device_folder;  // the path names the device folder itself
  bool outside = false;  // refused: the path leads out of the device folder
  std::string root{}, relative{};  // when ok: the device folder and the names below it
};

// Device path to host path below "<root>/<device folder>", matched case-insensitively. Refuses,
// with a message naming `op`, any path that would leave the device folder.
host_target io_translate_path(const char* op, const char* guest, bool allow_missing_leaf) {
  struct device {
    const char* prefix;
    const char* folder;
  };
  static const device DEVICES[] = {
      {"disc0:", "disc"}, {"umd0:", "disc"}, {"ms0:", "ms"}, {"flash0:", "flash"}, {"host0:", "host"},
  };
  const char* folder = "disc";
  const char* rest = guest;  // anything else, umd1: included, keeps its prefix
  for (const device& d : DEVICES) {
    if (starts_with(guest, d.prefix)) {
      folder = d.folder;
      rest = guest + std::strlen(d.prefix);
      break;
    }
  }
  rest = skip_separators(rest);
  const std::string device_root = s_root + "/" + folder;
  std::string shown = device_root + "/" + rest;
  if (shown.size() > HOST_PATH_MAX) return {false, shown, false};

  std::vector<std::string> components;
  bool escapes = false;
  for (const char* p = rest; *p;) {
    const char* end = p;
    while (*end && !is_separator(*end)) ++end;
    std::string c(p, end);
    if (c == "..") escapes = true;
    if (!c.empty() && c != ".") components.push_back(std::move(c));
    p = skip_separators(end);
  }
  platform::tree_path t{platform::tree_status::outside, shown};
  if (!escapes) t = platform::resolve_in_tree(device_root, components, allow_missing_leaf);
  if (t.status == platform::tree_status::outside) {
    diag_print("io", diag_level::warning, "io: %s \"%s\" refused: the path leads out of %s\n", op,
               platform::printable_path(guest).c_str(), platform::printable_path(device_root).c_str());
    return {false, shown, false, true};
  }
  const bool found = t.status == platform::tree_status::found;
  if (!found) return {false, shown, components.empty()};
  return {true, t.path, components.empty(), false, device_root, t.path.substr(std::min(t.path.size(), device_root.size() + 1))};
}

// ---- The disc image -----------------------------------------------------------------------

bool read_image(void* context, u64 offset, void* out, std::size_t size) {
  return platform::file_read_at(static_cast<platform::file_handle*>(context), offset, out, size);
}

// The image's directories, each read once, when a lookup first walks it: a miss in a directory
// costs no read after the first, however long the directory claims to be. Keyed by sector and
// length; a directory that could not be read is kept with its records so far. What they hold
// together is bounded: past the limit the directories used least recently
// are dropped (and read again when a lookup walks them again); the one just read always stays.
constexpr std::size_t IMAGE_DIRECTORY_RECORDS_MAX = 1 << 20;
std::size_t s_image_dir_limit = std::size_t{256} << 20;
struct image_dir {
  std::vector<iso_record> records;
  std::size_t bytes;  // what the records take, about
  u64 last_use;
};
std::map<std::pair<u32, u32>, image_dir> s_image_dirs;
std::size_t s_image_dir_bytes = 0;
u64 s_image_dir_uses = 0;

std::size_t records_bytes(const std::vector<iso_record>& records) {
  std::size_t bytes = sizeof(image_dir) + records.capacity() * sizeof(iso_record);
  for (const iso_record& r : records) bytes += r.name.capacity() > 15 ? r.name.capacity() + 1 : 0;
  return bytes;
}

void clear_image_dirs() {
  s_image_dirs.clear();
  s_image_dir_bytes = 0;
}

const std::vector<iso_record>* image_directory(const iso_dir_entry& dir, platform::file_handle** image, u64* size) {
  const auto key = std::make_pair(dir.extent_sector, dir.data_length);
  if (const auto it = s_image_dirs.find(key); it != s_image_dirs.end()) {
    it->second.last_use = ++s_image_dir_uses;
    return &it->second.records;
  }
  if (!*image) {
    std::string why;
    *image = platform::file_open_regular(s_image_path, size, &why);
    if (!*image) return nullptr;  // not kept: the image may be readable again later
  }
  std::vector<iso_record> records;
  const int r = iso_read_directory(iso_source{read_image, *image, *size}, dir, IMAGE_DIRECTORY_RECORDS_MAX, &records);
  // Said once per directory while it is kept.
  if (r == ISO_PAST_END) {
    diag_print("io", diag_level::warning,
               "io: the image's directory at sector %u claims %u bytes, past the image's end (%llu bytes): no file "
               "in it is found\n",
               dir.extent_sector, dir.data_length, static_cast<unsigned long long>(*size));
  } else if (r == ISO_TOO_MANY_RECORDS) {
    diag_print("io", diag_level::warning,
               "io: the image's directory at sector %u holds more than %zu records: the rest are not found\n",
               dir.extent_sector, IMAGE_DIRECTORY_RECORDS_MAX);
  } else if (r != 0) {
    diag_print("io", diag_level::warning,
               "io: the image's directory at sector %u (%u bytes) cannot be read to its end: files past the break "
               "are not found\n",
               dir.extent_sector, dir.data_length);
  }
  const std::size_t bytes = records_bytes(records);
  while (!s_image_dirs.empty() && s_image_dir_bytes + bytes > s_image_dir_limit) {
    auto oldest = s_image_dirs.begin();
    for (auto it = s_image_dirs.begin(); it != s_image_dirs.end(); ++it)
      if (it->second.last_use < oldest->second.last_use) oldest = it;
    s_image_dir_bytes -= oldest->second.bytes;
    s_image_dirs.erase(oldest);
  }
  s_image_dir_bytes += bytes;
  return &s_image_dirs.emplace(key, image_dir{std::move(records), bytes, ++s_image_dir_uses}).first->second.records;
}

// Looks a path up in the image, as iso_lookup does, through the directories read so far; the
// image is opened only when a directory is read for the first time.
int image_lookup(const char* rest, iso_dir_entry* out) {
  platform::file_handle* image = nullptr;
  u64 size = 0;
  iso_dir_entry cur = s_image_root;
  int result = 0;
  for (const char* p = skip_separators(rest); *p && result == 0;) {
    const char* end = p;
    while (*end && !is_separator(*end)) ++end;
    const std::vector<iso_record>* records =
        cur.is_directory && cur.data_length != 0 ? image_directory(cur, &image, &size) : nullptr;
    const iso_record* hit = nullptr;
    for (std::size_t i = 0; records && !hit && i < records->size(); ++i) {
      if (iso_name_matches((*records)[i].name, p, static_cast<std::size_t>(end - p))) hit = &(*records)[i];
    }
    if (hit) {
      cur = hit->entry;
    } else {
      result = -1;
    }
    p = skip_separators(end);
  }
  platform::file_close(image);
  if (result == 0) *out = cur;
  return result;
}

// ---- The extracted tree's layout -----------------------------------------------------------

// Sectors 0-15 are the system area, 16 the primary volume descriptor, 17 the terminator.
constexpr u32 TREE_FIRST_SECTOR = 18;
// ISO 9660 nests directories 8 deep; a deeper tree (or a symlink loop) is cut there.
constexpr int TREE_DEPTH_MAX = 8;
constexpr std::size_t TREE_ENTRIES_MAX = 1 << 20;

// The order of an image's directory records: names compared in upper case, then as they are.
bool iso_name_before(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = static_cast<char>(std::toupper(static_cast<unsigned char>(a[i])));
    const char y = static_cast<char>(std::toupper(static_cast<unsigned char>(b[i])));
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// The tree's file holding `sector`, or null.
const tree_extent* tree_file_at(u32 sector) {
  auto it = std::upper_bound(s_tree_files.begin(), s_tree_files.end(), sector,
                             [](u32 s, const tree_extent& e) { return s < e.first; });
  if (it == s_tree_files.begin()) return nullptr;
  --it;
  return sector - it->first < it->sectors ? &*it : nullptr;
}

// The first sector the layout gave a host path (0: none, as for a file made after start-up).
u32 tree_sector_of(const std::string& host_path) {
  const auto it = s_tree_sectors.find(host_path);
  return it == s_tree_sectors.end() ? 0 : it->second;
}

// A failed open of a disc path: the second of one path says that the game waits for it.
void note_missing_disc_file(const char* guest) {
  for (missing_path& m : s_missing) {
    if (m.path != guest) continue;
    if (++m.failures == 2 && s_missing_named.print_next()) {
      diag_print("io", diag_level::warning, "io: the game waits for %s which is not there\n",
                 platform::printable_path(guest).c_str());
    } else {
      s_missing_retries.note();
    }
    return;
  }
  if (s_missing.size() < MISSING_PATHS_KEPT) s_missing.push_back({guest, 1});
}

// ---- Descriptors --------------------------------------------------------------------------

io_file* file_of(u32 fd) {
  if (fd < IO_FIRST_FD || fd >= IO_FIRST_FD + IO_FILE_SLOTS) return nullptr;
  io_file* f = &s_files[fd - IO_FIRST_FD];
  return f->used ? f : nullptr;
}

int free_file_slot() {
  for (int i = 0; i < IO_FILE_SLOTS; ++i) {
    if (!s_files[i].used) return i;
  }
  return -1;
}

u32 io_open_image_fd(const char* guest, u32 sector, u64 size) {
  const int slot = free_file_slot();
  if (slot < 0) return IO_ERR_TOO_MANY;
  u64 image_size = 0;
  std::string why;
  platform::file_handle* stream = platform::file_open_regular(s_image_path, &image_size, &why);
  if (!stream) return IO_ERR_NOT_FOUND;
  s_files[slot] = io_file{stream, 1, 1, static_cast<u64>(sector) * ISO_SECTOR_SIZE, size, 0, sector, ~0ull};
  const u32 fd = static_cast<u32>(slot + IO_FIRST_FD);
  if (trace_on()) {
    diag_print("io", diag_level::warning, "io: open \"%s\" -> image sector 0x%X, %llu bytes: fd %u\n",
               platform::printable_path(guest).c_str(), sector,
               static_cast<unsigned long long>(size), fd);
  }
  return fd;
}

// A raw-sector open of the extracted tree: the bytes from `sector` on, inside the one file that
// holds it (at most to that file's end), read-only like an image range.
u32 io_open_tree_sectors(const char* guest, u32 sector, u64 size) {
  const tree_extent* e = tree_file_at(sector);
  if (!e) {
    if (s_raw_sector_report.print_next()) {
      diag_print("io", diag_level::warning,
                 "io: open \"%s\": no file of the extracted disc holds sector 0x%X: not found (further such opens "
                 "are counted)\n",
                 guest, sector);
    }
    return IO_ERR_NOT_FOUND;
  }
  const int slot = free_file_slot();
  if (slot < 0) return IO_ERR_TOO_MANY;
  u64 file_size = 0;
  std::string why;
  platform::file_handle* stream = platform::file_open_regular(e->host_path, &file_size, &why);
  if (!stream) return IO_ERR_NOT_FOUND;
  const u64 base = static_cast<u64>(sector - e->first) * ISO_SECTOR_SIZE;
  const u64 left = e->size > base ? e->size - base : 0;
  s_files[slot] = io_file{stream, 1, 1, base, size < left ? size : left, 0, sector, ~0ull};
  const u32 fd = static_cast<u32>(slot + IO_FIRST_FD);
  if (trace_on()) {
    diag_print("io", diag_level::warning, "io: open \"%s\" -> \"%s\" from byte %llu: fd %u\n", platform::printable_path(guest).c_str(),
               platform::printable_path(e->host_path).c_str(), static_cast<unsigned long long>(base), fd);
  }
  return fd;
}

u32 io_file_read(io_file* f, u32 address, u32 count) {
  hold_read();
  if (count == 0) return 0;
  if (f->image) {
    const u64 left = f->position < f->size ? f->size - f->position : 0;
    if (count > left) count = static_cast<u32>(left);
    if (count == 0) return 0;
    const u64 at = f->image_base + f->position;
    if (f->stream_offset != at) {
      f->stream_offset = ~0ull;
      if (platform::file_seek(f->stream, static_cast<s64>(at), 0) < 0) return 0;
      f->stream_offset = at;
    }
  }
  const u32 got = read_into_guest(f->stream, address, count);
  if (got == IO_ERR_NO_MEMORY) {
    f->stream_offset = ~0ull;
    return got;
  }
  if (f->image) {
    f->position += got;
    f->stream_offset += got;
  }
  return got;
}

s64 io_file_seek(io_file* f, s64 offset, u32 whence) {
  if (whence > 2) whence = 0;
  if (!f->image) return platform::file_seek(f->stream, offset, static_cast<int>(whence));
  const s64 base = whence == 1 ? static_cast<s64>(f->position) : whence == 2 ? static_cast<s64>(f->size) : 0;
  // Wrapping arithmetic: an overflowing sum is as invalid as a negative one.
  const s64 next = static_cast<s64>(static_cast<u64>(base) + static_cast<u64>(offset));
  if ((offset > 0 && next < base) || next < 0) return -1;
  f->position = static_cast<u64>(next);
  return next;
}

u64 io_file_size(io_file* f) {
  if (f->image) return f->size;
  const s64 here = platform::file_seek(f->stream, 0, 1);
  const s64 end = platform::file_seek(f->stream, 0, 2);
  if (here >= 0) platform::file_seek(f->stream, here, 0);
  return end < 0 ? 0 : static_cast<u64>(end);
}

// ---- Status records -----------------------------------------------------------------------

// Writes the status record up to its private words: mode +0, attributes +4, size +8, then the
// creation, access and modification times (16 bytes each) from +16.
void io_write_stat(u32 address, bool directory, u32 permissions, u64 size, const platform::calendar_time& t) {
  u8 rec[64] = {};
  static_assert(sizeof rec + 6 * 4 == IO_STAT_BYTES, "private words 0-5 follow the times");
  auto put16 = [&](u32 at, u32 v) {
    rec[at] = static_cast<u8>(v);
    rec[at + 1] = static_cast<u8>(v >> 8);
  };
  auto put32 = [&](u32 at, u32 v) {
    put16(at, v);
    put16(at + 2, v >> 16);
  };
  put32(0, permissions | (directory ? 0x1000 : 0x2000));
  put32(4, directory ? 0x10 : 0x20);
  put32(8, static_cast<u32>(size));
  put32(12, static_cast<u32>(size >> 32));
  for (u32 at = 16; at < 64; at += 16) {
    put16(at + 0, static_cast<u32>(t.year + 1900));
    put16(at + 2, static_cast<u32>(t.month + 1));
    put16(at + 4, static_cast<u32>(t.day));
    put16(at + 6, static_cast<u32>(t.hour));
    put16(at + 8, static_cast<u32>(t.minute));
    put16(at + 10, static_cast<u32>(t.second));
    put32(at + 12, 0);
  }
  guest_write(address, rec, sizeof rec);
}

// ---- Directories --------------------------------------------------------------------------

io_dir* dir_of(u32 id) {
  if (id < 1 || id > IO_DIR_SLOTS) return nullptr;
  io_dir* d = &s_dirs[id - 1];
  return d->used ? d : nullptr;
}

void set_dir_name(io_dir* d, const std::string& name) {
  const std::size_t n = name.size() < DIRENT_NAME_MAX ? name.size() : DIRENT_NAME_MAX;
  std::memcpy(d->name, name.data(), n);
  d->name[n] = '\0';
}

void close_all() {
  for (io_file& f : s_files) {
    if (f.used) platform::file_close(f.stream);
    f = io_file{};
  }
  for (io_dir& d : s_dirs) {
    if (d.used) platform::dir_close(d.search);
    d = io_dir{};
  }
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------

void io_init() {
  io_set_root(nullptr);
  s_image_path.clear();
  s_image_root = iso_dir_entry{};
  clear_image_dirs();
  s_tree_files.clear();
  s_tree_sectors.clear();
  s_raw_sector_report.reset();
  s_missing.clear();
  s_missing_named.reset();
  s_missing_retries.reset();
  s_not_regular_report.reset();
  close_all();
  io_read_delay delay;
  const std::string text = platform::env_get("SKQL_IO_READ_DELAY");
  if (!text.empty() && !io_read_delay_parse(text.c_str(), &delay)) {
    diag_print("io", diag_level::warning,
               "io: SKQL_IO_READ_DELAY=\"%s\" is not MS[,FIRST[,COUNT]] (MS at most %u, FIRST from 1): no delay\n",
               platform::printable_path(text).c_str(), READ_DELAY_MAX_MS);
    delay = io_read_delay{};
  }
  io_set_read_delay(delay);
}

bool io_read_delay_parse(const char* text, io_read_delay* out) {
  io_read_delay d;
  const char* p = text;
  u64 v = 0;
  if (!decimal_field(p, READ_DELAY_MAX_MS, v)) return false;
  d.ms = static_cast<u32>(v);
  if (*p == ',') {
    ++p;
    if (!decimal_field(p, ~0ull, d.first) || d.first == 0) return false;
    if (*p == ',') {
      ++p;
      if (!decimal_field(p, ~0ull, d.count)) return false;
    }
  }
  if (*p != '\0') return false;
  *out = d;
  return true;
}

void io_set_read_delay(const io_read_delay& delay) {
  s_read_delay = delay;
  s_reads = 0;
  s_reads_held = 0;
}

u64 io_read_count() { return s_reads; }
u64 io_reads_held() { return s_reads_held; }

u32 io_lay_out_disc_tree() {
  s_tree_files.clear();
  s_tree_sectors.clear();
  if (!s_image_path.empty()) return 0;
  const std::string device_root = s_root + "/disc";
  const platform::tree_path root = platform::resolve_in_tree(device_root, {}, false);
  if (root.status != platform::tree_status::found || !platform::is_directory(root.path)) return 0;

  // Directories first, breadth first as an image's path table lists them, then the files of
  // each directory in that order; in a directory, its records' order.
  struct folder {
    std::vector<std::string> components;
    std::string host_path;
  };
  std::vector<folder> folders{{{}, root.path}};
  std::vector<std::pair<std::string, u64>> files;
  u32 next = TREE_FIRST_SECTOR;
  std::size_t entries = 0;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    s_tree_sectors[folders[i].host_path] = next++;
    if (static_cast<int>(folders[i].components.size()) >= TREE_DEPTH_MAX) continue;
    std::vector<std::string> names = platform::list_directory(folders[i].host_path);
    std::sort(names.begin(), names.end(), iso_name_before);
    for (const std::string& name : names) {
      if (++entries > TREE_ENTRIES_MAX) break;
      std::vector<std::string> components = folders[i].components;
      components.push_back(name);
      // Only what a guest path can reach: a symlink out of the folder is no part of the disc.
      const platform::tree_path t = platform::resolve_in_tree(device_root, components, false);
      if (t.status != platform::tree_status::found) continue;
      const auto st = platform::file_stat(t.path);
      if (!st) continue;
      if (st->is_directory) {
        folders.push_back({std::move(components), t.path});
      } else {
        files.emplace_back(t.path, st->size);
      }
    }
  }
  // Files are given sectors in the order their directories were listed.
  for (auto& [path, size] : files) {
    const u64 sectors = (size + ISO_SECTOR_SIZE - 1) / ISO_SECTOR_SIZE;
    if (sectors > UINT32_MAX - next) break;  // past what 32-bit sector numbers reach
    s_tree_sectors[path] = next;
    if (sectors != 0) s_tree_files.push_back({next, static_cast<u32>(sectors), size, path});
    next += static_cast<u32>(sectors);
  }
  diag_print("io", diag_level::warning,
             "io: disc0: is served from %s, its %zu files laid out on sectors 0x%X to 0x%X as an image of it "
             "would hold them\n",
             platform::printable_path(root.path).c_str(), files.size(), TREE_FIRST_SECTOR, next);
  return next;
}

void io_set_root(const char* root) {
  s_root.assign(root ? root : ".");
  if (s_root.size() > ROOT_MAX) s_root.resize(ROOT_MAX);
}

void io_set_callback_notify(io_callback_notify_fn notify) { s_notify = notify; }

std::size_t io_image_directories_kept(std::size_t* bytes) {
  if (bytes) *bytes = s_image_dir_bytes;
  return s_image_dirs.size();
}

void io_set_image_directory_limit(std::size_t bytes) { s_image_dir_limit = bytes; }

int iso_open(const char* path) {
  const std::string shown = platform::printable_path(path ? path : "");
  s_image_path.clear();
  clear_image_dirs();
  if (!path || !*path) return 0;
  // Never a FIFO or device: reading one could wait forever, before the watchdog runs.
  u64 size = 0;
  std::string why;
  platform::file_handle* f = platform::file_open_regular(path, &size, &why);
  if (!f) {
    diag_print("io", diag_level::warning, "io: cannot read \"%s\": %s; disc0: stays on the extracted tree\n",
               shown.c_str(), why.c_str());
    return -1;
  }
  iso_dir_entry root{};
  const int r = iso_read_volume(iso_source{read_image, f, size}, &root);
  const u32 set_end = r == 0 ? iso_descriptor_set_end(iso_source{read_image, f, size}) : 0;
  platform::file_close(f);
  if (r != 0) {
    diag_print("io", diag_level::warning, "io: \"%s\" is not an ISO 9660 image; disc0: stays on the extracted tree\n",
               shown.c_str());
    return -1;
  }
  char problem[160];
  if (!iso_root_fits(root, size, problem, sizeof problem, set_end)) {
    diag_print("io", diag_level::warning, "io: \"%s\" is refused: %s; disc0: stays on the extracted tree\n",
               shown.c_str(), problem);
    return -1;
  }
  s_image_path = path;
  s_image_root = root;
  diag_print("io", diag_level::warning, "io: disc0: is served from %s (%u-byte root directory at sector %u)\n",
             shown.c_str(), root.data_length, root.extent_sector);
  return 0;
}

// ---- Handlers -------------------------------------------------------------------------------

// int sceIoOpen(const char* path, int flags, int mode) -> fd 3-66, or 0x80010002 not found,
// 0x80010018 when the table is full
void sceIoOpen() {
  const std::string guest = read_guest_string(arg_ptr(0), GUEST_PATH_BYTES);
  const u32 flags = arg_u32(1);
  const char* path = guest.c_str();
  const bool disc = is_disc_path(path);
  const char* rest = after_device(path);

  if (disc && starts_with(rest, "sce_lbn") && std::strstr(rest, "_size")) {
    const u32 sector = static_cast<u32>(std::strtoull(rest + 7, nullptr, 16));
    const u64 size = std::strtoull(std::strstr(rest, "_size") + 5, nullptr, 16);
    const u32 fd =
        s_image_path.empty() ? io_open_tree_sectors(path, sector, size) : io_open_image_fd(path, sector, size);
    if (fd == IO_ERR_NOT_FOUND) note_missing_disc_file(path);
    set_v0(fd);
    return;
  }

  if (disc && !s_image_path.empty()) {
    iso_dir_entry e;
    if (image_lookup(rest, &e) != 0 || e.is_directory) {
      if (trace_on()) diag_print("io", diag_level::warning, "io: open \"%s\" -> image: not found\n",
                                  platform::printable_path(path).c_str());
      note_missing_disc_file(path);
      set_v0(IO_ERR_NOT_FOUND);
      return;
    }
    set_v0(io_open_image_fd(path, e.extent_sector, e.data_length));
    return;
  }

  const bool rw = (flags & (PSP_O_RDONLY | PSP_O_WRONLY)) == (PSP_O_RDONLY | PSP_O_WRONLY);
  const char* mode = "rb";
  if (flags & PSP_O_TRUNC) {
    mode = rw ? "w+b" : "wb";
  } else if (flags & PSP_O_APPEND) {
    mode = "ab";
  } else if (rw) {
    mode = "r+b";
  } else if (flags & PSP_O_WRONLY) {
    mode = (flags & PSP_O_CREAT) ? "wb" : "r+b";
  }
  const bool may_create = (flags & PSP_O_CREAT) || mode[0] == 'w' || mode[0] == 'a';
  const host_target host = io_translate_path("open", path, may_create);
  platform::file_handle* stream = nullptr;
  guest_open_refusal refusal = guest_open_refusal::none;
  if (host.ok) {
    std::string why;
    stream = guest_file_open(host.root, host.relative, mode, may_create, &refusal, &why);
    if (refusal == guest_open_refusal::not_regular && s_not_regular_report.print_next()) {
      diag_print("io", diag_level::warning, "io: open \"%s\" refused: %s is no regular file (a FIFO or device)\n",
                 platform::printable_path(path).c_str(), platform::printable_path(host.path).c_str());
    } else if (refusal == guest_open_refusal::failed) {
      // The lookup found it, the open did not take it: a link swapped to lead out since, a file
      // removed, or the system's refusal. Said as the lookup's refusals are.
      diag_print("io", diag_level::warning, "io: open \"%s\" refused: %s\n", platform::printable_path(path).c_str(),
                 why.c_str());
    }
  }
  if (trace_on()) {
    diag_print("io", diag_level::warning, "io: open \"%s\" -> \"%s\" flags 0x%X: %s\n", platform::printable_path(path).c_str(),
               platform::printable_path(host.path).c_str(), flags,
               stream ? "ok" : "not found");
  }
  if (!stream) {
    if (disc && !host.outside && refusal != guest_open_refusal::not_regular) note_missing_disc_file(path);
    set_v0(IO_ERR_NOT_FOUND);
    return;
  }
  const int slot = free_file_slot();
  if (slot < 0) {
    platform::file_close(stream);
    set_v0(IO_ERR_TOO_MANY);
    return;
  }
  s_files[slot] = io_file{stream, 1, 0, 0, 0, 0, disc ? tree_sector_of(host.path) : 0, 0};
  set_v0(static_cast<u32>(slot + IO_FIRST_FD));
}

bool io_read_head(const char* path, void* out, u64 size, u64* got) {
  *got = 0;
  if (is_disc_path(path) && !s_image_path.empty()) {
    iso_dir_entry e;
    if (image_lookup(after_device(path), &e) != 0 || e.is_directory) return false;
    u64 image_size = 0;
    std::string why;
    platform::file_handle* f = platform::file_open_regular(s_image_path, &image_size, &why);
    if (!f) return false;
    const u64 n = e.data_length < size ? e.data_length : size;
    const bool ok = platform::file_read_at(f, static_cast<u64>(e.extent_sector) * ISO_SECTOR_SIZE, out, n);
    platform::file_close(f);
    if (ok) *got = n;
    return ok;
  }
  const host_target host = io_translate_path("open", path, false);
  if (!host.ok || host.device_folder) return false;
  guest_open_refusal refusal = guest_open_refusal::none;
  std::string why;
  platform::file_handle* f = guest_file_open(host.root, host.relative, "rb", false, &refusal, &why);
  if (!f) return false;
  *got = platform::file_read(f, out, size);
  platform::file_close(f);
  return true;
}

// int sceIoClose(int fd) -> 0, or 0x80020323 for a bad descriptor
void sceIoClose() {
  io_file* f = file_of(arg_u32(0));
  if (!f) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  platform::file_close(f->stream);
  *f = io_file{};
  set_v0(0);
}

// int sceIoRead(int fd, void* buffer, SceSize count) -> bytes read, 0x80020323 for a bad
// descriptor, 0x80020190 when host memory runs out
void sceIoRead() {
  io_file* f = file_of(arg_u32(0));
  set_v0(f ? io_file_read(f, arg_ptr(1), arg_u32(2)) : IO_ERR_BAD_ID);
  // Numbered as SKQL_IO_READ_DELAY counts them, so that a delay can be aimed at one read.
  if (f && trace_on()) {
    diag_print("io", diag_level::warning, "io: read %llu: fd %u, %u bytes into 0x%08X: 0x%X\n",
               static_cast<unsigned long long>(s_reads), arg_u32(0), arg_u32(2), arg_ptr(1), guest_regs.r[R_V0]);
  }
}

// int sceIoWrite(int fd, const void* buffer, SceSize count) -> bytes written, 0x80020323 for a
// bad descriptor, 0x8001000D for a disc-image file
void sceIoWrite() {
  const u32 fd = arg_u32(0);
  const u32 address = arg_ptr(1);
  const u32 count = arg_u32(2);
  if (fd == 1 || fd == 2) {
    // The guest's standard output and error both go to the host's standard error.
    if (const u8* direct = psp_mem_translate(address, count)) {
      std::fwrite(direct, 1, count, stderr);
    } else {
      for (u32 i = 0; i < count; ++i) std::fputc(static_cast<int>(psp_load_u8(address + i)), stderr);
    }
    set_v0(count);
    return;
  }
  io_file* f = file_of(fd);
  if (!f) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  if (f->image) {
    set_v0(IO_ERR_READ_ONLY);
    return;
  }
  set_v0(write_from_guest(f->stream, address, count));
}

// SceOff sceIoLseek(int fd, SceOff offset, int whence) -> new position in v0/v1, -1 in both on
// failure, 0x80020323 in v0 for a bad descriptor
void sceIoLseek() {
  io_file* f = file_of(arg_u32(0));
  if (!f) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  set_v0_u64(static_cast<u64>(io_file_seek(f, static_cast<s64>(arg_u64(2)), arg_u32(4))));
}

// int sceIoLseek32(int fd, int offset, int whence) -> low word of the new position, -1 on
// failure, 0x80020323 for a bad descriptor
void sceIoLseek32() {
  io_file* f = file_of(arg_u32(0));
  if (!f) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  set_v0(static_cast<u32>(io_file_seek(f, arg_s32(1), arg_u32(2))));
}

// int sceIoRename(const char* old_path, const char* new_path) -> 0, or 0x80010002
void sceIoRename() {
  const std::string from = read_guest_string(arg_ptr(0), GUEST_PATH_BYTES);
  const std::string to = read_guest_string(arg_ptr(1), GUEST_PATH_BYTES);
  const host_target a = io_translate_path("rename", from.c_str(), false);
  const host_target b = a.ok ? io_translate_path("rename", to.c_str(), true) : host_target{false, "", false};
  // A device folder is the boundary of its files; it is neither moved nor replaced.
  const bool ok = a.ok && b.ok && !a.device_folder && !b.device_folder;
  set_v0(ok && guest_file_rename(a.root, a.relative, b.root, b.relative) ? 0 : IO_ERR_NOT_FOUND);
}

// int sceIoGetstat(const char* path, SceIoStat* stat) -> 0, 0x80010002 not found, 0x80010016
// for a device name without a file
void sceIoGetstat() {
  const std::string guest = read_guest_string(arg_ptr(0), GUEST_PATH_BYTES);
  const u32 record = arg_ptr(1);
  const char* path = guest.c_str();
  const bool disc = is_disc_path(path);
  const char* rest = after_device(path);
  if (!*rest && std::strchr(path, ':')) {
    set_v0(IO_ERR_INVALID);
    return;
  }
  if (disc && !s_image_path.empty()) {
    iso_dir_entry e{};
    const bool found = image_lookup(rest, &e) == 0;
    if (trace_on()) {
      diag_print("io", diag_level::warning, "io: getstat \"%s\" -> %s sector 0x%X size %u\n", platform::printable_path(path).c_str(),
                 found ? "image" : "not found", found ? e.extent_sector : 0, found ? e.data_length : 0);
    }
    if (!found) {
      set_v0(IO_ERR_NOT_FOUND);
      return;
    }
    const platform::calendar_time t{e.date[5], e.date[4], e.date[3], e.date[2], e.date[1] - 1, e.date[0]};
    io_write_stat(record, e.is_directory != 0, 0555, e.data_length, t);
    psp_store_u32(record + 64, e.extent_sector);
    set_v0(0);
    return;
  }
  const host_target host = io_translate_path("getstat", path, false);
  const auto st = host.ok ? guest_file_stat(host.root, host.relative) : std::nullopt;
  if (trace_on()) {
    diag_print("io", diag_level::warning, "io: getstat \"%s\" -> \"%s\": %s\n", platform::printable_path(path).c_str(),
               platform::printable_path(host.path).c_str(),
               st ? "ok" : "not found");
  }
  if (!st) {
    set_v0(IO_ERR_NOT_FOUND);
    return;
  }
  io_write_stat(record, st->is_directory, 0777, st->size, st->modified);
  if (disc) psp_store_u32(record + 64, tree_sector_of(host.path));
  set_v0(0);
}

// int sceIoIoctl(int fd, unsigned cmd, void* in, int in_len, void* out, int out_len) -> see the
// command table; 0x80020323 for a bad descriptor, 0x80010016 for short buffers
void sceIoIoctl() {
  const u32 fd = arg_u32(0);
  const u32 cmd = arg_u32(1);
  const u32 in = arg_ptr(2), in_len = arg_u32(3), out = arg_ptr(4), out_len = arg_u32(5);
  io_file* f = file_of(fd);
  if (!f) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  const bool in4 = in != 0 && in_len >= 4;
  switch (cmd) {
    case 0x01010005: {  // seek: 64-bit offset at +0, whence at +12
      if (!in4) break;
      const u64 offset = psp_load_u32(in) | static_cast<u64>(psp_load_u32(in + 4)) << 32;
      set_v0(io_file_seek(f, static_cast<s64>(offset), psp_load_u32(in + 12)) < 0 ? IO_ERR_SEEK : 0);
      return;
    }
    case 0x01020006:  // start sector of the file
      if (out == 0 || out_len < 4) break;
      psp_store_u32(out, f->start_sector);
      set_v0(0);
      return;
    case 0x01020007: {  // file size, low word then high
      if (out == 0 || out_len < 8) break;
      const u64 size = io_file_size(f);
      psp_store_u32(out, static_cast<u32>(size));
      psp_store_u32(out + 4, static_cast<u32>(size >> 32));
      set_v0(0);
      return;
    }
    case 0x01030008: {  // read the count given in the in-buffer
      if (!in4) break;
      const u32 count = psp_load_u32(in);
      if (out_len < count) break;
      set_v0(io_file_read(f, out, count));
      return;
    }
    case 0x01F010DB:
      set_v0(0);
      return;
    default:
      diag_print("io", diag_level::warning,
                 "io: ioctl fd %u cmd 0x%08X (in 0x%08X/%u, out 0x%08X/%u) not implemented\n", fd, cmd, in, in_len, out,
                 out_len);
      set_v0(0);
      return;
  }
  set_v0(IO_ERR_INVALID);
}

// int sceIoDevctl(const char* device, unsigned cmd, void* in, int in_len, void* out, int out_len)
// -> 0; 0x80010016 for 0x02425818 without its in-buffer
void sceIoDevctl() {
  const std::string device = read_guest_string(arg_ptr(0), DEVICE_NAME_BYTES);
  const u32 cmd = arg_u32(1);
  const u32 in = arg_ptr(2), in_len = arg_u32(3), out = arg_ptr(4), out_len = arg_u32(5);
  const bool in4 = in != 0 && in_len >= 4;
  const bool out4 = out != 0 && out_len >= 4;
  set_v0(0);
  switch (cmd) {
    case 0x01F20001:
      if (out != 0 && out_len >= 8) {
        psp_store_u32(out, 0);
        psp_store_u32(out + 4, 0x10);
      }
      return;
    case 0x01F20002:
      if (out4) psp_store_u32(out, 0x10);
      return;
    case 0x02015804:
    case 0x02415821: {  // register a memory-stick callback: it hears "inserted" (1) at once
      if (!in4) return;
      const u32 uid = psp_load_u32(in);
      const bool notified = s_notify && s_notify(uid, 1) == 0;
      diag_print("io", diag_level::warning, "io: devctl \"%s\" 0x%08X: memory stick callback 0x%X %s\n", device.c_str(),
                 cmd, uid, notified ? "notified: inserted" : "is not a callback");
      return;
    }
    case 0x02015805:
    case 0x02415822:
      return;
    case 0x02025801:
      if (out4) psp_store_u32(out, 4);
      return;
    case 0x02025806:
      if (out4) psp_store_u32(out, 1);
      return;
    case 0x02425818: {  // capacity: five words at the pointer held in the in-buffer
      if (!in4) {
        set_v0(IO_ERR_INVALID);
        return;
      }
      const u32 p = psp_load_u32(in);
      const u32 words[] = {0x8000, 0x8000, 0x8000, 512, 64};
      for (u32 i = 0; i < 5; ++i) psp_store_u32(p + i * 4, words[i]);
      return;
    }
    case 0x02425823:
    case 0x02425824:
      if (out4) psp_store_u32(out, 0);
      return;
    default:
      diag_print("io", diag_level::warning,
                 "io: devctl \"%s\" cmd 0x%08X (in 0x%08X/%u, out 0x%08X/%u) not implemented\n", device.c_str(), cmd,
                 in, in_len, out, out_len);
      return;
  }
}

// SceUID sceIoDopen(const char* path) -> directory id 1-16, 0x80010018 when the table is full,
// 0x80010002 not found
void sceIoDopen() {
  const std::string guest = read_guest_string(arg_ptr(0), GUEST_PATH_BYTES);
  // Directories are always listed from the host tree, also while an image serves the files.
  const host_target host = io_translate_path("dopen", guest.c_str(), false);
  int slot = -1;
  for (int i = 0; i < IO_DIR_SLOTS && slot < 0; ++i) {
    if (!s_dirs[i].used) slot = i;
  }
  if (slot < 0) {
    set_v0(IO_ERR_TOO_MANY);
    return;
  }
  platform::dir_search* search = host.ok ? platform::dir_open(host.path) : nullptr;
  std::string first;
  if (!search || !platform::dir_next(search, &first)) {
    platform::dir_close(search);
    set_v0(IO_ERR_NOT_FOUND);
    return;
  }
  io_dir& d = s_dirs[slot];
  d = io_dir{};
  d.used = 1;
  d.search = search;
  set_dir_name(&d, first);
  d.first_pending = 1;
  set_v0(static_cast<u32>(slot + 1));
}

// int sceIoDread(SceUID id, SceIoDirent* entry) -> 1 with an entry, 0 at the end, 0x80020323
// for a bad id
void sceIoDread() {
  io_dir* d = dir_of(arg_u32(0));
  if (!d) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  if (d->end_reached) {
    set_v0(0);
    return;
  }
  if (d->first_pending) {
    d->first_pending = 0;
  } else {
    std::string name;
    if (!platform::dir_next(d->search, &name)) {
      d->end_reached = 1;
      set_v0(0);
      return;
    }
    set_dir_name(d, name);
  }
  u8 rec[DIRENT_NAME_OFFSET + DIRENT_NAME_MAX + 1] = {};
  const std::size_t n = std::strlen(d->name);
  std::memcpy(rec + DIRENT_NAME_OFFSET, d->name, n);
  guest_write(arg_ptr(1), rec, DIRENT_NAME_OFFSET + n + 1);
  set_v0(1);
}

// int sceIoDclose(SceUID id) -> 0, or 0x80020323 for a bad id
void sceIoDclose() {
  io_dir* d = dir_of(arg_u32(0));
  if (!d) {
    set_v0(IO_ERR_BAD_ID);
    return;
  }
  platform::dir_close(d->search);
  *d = io_dir{};
  set_v0(0);
}

void io_register() {
  static const hle_function ROWS[] = {
      {firmware::sceIoOpen, sceIoOpen},       {firmware::sceIoClose, sceIoClose},
      {firmware::sceIoRead, sceIoRead},       {firmware::sceIoWrite, sceIoWrite},
      {firmware::sceIoLseek, sceIoLseek},     {firmware::sceIoLseek32, sceIoLseek32},
      {firmware::sceIoRename, sceIoRename},   {firmware::sceIoGetstat, sceIoGetstat},
      {firmware::sceIoIoctl, sceIoIoctl},     {firmware::sceIoDevctl, sceIoDevctl},
      {firmware::sceIoDopen, sceIoDopen},     {firmware::sceIoDread, sceIoDread},
      {firmware::sceIoDclose, sceIoDclose},
  };
  hle_register_functions(ROWS);
}
