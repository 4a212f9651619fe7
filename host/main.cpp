// skql_host's entry: reads the command line and brings the emulated machine up.
#include <cstdio>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/platform/file.h"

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
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  auto image = platform::read_file(argv[1]);
  if (!image || image->empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (psp_mem_init() != 0) {
    std::fprintf(stderr, "out of memory\n");
    return 1;
  }
  psp_regs_clear();
  std::fprintf(stderr, "tarrow: this build has no EBOOT loader; nothing to run\n");
  return 1;
}
