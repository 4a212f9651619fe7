// sceDmac: the DMA copy, done at once as a move. Only the CPU token holder runs the handler.
#include "host/kernel/dmac.h"

#include <cstdio>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/platform/process.h"

namespace {

int s_trace_dmac = -1;  // -1: SKQL_TRACE_DMAC not read yet

// int sceDmacMemcpy(void* dst, const void* src, u32 size) -> 0, or 0x80000023 when either span is
//   not mapped; overlapping spans copy as a move
void sceDmacMemcpy() {
  const u32 destination = arg_ptr(0);
  const u32 source = arg_ptr(1);
  const u32 size = arg_u32(2);
  if (s_trace_dmac < 0) s_trace_dmac = diag_trace_on("dmac") ? 1 : 0;
  if (s_trace_dmac)
    diag_print("kernel", diag_level::note, "dmac: 0x%08X <- 0x%08X, 0x%X bytes\n", destination, source, size);
  if (size == 0) return set_v0(0);
  u8* to = psp_mem_translate(destination, size);
  const u8* from = psp_mem_translate(source, size);
  if (!to || !from) return set_v0(KERR_DMAC_UNMAPPED);
  std::memmove(to, from, size);
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceDmacMemcpy, sceDmacMemcpy},
};

}  // namespace

void dmac_register() { hle_register_functions(FUNCTIONS); }
