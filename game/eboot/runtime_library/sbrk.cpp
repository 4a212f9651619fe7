// The raw memory behind the library heap: one block of user partition memory, obtained on the
// first use of the break and never grown beyond the executable's heap size word; and the glue
// that installs or removes the game's vertical-blank handler.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/heap_globals.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {

using kit::reg;

constexpr u32 FAIL = 0xFFFFFFFFu;
constexpr u32 USER_PARTITION = 2;
constexpr u32 PLACE_LOW_ALIGNED = 3;
constexpr u32 HEAP_ALIGNMENT = 4096;
constexpr u32 VBLANK_INTERRUPT = 30;

// 0x08804290 sbrk: a0 increment (signed); v0 = the break before the call, or -1. The increment
// is kept in s2 across the firmware calls.
constexpr kit::frame_layout SBRK_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(sbrk) {
  KIT_BEGIN(sbrk);
  KIT_FRAME_OPEN(SBRK_FRAME);
  reg(R_S2) = reg(R_A0);
  if (psp_load_u32(HEAP_BASE) == 0) {
    reg(R_S1) = psp_load_u32(HEAP_SIZE_KB) << 10;  // kilobytes to bytes, 32-bit
    if (reg(R_S1) == 0) goto fail;
    reg(R_A0) = USER_PARTITION;
    reg(R_A1) = HEAP_BLOCK_NAME;
    reg(R_A2) = PLACE_LOW_ALIGNED;
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = HEAP_ALIGNMENT;
    KIT_IMPORT_NOADDR(1, sceKernelAllocPartitionMemory);
    psp_store_u32(HEAP_BLOCK_ID, reg(R_V0));
    if (static_cast<s32>(reg(R_V0)) <= 0) goto fail;  // the next call asks again
    reg(R_A0) = reg(R_V0);
    KIT_IMPORT_NOADDR(2, sceKernelGetBlockHeadAddr);
    psp_store_u32(HEAP_LIMIT, reg(R_V0) + reg(R_S1));
    psp_store_u32(HEAP_BREAK, reg(R_V0));
    psp_store_u32(HEAP_BASE, reg(R_V0));
  } else if (psp_load_u32(HEAP_BLOCK_ID) == 0) {
    // The block was given back by sbrk_release: its memory is no longer ours to hand out.
    goto fail;
  }
  if (psp_load_u32(HEAP_BASE) == 0) goto fail;
  {
    const u32 old_break = psp_load_u32(HEAP_BREAK);
    const u32 new_break = old_break + reg(R_S2);
    if (new_break < psp_load_u32(HEAP_BASE) || psp_load_u32(HEAP_LIMIT) < new_break) goto fail;
    psp_store_u32(HEAP_BREAK, new_break);
    reg(R_V0) = old_break;
  }
  goto done;
fail:
  reg(R_V0) = FAIL;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088045c8 sbrk_release: frees the block when an id is set; base, break and limit stay.
constexpr kit::frame_layout SBRK_RELEASE_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(sbrk_release, inner(0x088045e4));
KIT_BODY(sbrk_release) {
  KIT_BEGIN(sbrk_release);
  KIT_FRAME_OPEN(SBRK_RELEASE_FRAME);
  reg(R_A0) = psp_load_u32(HEAP_BLOCK_ID);
  if (reg(R_A0) != 0) {
    KIT_IMPORT_NOADDR(1, sceKernelFreePartitionMemory);
    psp_store_u32(HEAP_BLOCK_ID, 0);
  }
  KIT_LABEL(0x088045e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08804678 vblank_handler_set: a0 sub-interrupt, a1 handler or 0 (release), a2 argument;
// the sub-interrupt number is kept in s0.
constexpr kit::frame_layout VBLANK_HANDLER_SET_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(vblank_handler_set, inner(0x088046c0));
KIT_BODY(vblank_handler_set) {
  KIT_BEGIN(vblank_handler_set);
  KIT_FRAME_OPEN(VBLANK_HANDLER_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  if (reg(R_A1) == 0) {
    reg(R_A1) = reg(R_S0);
    reg(R_A0) = VBLANK_INTERRUPT;
    KIT_IMPORT_NOADDR(1, sceKernelReleaseSubIntrHandler);
  } else {
    reg(R_A3) = reg(R_A2);
    reg(R_A2) = reg(R_A1);
    reg(R_A1) = reg(R_S0);
    reg(R_A0) = VBLANK_INTERRUPT;
    KIT_IMPORT_NOADDR(2, sceKernelRegisterSubIntrHandler);
    if (static_cast<s32>(reg(R_V0)) >= 0) {
      reg(R_A0) = VBLANK_INTERRUPT;
      reg(R_A1) = reg(R_S0);
      KIT_IMPORT_NOADDR(3, sceKernelEnableSubIntr);
    }
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088046c0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
