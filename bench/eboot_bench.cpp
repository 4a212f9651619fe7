// Loading a 5 MiB EBOOT: the header checks, one 5 MiB segment copied into guest RAM, a 1 MiB
// bss cleared and the section walk for the module information.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/core/diag.h"
#include "host/core/eboot_loader.h"
#include "host/core/guest_memory.h"

namespace {

constexpr u32 SEGMENT_SIZE = 5u << 20;
constexpr u32 BSS_SIZE = 1u << 20;
// File offset of the segment's bytes, which leaves room before it for the ELF header (52 bytes)
// and the one program header (32 bytes).
constexpr u32 DATA_OFFSET = 0x1000;

// Writes the low 16 bits of `v`, low byte first, whatever the host's byte order; the caller keeps
// `at + 1` inside the buffer.
void put16(std::vector<u8>& f, u32 at, u32 v) {
  f[at] = static_cast<u8>(v);
  f[at + 1] = static_cast<u8>(v >> 8);
}
void put32(std::vector<u8>& f, u32 at, u32 v) {
  for (int k = 0; k < 4; ++k) f[at + k] = static_cast<u8>(v >> (8 * k));
}

std::vector<u8> five_mib_eboot() {
  const u32 names = DATA_OFFSET + SEGMENT_SIZE;
  const u32 sections = names + 0x40;
  // Zero-filled, so header fields not set below read as 0, and section 0 stays the null entry.
  std::vector<u8> f(sections + 3 * 40, 0);
  const u8 ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
  std::memcpy(f.data(), ident, sizeof ident);
  put16(f, 16, 2);
  put16(f, 18, 8);
  put32(f, 24, 0x08804000);
  put32(f, 28, 52);
  put32(f, 32, sections);
  put16(f, 42, 32);
  put16(f, 44, 1);
  put16(f, 46, 40);
  put16(f, 48, 3);
  put16(f, 50, 1);
  put32(f, 52, 1);
  put32(f, 56, DATA_OFFSET);
  put32(f, 60, 0x08804000);
  put32(f, 68, SEGMENT_SIZE);
  // The memory size exceeds the file size by BSS_SIZE; that excess is the bss the loader clears.
  put32(f, 72, SEGMENT_SIZE + BSS_SIZE);
  for (u32 k = 0; k < SEGMENT_SIZE; ++k) f[DATA_OFFSET + k] = static_cast<u8>(k * 131);
  std::memcpy(&f[DATA_OFFSET + 4], "bench_module", 12);
  const char table[] = "\0.shstrtab\0.rodata.sceModuleInfo";
  std::memcpy(&f[names], table, sizeof table);
  put32(f, sections + 40, 1);
  put32(f, sections + 40 + 16, names);
  // Offset 11 in `table`: one NUL, the nine characters of ".shstrtab" and its NUL come before
  // ".rodata.sceModuleInfo".
  put32(f, sections + 80, 11);
  // The module information sits at the segment's start, so the name copied above lies 4 bytes into
  // it.
  put32(f, sections + 80 + 16, DATA_OFFSET);
  return f;
}

void BM_LoadFiveMibEboot(benchmark::State& state) {
  psp_mem_init();
  const std::vector<u8> file = five_mib_eboot();
  // The loader's segment, module and warning lines, never read.
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (!sink) {
    state.SkipWithError("no null device for the loader's lines");
    return;
  }
  diag_redirect(sink, sink);
  for (auto _ : state) {
    eboot_image image;
    const bool ok = eboot_load(file.data(), file.size(), image);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(image);
  }
  // Detach the sink before closing it, so diagnostics never hold a closed stream.
  diag_redirect(nullptr, nullptr);
  std::fclose(sink);
  // Counts the file's bytes only; the cleared bss adds time but no bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_LoadFiveMibEboot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
