// Everything read from the file goes through the bounded readers below; positions are u64, so a
// sum of file fields can never wrap, and a read that would pass the buffer's end reads nothing.
#include "host/core/eboot_loader.h"

#include <algorithm>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/platform/file.h"

namespace {

constexpr u64 ELF_HEADER_SIZE = 52;
constexpr u32 ELF_MAGIC = 0x464C457F;  // 0x7F 'E' 'L' 'F' read as a little-endian word
constexpr u16 EM_MIPS = 8;
constexpr u16 ET_EXEC = 2;
constexpr u32 PT_LOAD = 1;
constexpr u64 PROGRAM_HEADER_USED = 32;
constexpr u64 MODULE_INFO_USED = 36;
constexpr u64 MODULE_NAME_OFFSET = 4;
constexpr u64 MODULE_NAME_SIZE = 28;
constexpr u64 MODULE_GP_OFFSET = 32;
// The section name with its terminator: a name matches only when all of it lies in the file.
constexpr char MODULE_INFO_SECTION[] = ".rodata.sceModuleInfo";

struct file_view {
  const u8* data;
  u64 size;

  bool fits(u64 offset, u64 length) const { return offset <= size && length <= size - offset; }
  // Callers check fits() first; these assume the bytes are there.
  u16 u16_at(u64 offset) const { return static_cast<u16>(data[offset] | data[offset + 1] << 8); }
  u32 u32_at(u64 offset) const {
    return static_cast<u32>(data[offset]) | static_cast<u32>(data[offset + 1]) << 8 |
           static_cast<u32>(data[offset + 2]) << 16 | static_cast<u32>(data[offset + 3]) << 24;
  }
  // A word at offset, or nothing (false) when it does not lie wholly in the file.
  bool read_u32(u64 offset, u32& v) const {
    if (!fits(offset, 4)) return false;
    v = u32_at(offset);
    return true;
  }
};

// Module name and gp from the ".rodata.sceModuleInfo" section; missing or out-of-bounds section
// data leaves both empty, which is not an error.
void find_module_info(const file_view& f, eboot_image& image) {
  const u64 shoff = f.u32_at(32);
  const u64 shentsize = f.u16_at(46);
  const u64 shnum = f.u16_at(48);
  const u64 shstrndx = f.u16_at(50);
  if (shoff == 0 || shstrndx >= shnum || !f.fits(shoff, shnum * shentsize)) return;
  u32 names = 0;
  if (!f.read_u32(shoff + shstrndx * shentsize + 16, names)) return;
  for (u64 i = 0; i < shnum; ++i) {
    const u64 header = shoff + i * shentsize;
    u32 name = 0;
    if (!f.read_u32(header, name)) continue;
    const u64 at = static_cast<u64>(names) + name;
    if (!f.fits(at, sizeof MODULE_INFO_SECTION) ||
        std::memcmp(f.data + at, MODULE_INFO_SECTION, sizeof MODULE_INFO_SECTION) != 0) {
      continue;
    }
    u32 info = 0;
    if (f.read_u32(header + 16, info) && f.fits(info, MODULE_INFO_USED)) {
      std::memcpy(image.module_name, f.data + info + MODULE_NAME_OFFSET, MODULE_NAME_SIZE);
      image.module_name[MODULE_NAME_SIZE] = '\0';
      image.gp = f.u32_at(info + MODULE_GP_OFFSET);
    }
    return;
  }
}

// One loadable segment as the checking pass found it.
struct load_segment {
  u32 index;
  u32 vaddr;  // as the file gives it; the checks below use its masked form
  u64 offset, filesz, memsz;
  u64 start() const { return vaddr & GUEST_ADDR_MASK; }
  u64 end() const { return start() + (filesz > memsz ? filesz : memsz); }
};

// The loadable segments, each file part inside the file and their total size inside guest
// RAM; false after the refusal line.
bool collect_segments(const file_view& f, std::vector<load_segment>& out) {
  const u64 phoff = f.u32_at(28);
  const u64 phentsize = f.u16_at(42);
  const u32 phnum = f.u16_at(44);
  u64 total = 0;
  for (u32 i = 0; i < phnum; ++i) {
    const u64 header = phoff + i * phentsize;
    if (f.u32_at(header) != PT_LOAD) continue;
    const load_segment s{i, f.u32_at(header + 8), f.u32_at(header + 4), f.u32_at(header + 16), f.u32_at(header + 20)};
    if (!f.fits(s.offset, s.filesz)) {
      diag_print("core", diag_level::error, "segment %u runs past the file\n", i);
      return false;
    }
    total += s.end() - s.start();
    if (total > RAM_SIZE) {
      diag_print("core", diag_level::error,
                 "segment %u: the segments up to it need %llu bytes, more than the %u of guest RAM\n", i,
                 static_cast<unsigned long long>(total), RAM_SIZE);
      return false;
    }
    out.push_back(s);
  }
  return true;
}

// One line per kind of questionable placement, naming the first segment of that kind.
void warn_about_placement(const std::vector<load_segment>& segments) {
  const load_segment* first_unaligned = nullptr;
  const load_segment* first_outside = nullptr;
  u32 unaligned = 0, outside = 0;
  for (const load_segment& s : segments) {
    if ((s.vaddr & 3) != 0 && unaligned++ == 0) first_unaligned = &s;
    if ((s.start() < EBOOT_PARTITION_START || s.end() > EBOOT_PARTITION_END) && outside++ == 0) first_outside = &s;
  }
  if (first_unaligned) {
    diag_print("core", diag_level::warning, "warning: segment %u at 0x%08X is not word-aligned (%u such segment%s)\n",
               first_unaligned->index, first_unaligned->vaddr, unaligned, unaligned == 1 ? "" : "s");
  }
  if (first_outside) {
    diag_print("core", diag_level::warning,
               "warning: segment %u (0x%08llX..0x%08llX) lies outside user memory 0x%08X..0x%08X (%u such segment%s)\n",
               first_outside->index, static_cast<unsigned long long>(first_outside->start()),
               static_cast<unsigned long long>(first_outside->end()), EBOOT_PARTITION_START, EBOOT_PARTITION_END,
               outside, outside == 1 ? "" : "s");
  }
  // Sorted by start, a segment overlaps an earlier one when it starts before the furthest end so
  // far; empty segments hold no bytes and overlap nothing.
  std::vector<const load_segment*> by_start;
  for (const load_segment& s : segments) {
    if (s.end() > s.start()) by_start.push_back(&s);
  }
  std::sort(by_start.begin(), by_start.end(), [](const load_segment* a, const load_segment* b) {
    return a->start() != b->start() ? a->start() < b->start() : a->index < b->index;
  });
  const load_segment* reach = nullptr;  // the segment reaching furthest so far
  const load_segment* first_a = nullptr;
  const load_segment* first_b = nullptr;
  u32 overlapping = 0;
  for (const load_segment* s : by_start) {
    if (reach && s->start() < reach->end()) {
      if (overlapping++ == 0) {
        first_a = reach;
        first_b = s;
      }
    }
    if (!reach || s->end() > reach->end()) reach = s;
  }
  if (overlapping > 0) {
    const load_segment* lo = first_a->index < first_b->index ? first_a : first_b;
    const load_segment* hi = lo == first_a ? first_b : first_a;
    diag_print("core", diag_level::warning,
               "warning: segment %u (0x%08llX..0x%08llX) overlaps segment %u (%u overlapping segment%s)\n", hi->index,
               static_cast<unsigned long long>(hi->start()), static_cast<unsigned long long>(hi->end()), lo->index,
               overlapping, overlapping == 1 ? "" : "s");
  }
}

}  // namespace

bool eboot_check_header(const u8* head, std::size_t head_size, u64 file_size) {
  const file_view f{head, head_size};
  if (f.size < ELF_HEADER_SIZE || f.u32_at(0) != ELF_MAGIC || f.data[4] != 1 || f.data[5] != 1) {
    diag_print("core", diag_level::error, "not a little-endian ELF32 -- is the EBOOT decrypted?\n");
    return false;
  }
  if (f.u16_at(18) != EM_MIPS) {
    diag_print("core", diag_level::error, "not a MIPS ELF\n");
    return false;
  }
  const u16 type = f.u16_at(16);
  if (type != ET_EXEC) {
    diag_print("core", diag_level::error, "ELF type 0x%04X: only fixed-address executables are handled here\n", type);
    return false;
  }
  const u32 phoff = f.u32_at(28);
  const u32 phentsize = f.u16_at(42);
  const u32 phnum = f.u16_at(44);
  if (phnum == 0) return true;
  if (phentsize < PROGRAM_HEADER_USED) {
    diag_print("core", diag_level::error,
               "program headers of %u bytes (e_phentsize) are shorter than the %llu an entry needs\n", phentsize,
               static_cast<unsigned long long>(PROGRAM_HEADER_USED));
    return false;
  }
  // The last entry needs only the bytes read from it.
  const u64 table_end = phoff + static_cast<u64>(phnum - 1) * phentsize + PROGRAM_HEADER_USED;
  if (table_end > file_size) {
    diag_print("core", diag_level::error,
               "program header table runs past the file (e_phoff 0x%08X, e_phnum %u, e_phentsize %u: "
               "%llu bytes needed, the file has %llu)\n",
               phoff, phnum, phentsize, static_cast<unsigned long long>(table_end),
               static_cast<unsigned long long>(file_size));
    return false;
  }
  return true;
}

bool eboot_read_file(const std::string& path, std::vector<u8>& out) {
  out.clear();
  u64 size = 0;
  std::string why;
  platform::file_handle* file = platform::file_open_regular(path, &size, &why);
  if (!file) {
    diag_print("core", diag_level::error, "cannot read %s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  bool ok = false;
  if (size == 0) {
    diag_print("core", diag_level::error, "cannot read %s: the file is empty\n", path.c_str());
  } else if (size > EBOOT_MAX_FILE_SIZE) {
    diag_print("core", diag_level::error,
               "cannot read %s: %llu bytes, more than the %llu of user memory an EBOOT must fit in\n", path.c_str(),
               static_cast<unsigned long long>(size), static_cast<unsigned long long>(EBOOT_MAX_FILE_SIZE));
  } else {
    u8 head[ELF_HEADER_SIZE] = {};
    const std::size_t got = platform::file_read(file, head, sizeof head);
    if (eboot_check_header(head, got, size)) {
      out.resize(size);
      std::memcpy(out.data(), head, got);
      // The file may have shrunk or grown since it was measured: exactly `size` bytes count.
      ok = got == sizeof head && platform::file_read(file, out.data() + got, size - got) == size - got;
      if (!ok) {
        diag_print("core", diag_level::error, "cannot read %s: it ended early (a short read)\n", path.c_str());
        out.clear();
      }
    }
  }
  platform::file_close(file);
  return ok;
}

bool eboot_load(const u8* file, std::size_t size, eboot_image& image) {
  image = {};
  image.image_low = 0xFFFFFFFF;
  const file_view f{file, size};
  if (!eboot_check_header(file, size, size)) return false;
  image.entry = f.u32_at(24);

  std::vector<load_segment> segments;
  if (!collect_segments(f, segments)) return false;
  for (const load_segment& s : segments) {
    if (psp_mem_write(s.vaddr, f.data + s.offset, s.filesz) != 0) {
      diag_print("core", diag_level::error, "cannot place segment %u at 0x%08X\n", s.index, s.vaddr);
      return false;
    }
    if (s.filesz < s.memsz) {
      // The copy above proved [vaddr, vaddr + filesz) mapped, so this sum stays below 2^32.
      u8* bss = psp_mem_translate(static_cast<u32>(s.vaddr + s.filesz), s.memsz - s.filesz);
      if (!bss) {
        diag_print("core", diag_level::error, "bss of segment %u is unmapped\n", s.index);
        return false;
      }
      std::memset(bss, 0, s.memsz - s.filesz);
    }
    // A segment whose file part is larger than its memory size still occupies its file part;
    // the bounds cover both, so the image reservation never misses placed bytes.
    const u64 end = static_cast<u64>(s.vaddr) + (s.filesz > s.memsz ? s.filesz : s.memsz);
    if (s.vaddr < image.image_low) image.image_low = s.vaddr;
    if (end > image.image_high) image.image_high = static_cast<u32>(end);
    diag_print("core", diag_level::note, "segment %u  0x%08X  file %u  mem %u\n", s.index, s.vaddr,
               static_cast<u32>(s.filesz), static_cast<u32>(s.memsz));
  }
  if (image.image_high == 0) {
    diag_print("core", diag_level::error, "no PT_LOAD segment\n");
    return false;
  }
  // After the placing, so that a refusal stays one line.
  warn_about_placement(segments);
  find_module_info(f, image);
  diag_print("core", diag_level::note, "module %s  entry 0x%08X  image 0x%08X..0x%08X  gp 0x%08X\n",
             image.module_name[0] ? image.module_name : "(unknown)", image.entry, image.image_low, image.image_high,
             image.gp);
  return true;
}
