// ISO 9660 reader: volume descriptor check and directory walks, bounded by sector and by the
// directory's data length.
#include "host/io/iso9660.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr u32 RECORD_HEADER_BYTES = 33;  // fixed part of a directory record, up to the name

u32 le32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

void entry_from_record(const u8* rec, iso_dir_entry* out) {
  out->extent_sector = le32(rec + 2);
  out->data_length = le32(rec + 10);
  out->is_directory = (rec[25] & 2) ? 1 : 0;
  std::memcpy(out->date, rec + 18, sizeof out->date);
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The record's name up to its first ';', then without one trailing '.', against the component.
bool name_matches(const u8* name, u32 name_len, const char* component, std::size_t component_len) {
  u32 n = 0;
  while (n < name_len && name[n] != ';') ++n;
  if (n > 0 && name[n - 1] == '.') --n;
  if (n != component_len) return false;
  for (u32 i = 0; i < n; ++i) {
    if (upper(static_cast<char>(name[i])) != upper(component[i])) return false;
  }
  return true;
}

bool past_end(const iso_source& image, const iso_dir_entry& dir) {
  const u64 start = static_cast<u64>(dir.extent_sector) * ISO_SECTOR_SIZE;
  return start > image.size || dir.data_length > image.size - start;
}

// Walks the records of `dir`, handing each whole one (not "." or "..") to `visit` until it
// answers false: 1 stopped by visit, 0 at the end, -1 read failure, ISO_PAST_END.
template <typename Visit>
int walk_directory(const iso_source& image, const iso_dir_entry& dir, Visit visit) {
  u8 sector[ISO_SECTOR_SIZE];
  const u64 start = static_cast<u64>(dir.extent_sector) * ISO_SECTOR_SIZE;
  // A directory that claims to run past the image's end is refused unread: walking it would
  // read every sector to the end, on every lookup that misses.
  if (past_end(image, dir)) return ISO_PAST_END;
  for (u64 offset = 0; offset < dir.data_length; offset += ISO_SECTOR_SIZE) {
    if (!image.read(image.context, start + offset, sector, sizeof sector)) return -1;
    // The directory's last sector counts only up to its data length.
    const u64 left = dir.data_length - offset;
    const u32 limit = left < ISO_SECTOR_SIZE ? static_cast<u32>(left) : ISO_SECTOR_SIZE;
    u32 pos = 0;
    while (pos + RECORD_HEADER_BYTES < limit) {
      const u8* rec = sector + pos;
      const u32 record_len = rec[0];
      if (record_len == 0) break;
      const u32 name_len = rec[32];
      // A record whose name runs past its own length or the sector is not looked at.
      const bool whole = RECORD_HEADER_BYTES + name_len <= record_len && pos + record_len <= limit;
      const bool self_or_parent = name_len == 1 && (rec[33] == 0 || rec[33] == 1);
      if (whole && !self_or_parent && !visit(rec, name_len)) return 1;
      pos += record_len;
    }
  }
  return 0;
}

// Searches directory `dir` for the component: 1 found (*out filled), 0 not there, -1 read
// failure, ISO_PAST_END.
int find_in_directory(const iso_source& image, const iso_dir_entry& dir, const char* component,
                      std::size_t component_len, iso_dir_entry* out) {
  return walk_directory(image, dir, [&](const u8* rec, u32 name_len) {
    if (!name_matches(rec + 33, name_len, component, component_len)) return true;
    entry_from_record(rec, out);
    return false;
  });
}

}  // namespace

int iso_read_volume(const iso_source& image, iso_dir_entry* root) {
  u8 pvd[ISO_SECTOR_SIZE];
  if (!image.read(image.context, ISO_VOLUME_DESCRIPTOR_OFFSET, pvd, sizeof pvd)) return -1;
  if (pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0) return -1;
  entry_from_record(pvd + 156, root);
  return 0;
}

u32 iso_descriptor_set_end(const iso_source& image) {
  constexpr u32 FIRST = static_cast<u32>(ISO_VOLUME_DESCRIPTOR_OFFSET / ISO_SECTOR_SIZE);
  for (u32 sector = FIRST + 1; sector <= FIRST + ISO_DESCRIPTOR_SET_MAX; ++sector) {
    u8 head[6];
    if (!image.read(image.context, static_cast<u64>(sector) * ISO_SECTOR_SIZE, head, sizeof head)) break;
    if (std::memcmp(head + 1, "CD001", 5) != 0) break;
    if (head[0] == 255) return sector;
  }
  return FIRST;
}

bool iso_root_fits(const iso_dir_entry& root, u64 image_size, char* why, std::size_t why_size, u32 set_end) {
  const u64 start = static_cast<u64>(root.extent_sector) * ISO_SECTOR_SIZE;
  if (!root.is_directory) {
    std::snprintf(why, why_size, "its root directory record is not marked as a directory");
  } else if (start <= ISO_VOLUME_DESCRIPTOR_OFFSET) {
    std::snprintf(why, why_size, "its root directory (sector %u) lies in the system area or on the volume descriptor",
                  root.extent_sector);
  } else if (root.extent_sector <= set_end) {
    std::snprintf(why, why_size, "its root directory (sector %u) lies in the volume descriptor set (sectors 16 to %u)",
                  root.extent_sector, set_end);
  } else if (root.data_length == 0) {
    std::snprintf(why, why_size, "its root directory is empty (0 bytes)");
  } else if (start > image_size || root.data_length > image_size - start) {
    std::snprintf(why, why_size, "its root directory (sector %u, %u bytes) runs past the end of the image (%llu bytes)",
                  root.extent_sector, root.data_length, static_cast<unsigned long long>(image_size));
  } else {
    return true;
  }
  return false;
}

int iso_lookup(const iso_source& image, const iso_dir_entry& root, const char* path, iso_dir_entry* out) {
  iso_dir_entry cur = root;
  const char* p = path;
  while (is_separator(*p)) ++p;
  while (*p) {
    const char* end = p;
    while (*end && !is_separator(*end)) ++end;
    if (!cur.is_directory || cur.data_length == 0) return -1;
    iso_dir_entry next;
    if (find_in_directory(image, cur, p, static_cast<std::size_t>(end - p), &next) != 1) return -1;
    cur = next;
    p = end;
    while (is_separator(*p)) ++p;
  }
  *out = cur;
  return 0;
}

int iso_read_directory(const iso_source& image, const iso_dir_entry& dir, std::size_t max_records,
                       std::vector<iso_record>* out) {
  bool full = false;
  const int r = walk_directory(image, dir, [&](const u8* rec, u32 name_len) {
    if (out->size() >= max_records) {
      full = true;
      return false;
    }
    iso_record record{std::string(reinterpret_cast<const char*>(rec + 33), name_len), {}};
    entry_from_record(rec, &record.entry);
    out->push_back(std::move(record));
    return true;
  });
  if (full) return ISO_TOO_MANY_RECORDS;
  return r == 1 ? 0 : r;
}

bool iso_name_matches(const std::string& record_name, const char* component, std::size_t component_len) {
  return name_matches(reinterpret_cast<const u8*>(record_name.data()), static_cast<u32>(record_name.size()), component,
                      component_len);
}
