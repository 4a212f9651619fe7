// skql_host's entry: reads the command line and brings the emulated machine up.
#include <cstdio>
#include <cstring>

#include "host/core/eboot_loader.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/hle_modules.h"
#include "host/kernel/sysmem.h"
#include "host/platform/file.h"

namespace {

constexpr u32 BOOT_STACK_SIZE = 0x40000;
constexpr u32 BOOT_STACK_TOP_BYTES = 0x3FF00;  // the top 256 bytes stay zero above the argument
constexpr char BOOT_PATH[] = "disc0:/PSP_GAME/SYSDIR/EBOOT.BIN";

}  // namespace

// Memory has to exist before the registers, modules and image are set up, and the image range is
// reserved before the stack is allocated. Wrong usage returns 2, while a failed step returns 1.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s <decrypted EBOOT> <root dir> [--iso FILE] [--budget N] [--seconds N] [--window [SCALE]] "
                 "[--fullscreen] [--size WxH] [--keys INI] [--press SCRIPT] [--snap N] [--name NAME]\n"
                 "       multiplayer: [--net-create | --net-join CODE] [--net-pass 5806] [--nick NAME] [--mac 02:..] "
                 "[--relay HOST[:PORT]]\n",
                 argv[0]);
    return 2;
  }
  // Unbuffered stdout keeps its lines in order with stderr and loses none if the process dies.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  auto file = platform::read_file(argv[1]);
  if (!file || file->empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (psp_mem_init() != 0) {
    std::fprintf(stderr, "out of memory\n");
    return 1;
  }
  psp_regs_clear();
  psp_hle_init_modules();

  eboot_image image;
  if (!eboot_load(file->data(), file->size(), image)) return 1;
  file.reset();

  // Claims the range up to image_high so that later allocations cannot overlap the module; any
  // other start address would leave part of it unreserved, hence the exact check.
  if (image.image_high > SYSMEM_USER_START) {
    const u32 got = sysmem_alloc(image.image_high - SYSMEM_USER_START, false);
    if (got != SYSMEM_USER_START) {
      std::fprintf(stderr, "could not reserve the module image (got 0x%08X)\n", got);
      return 1;
    }
  }
  std::printf("free user memory   %u KB\n", sysmem_free_size() / 1024);

  const u32 stack = sysmem_alloc(BOOT_STACK_SIZE, true);
  if (stack == 0) {
    std::fprintf(stderr, "no memory for the boot stack\n");
    return 1;
  }
  const u32 top = stack + BOOT_STACK_TOP_BYTES;
  std::memset(psp_mem_translate(top, 256), 0, 256);
  // The size counts the terminating NUL, 33 bytes here; with a 16-byte aligned top, rounding down
  // puts the string at top - 48.
  const u32 argument = (top - sizeof BOOT_PATH) & ~15u;
  psp_mem_write(argument, BOOT_PATH, sizeof BOOT_PATH);
  guest_regs.r[R_GP] = image.gp;
  guest_regs.r[R_A0] = sizeof BOOT_PATH;
  guest_regs.r[R_A1] = argument;
  // Subtracting 64 keeps the 16-byte alignment and leaves room below the string, since the stack
  // grows down.
  guest_regs.r[R_SP] = argument - 64;
  guest_regs.r[R_K0] = top;
  guest_regs.r[R_RA] = 0;

  std::fprintf(stderr, "tarrow: this build has no translated game code; nothing to run\n");
  return 1;
}
