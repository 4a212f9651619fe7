// ISO 9660 reader: the primary volume descriptor and the directory hierarchy of a disc image
// with 2,048-byte sectors. Path tables, Joliet and Rock Ridge names, extended attributes and
// multi-extent files are never read. Pure functions over a byte source; no state of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/types.h"

constexpr u32 ISO_SECTOR_SIZE = 2048;
// Byte offset of the primary volume descriptor (sector 16).
constexpr u64 ISO_VOLUME_DESCRIPTOR_OFFSET = 0x8000;

// A directory entry as a lookup returns it (and as the root is kept).
struct iso_dir_entry {
  u32 extent_sector;
  u32 data_length;
  u32 is_directory;
  // Years since 1900, month 1-12, day, hour, minute, second, offset from GMT in 15-minute
  // units (kept, never used).
  u8 date[7];
};

// Reads `size` bytes at byte `offset` of the image; false on a failed seek or a short read.
using iso_read_fn = bool (*)(void* context, u64 offset, void* out, std::size_t size);
struct iso_source {
  iso_read_fn read;
  void* context;
  // The image's size in bytes: a directory whose record claims more than lies inside it is
  // refused without a read, so a lookup costs at most the directories it walks, once.
  u64 size = UINT64_MAX;
};

// Checks the primary volume descriptor (type 1, "CD001") and fills *root from its root
// directory record: 0, or -1 when the image is short or not ISO 9660.
int iso_read_volume(const iso_source& image, iso_dir_entry* root);

// Checks that the root directory record can be served from an image of `image_size` bytes: a
// directory with a non-empty extent that lies wholly inside the image, after the volume
// descriptors (sectors 0 to 16 hold the system area and the primary descriptor). False with the
// reason in `why` (at most why_size - 1 characters).
// `set_end` is the sector of the descriptor set's terminator (iso_descriptor_set_end): the
// root must lie past it too.
bool iso_root_fits(const iso_dir_entry& root, u64 image_size, char* why, std::size_t why_size, u32 set_end = 16);

// The sector of the terminator that ends the volume descriptor set (type 255, "CD001"), looked
// for in the sectors after the primary descriptor, at most ISO_DESCRIPTOR_SET_MAX of them; 16
// (the primary descriptor's) when none is found there.
constexpr u32 ISO_DESCRIPTOR_SET_MAX = 64;
u32 iso_descriptor_set_end(const iso_source& image);

// A directory's record as iso_read_directory lists it: the name as recorded (";version" and a
// final '.' included), and the entry.
struct iso_record {
  std::string name;
  iso_dir_entry entry;
};
constexpr int ISO_PAST_END = -2;
constexpr int ISO_TOO_MANY_RECORDS = -3;

// Lists the records of directory `dir` ("." and ".." left out), walked as iso_lookup walks them,
// at most `max_records` of them: 0; -1 on a failed read (the records before it kept);
// ISO_PAST_END, unread, when the directory claims to run past the image's end; or
// ISO_TOO_MANY_RECORDS with the first `max_records` kept.
int iso_read_directory(const iso_source& image, const iso_dir_entry& dir, std::size_t max_records,
                       std::vector<iso_record>* out);
// Whether a record's name (as iso_read_directory gives it) names the path component.
bool iso_name_matches(const std::string& record_name, const char* component, std::size_t component_len);

// Looks `path` up below `root`: components are separated by '/' or '\' (leading, repeated and
// trailing separators are skipped) and match a record's name without its ";version" suffix and
// trailing '.', ignoring ASCII letter case. An empty path yields the root. 0 with *out filled,
// or -1. Records are walked only inside their sector and the directory's data length, so a
// hostile image can make a lookup fail but never read outside those bounds.
int iso_lookup(const iso_source& image, const iso_dir_entry& root, const char* path, iso_dir_entry* out);
