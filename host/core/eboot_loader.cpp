// Everything read from the file goes through the bounded readers below; positions are u64, so a
// sum of file fields can never wrap, and a read that would pass the buffer's end reads nothing.
#include "host/core/eboot_loader.h"

#include <cstring>

#include "host/core/guest_memory.h"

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

}  // namespace

bool eboot_load(const u8* file, std::size_t size, eboot_image& image, std::FILE* out, std::FILE* err) {
  image = {};
  image.image_low = 0xFFFFFFFF;
  const file_view f{file, size};
  if (f.size < ELF_HEADER_SIZE || f.u32_at(0) != ELF_MAGIC || f.data[4] != 1 || f.data[5] != 1) {
    std::fprintf(err, "not a little-endian ELF32 -- is the EBOOT decrypted?\n");
    return false;
  }
  if (f.u16_at(18) != EM_MIPS) {
    std::fprintf(err, "not a MIPS ELF\n");
    return false;
  }
  const u16 type = f.u16_at(16);
  if (type != ET_EXEC) {
    std::fprintf(err, "ELF type 0x%04X: only fixed-address executables are handled here\n", type);
    return false;
  }
  image.entry = f.u32_at(24);

  const u64 phoff = f.u32_at(28);
  const u64 phentsize = f.u16_at(42);
  const u32 phnum = f.u16_at(44);
  for (u32 i = 0; i < phnum; ++i) {
    const u64 header = phoff + i * phentsize;
    if (!f.fits(header, PROGRAM_HEADER_USED)) continue;
    if (f.u32_at(header) != PT_LOAD) continue;
    const u64 offset = f.u32_at(header + 4);
    const u32 vaddr = f.u32_at(header + 8);
    const u64 filesz = f.u32_at(header + 16);
    const u64 memsz = f.u32_at(header + 20);
    if (!f.fits(offset, filesz)) {
      std::fprintf(err, "segment %u runs past the file\n", i);
      return false;
    }
    if (psp_mem_write(vaddr, f.data + offset, filesz) != 0) {
      std::fprintf(err, "cannot place segment %u at 0x%08X\n", i, vaddr);
      return false;
    }
    if (filesz < memsz) {
      // The copy above proved [vaddr, vaddr + filesz) mapped, so this sum stays below 2^32.
      u8* bss = psp_mem_translate(static_cast<u32>(vaddr + filesz), memsz - filesz);
      if (!bss) {
        std::fprintf(err, "bss of segment %u is unmapped\n", i);
        return false;
      }
      std::memset(bss, 0, memsz - filesz);
    }
    // A segment whose file part is larger than its memory size still occupies its file part;
    // the bounds cover both, so the image reservation never misses placed bytes.
    const u64 end = static_cast<u64>(vaddr) + (filesz > memsz ? filesz : memsz);
    if (vaddr < image.image_low) image.image_low = vaddr;
    if (end > image.image_high) image.image_high = static_cast<u32>(end);
    std::fprintf(out, "segment %u  0x%08X  file %u  mem %u\n", i, vaddr, static_cast<u32>(filesz),
                 static_cast<u32>(memsz));
  }
  if (image.image_high == 0) {
    std::fprintf(err, "no PT_LOAD segment\n");
    return false;
  }
  find_module_info(f, image);
  std::fprintf(out, "module %s  entry 0x%08X  image 0x%08X..0x%08X  gp 0x%08X\n",
               image.module_name[0] ? image.module_name : "(unknown)", image.entry, image.image_low,
               image.image_high, image.gp);
  return true;
}
