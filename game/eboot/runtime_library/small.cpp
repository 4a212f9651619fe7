// Small standard routines: abort, abs, atoi, zeroed allocation and the reentrant close.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

constexpr u32 SIGABRT = 6;
constexpr u32 FAIL = 0xFFFFFFFFu;

// 0x08808aa8 abort: raise(6), then _exit(1). _exit comes back on the boot thread, where the
// guest would run on into abs; the program is ended instead: the game's exit is asked of the
// firmware and the thread sleeps until the host has wound down.
constexpr kit::frame_layout ABORT_FRAME{16, {{R_RA, 0}}};
KIT_BODY(abort) {
  KIT_BEGIN(abort);
  KIT_FRAME_OPEN(ABORT_FRAME);
  reg(R_A0) = SIGABRT;
  KIT_CALL_NOADDR(1, raise);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(2, _exit);
  KIT_IMPORT_NOADDR(3, sceKernelExitGame);
  KIT_FRAME_CLOSE();
  KIT_TAIL_IMPORT(sceKernelSleepThread);
  KIT_END();
}

// 0x08808ac0 abs: 0x80000000 gives itself.
KIT_BODY(abs) {
  KIT_ENTER(abs);
  const u32 t = 0u - reg(R_A0);
  reg(R_V0) = kit::slt(reg(R_A0), t) ? t : reg(R_A0);
  KIT_RETURN();
}

// 0x08808ba4 atoi: strtol(text, 0, 10).
KIT_BODY(atoi) {
  KIT_BEGIN(atoi);
  reg(R_A1) = 0;
  reg(R_A2) = 10;
  KIT_TAIL(strtol);
  KIT_END();
}

// 0x08808bbc calloc_reent: a0 record, a1 count, a2 size; v0 = zeroed block or 0. The whole
// usable area is cleared: small blocks by unrolled word stores ending in the three stores at
// 0x08808c0c (a0 the cursor, v0 the block), larger ones by memset.
constexpr kit::frame_layout CALLOC_REENT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(calloc_reent, inner(0x08808c0c));
KIT_BODY(calloc_reent) {
  KIT_BEGIN(calloc_reent);
  KIT_FRAME_OPEN(CALLOC_REENT_FRAME);
  kit::multu(reg(R_A1), reg(R_A2));
  if (guest_regs.hi != 0) {  // the product does not fit in 32 bits: refused
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A1) = guest_regs.lo;
  KIT_CALL_NOADDR(1, malloc_reent);
  reg(R_S0) = reg(R_V0);
  if (reg(R_V0) == 0) goto done;
  reg(R_A2) = (psp_load_u32(reg(R_V0) - 4) & ~3u) - 4;
  if (reg(R_A2) >= 37) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, memset);
    reg(R_V0) = reg(R_S0);
    goto done;
  }
  reg(R_A0) = reg(R_V0);
  if (reg(R_A2) >= 20) {
    psp_store_u32(reg(R_A0), 0);
    psp_store_u32(reg(R_A0) + 4, 0);
    reg(R_A0) += 8;
    if (reg(R_A2) >= 28) {
      psp_store_u32(reg(R_A0), 0);
      psp_store_u32(reg(R_A0) + 4, 0);
      reg(R_A0) += 8;
      if (reg(R_A2) == 36) {
        psp_store_u32(reg(R_A0), 0);
        psp_store_u32(reg(R_A0) + 4, 0);
        reg(R_A0) += 8;
      }
    }
  }
  KIT_LABEL(0x08808c0c);
  psp_store_u32(reg(R_A0) + 8, 0);
  psp_store_u32(reg(R_A0), 0);
  psp_store_u32(reg(R_A0) + 4, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08808c80 close_reent: a0 record (s0), a1 descriptor; the result is kept in s1.
constexpr kit::frame_layout CLOSE_REENT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(close_reent, inner(0x08808cb8));
KIT_BODY(close_reent) {
  KIT_BEGIN(close_reent);
  KIT_FRAME_OPEN(CLOSE_REENT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  reg(R_A0) = reg(R_A1);
  KIT_CALL_NOADDR(1, close);
  reg(R_S1) = reg(R_V0);
  if (reg(R_V0) == FAIL) {
    reg(R_V1) = psp_load_u32(LOW_LEVEL_ERRNO);
    if (reg(R_V1) != 0) psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, reg(R_V1));
  }
  KIT_LABEL(0x08808cb8);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
