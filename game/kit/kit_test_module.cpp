// Translated functions of the kit's own test tables (game/kit/testdata), one per construct the
// kit offers; kit_test.cpp runs them. Each leaves a marker word in guest memory per step.
#include "game/kit/kit.h"
#include "game/kit/split_frame_close.h"
#include "game/kit/untranslatable.h"
#include "kit_test_gen/eboot.h"
#include "kit_test_gen/imports.h"
#include "kit_test_gen/ovl_a.h"
#include "kit_test_gen/ovl_b.h"

namespace game::eboot {

constexpr u32 MARKS = 0x08900000;  // one word per step the tests look at

// 0x08804000 caller: calls middle (site 0x08804010), marks, calls ovl_a's far (0x08804020),
// marks, returns. 16-byte frame, ra at +12, s0 at +8.
KIT_ENTRIES(caller, resume(0x08804018), resume(0x08804028));
KIT_BODY(caller) {
  KIT_BEGIN(caller);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  kit::reg(R_S0) = 0x50;
  KIT_CALL(0x08804010, middle);
  psp_store_u32(MARKS + 0, psp_load_u32(MARKS + 0) + 1);
  KIT_CALL(0x08804020, ovl_a::far);
  psp_store_u32(MARKS + 4, kit::reg(R_V0));
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08804100 middle: calls the untranslated neighbour (site 0x08804110), marks, returns.
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  KIT_CALL(0x08804110, neighbour);
  psp_store_u32(MARKS + 8, psp_load_u32(MARKS + 8) + 1);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08804d00 framed_with: a 32-byte frame (ra +28, s0 +24, s1 +0, s7 +16, fp +20, f20 +4, f31 +8)
// kept from one layout; s0 = a0, s1 = a2, f20 = 0.25, f31 = -3; the neighbour with a0 = a1, a1 = a0 (the two swapped), a2 = 7 (site
// 0x08804d10), then through the target a0 holds (s1) with a0 = s0 (site 0x08804d20); v0 is the
// second call's.
inline constexpr kit::frame_layout FRAMED_WITH_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 0}, {R_S7, 16}, {R_FP, 20}, {kit::float_reg(20), 4}, {kit::float_reg(31), 8}}};
KIT_ENTRIES(framed_with, resume(0x08804d18), resume(0x08804d28));
KIT_BODY(framed_with) {
  KIT_BEGIN(framed_with);
  KIT_FRAME_OPEN(FRAMED_WITH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A2);
  guest_regs.f[20] = 0.25f;
  guest_regs.f[31] = -3.0f;
  KIT_CALL_WITH(0x08804d10, neighbour, kit::reg(R_A1), kit::reg(R_A0), 7u);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_TO_WITH(0x08804d20, kit::reg(R_A0), kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08804f00 stacked_caller: a 16-byte frame (ra +12) whose first words hold the calls' stacked
// arguments. The neighbour (no site) with a0-t3 = 1..8 and the stacked words the old a0 (read
// before a0 is set) and 10; then through its address as a computed target with a0 = 0x21 and t3 =
// 0x22, stacked 11; then sceKnown with a0 = 12 and t3 = 13, stacked 14. v0 is sceKnown's.
inline constexpr kit::frame_layout STACKED_CALLER_FRAME{16, {{R_RA, 12}}};
KIT_BODY(stacked_caller) {
  KIT_BEGIN(stacked_caller);
  KIT_FRAME_OPEN(STACKED_CALLER_FRAME);
  KIT_CALL_NOADDR_WITH(1, neighbour, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, kit::stacked(kit::reg(R_A0), 10u));
  KIT_CALL_TO_NOADDR_WITH(2, 0x08804200u, 0x21u, 0u, 0u, 0u, 0u, 0u, 0u, 0x22u, kit::stacked(11u));
  KIT_IMPORT_NOADDR_WITH(3, sceKnown, 12u, 0u, 0u, 0u, 0u, 0u, 0u, 13u, kit::stacked(14u));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08804f80 split_closer: a 16-byte frame (ra +12, s0 +8); s0 = a0; the neighbour (site
// 0x08804f90); ra reloaded; v0 = s0 + the neighbour's v0; then, at 0x08804fa8 (where other code
// would come with ra set), s0 restored and the frame released, each part read from the open.
inline constexpr kit::frame_layout SPLIT_CLOSER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(split_closer, resume(0x08804f98), inner(0x08804fa8));
KIT_BODY(split_closer) {
  KIT_BEGIN(split_closer);
  KIT_FRAME_OPEN(SPLIT_CLOSER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL(0x08804f90, neighbour);
  KIT_FRAME_RELOAD_RA();
  kit::reg(R_V0) = kit::add(kit::reg(R_V0), kit::reg(R_S0));
  KIT_LABEL(0x08804fa8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x08804300 leaf: v0 = a0 + 1.
KIT_BODY(leaf) {
  KIT_ENTER(leaf);
  kit::reg(R_V0) = kit::reg(R_A0) + 1;
  KIT_RETURN();
}

// 0x08804400 switcher: case a0 (0 or 1) through the table at 0x08900100, both cases meet at
// the tail 0x08804440, which returns v0 = the case's value + 100.
KIT_ENTRIES(switcher, inner(0x08804420), inner(0x08804430), inner(0x08804440));
KIT_BODY(switcher) {
  KIT_BEGIN(switcher);
  if (kit::reg(R_A0) < 2) KIT_JUMP(psp_load_u32(0x08900100 + 4 * kit::reg(R_A0)));
  kit::reg(R_V0) = 0;
  KIT_RETURN();
  KIT_LABEL(0x08804420);
  kit::reg(R_V1) = 10;
  KIT_TAIL(psp_func_08804440);
  KIT_LABEL(0x08804430);
  kit::reg(R_V1) = 20;
  KIT_LABEL(0x08804440);
  kit::reg(R_V0) = kit::reg(R_V1) + 100;
  KIT_RETURN();
  KIT_END();
}

// 0x08804500 calls_import: sceKnown through its stub (site 0x08804510), then sceUnknown, whose
// stub the tables do not know (site 0x08804520); returns the sum of both results.
KIT_ENTRIES(calls_import, resume(0x08804518), resume(0x08804528));
KIT_BODY(calls_import) {
  KIT_BEGIN(calls_import);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  KIT_IMPORT(0x08804510, sceKnown);
  kit::reg(R_S0) = kit::reg(R_V0);
  KIT_IMPORT(0x08804520, sceUnknown);
  kit::reg(R_V0) += kit::reg(R_S0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08804600 noaddr_caller: leaf(a0) at a site no table gives; returns its v0.
KIT_BODY(noaddr_caller) {
  KIT_BEGIN(noaddr_caller);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  KIT_CALL_NOADDR(1, leaf);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08804700 tail_caller: a0 += 1, then continues in leaf (j leaf).
KIT_BODY(tail_caller) {
  KIT_BEGIN(tail_caller);
  kit::reg(R_A0) += 1;
  KIT_TAIL(leaf);
  KIT_END();
}

// 0x08804900 tail_far: continues in ovl_a's far (j across modules, so by dispatch).
KIT_BODY(tail_far) {
  KIT_ENTER(tail_far);
  KIT_TAIL(ovl_a::far);
}

// 0x08804a00 framed: a 32-byte frame with ra at +28, s0 at +24 and f20 at +20; sets s0 and f20,
// calls the neighbour (site 0x08804a10) and returns. The word at FAULT seeds one of the faults a
// translation can make in its frame, which the test fixture must catch.
constexpr u32 FAULT = MARKS + 0x40;
constexpr u32 FAULT_RA_FROM_WRONG_WORD = 1;
constexpr u32 FAULT_FRAME_CLOSED_SHORT = 2;
constexpr u32 FAULT_S0_NOT_RESTORED = 3;
constexpr u32 FAULT_F20_NOT_RESTORED = 4;
constexpr u32 FAULT_RA_NOT_SAVED = 5;
constexpr u32 FAULT_TAIL_WITH_WRONG_RA = 6;
KIT_ENTRIES(framed, resume(0x08804a18));
KIT_BODY(framed) {
  KIT_BEGIN(framed);
  kit::frame_open(32);
  if (psp_load_u32(FAULT) != FAULT_RA_NOT_SAVED) kit::save(R_RA, 28);
  kit::save(R_S0, 24);
  psp_store_float(kit::reg(R_SP) + 20, guest_regs.f[20]);
  kit::reg(R_S0) = 0x50;
  guest_regs.f[20] = 0.5f;
  KIT_CALL(0x08804a10, neighbour);
  if (psp_load_u32(FAULT) != FAULT_F20_NOT_RESTORED) guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 20);
  if (psp_load_u32(FAULT) != FAULT_S0_NOT_RESTORED) kit::restore(R_S0, 24);
  if (psp_load_u32(FAULT) != FAULT_RA_NOT_SAVED) {
    kit::restore(R_RA, psp_load_u32(FAULT) == FAULT_RA_FROM_WRONG_WORD ||
                               psp_load_u32(FAULT) == FAULT_TAIL_WITH_WRONG_RA
                           ? 24
                           : 28);
  }
  kit::frame_close(psp_load_u32(FAULT) == FAULT_FRAME_CLOSED_SHORT ? 24 : 32);
  if (psp_load_u32(FAULT) == FAULT_TAIL_WITH_WRONG_RA) KIT_TAIL(neighbour);
  KIT_RETURN();
  KIT_END();
}

// 0x08804c00 framed_switcher: opens a 16-byte frame and jumps through the table at 0x08900110
// to its own case 0x08804c20, which releases the frame (8 bytes of it with
// FAULT_FRAME_CLOSED_SHORT) and returns from the routine.
KIT_ENTRIES(framed_switcher, inner(0x08804c20));
KIT_BODY(framed_switcher) {
  KIT_BEGIN(framed_switcher);
  kit::frame_open(16);
  KIT_JUMP(psp_load_u32(0x08900110));
  KIT_LABEL(0x08804c20);
  kit::frame_close(psp_load_u32(FAULT) == FAULT_FRAME_CLOSED_SHORT ? 8 : 16);
  KIT_RETURN();
  KIT_END();
}

// 0x08804c40 framed_switcher_piece: a case of framed_switcher held as a function of its own (the
// table word pointed at it): it releases the switcher's frame and returns for it.
KIT_BODY(framed_switcher_piece) {
  KIT_ENTER(framed_switcher_piece);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08804e00 runs_off: returns when a0 is not 0; else marks and its translation ends with no
// return or jump (a fault the kit reports and survives: the body goes back to whatever entered
// it).
KIT_BODY(runs_off) {
  KIT_BEGIN(runs_off);
  if (kit::reg(R_A0) != 0) KIT_RETURN();
  psp_store_u32(MARKS + 12, psp_load_u32(MARKS + 12) + 1);
  KIT_END();
}

// 0x08804b00 unknown_fn: nothing known of it but that it exists (and its inner entry).
KIT_UNTRANSLATABLE(unknown_fn, "nothing describes what it does");

}  // namespace game::eboot

namespace game::ovl_a {

// 0x09a5f200 far: v0 = 0xFA.
KIT_BODY(far) {
  KIT_ENTER(far);
  kit::reg(R_V0) = 0xFA;
  KIT_RETURN();
}

}  // namespace game::ovl_a
