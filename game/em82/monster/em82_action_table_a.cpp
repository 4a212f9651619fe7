// The em82 monster's action table A: the action number +665 picks one of 57 entry routines through
// the overlay's table, each of which calls one action handler with its fixed arguments inside the
// table's 16-byte frame, then leaves through the shared exit. Also em82_kind_setup, which lies
// before it. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace game::em82 {

using kit::reg;

namespace {
// This bounds the table index, not the 57 routines below: valid action numbers are 0 to 68. With
// 69 words for 57 routines, at least twelve words must repeat a routine or name some other
// address.
constexpr u32 ACTION_COUNT = 69;
}  // namespace

// 0x09d22828 em82_kind_setup: a0 the monster; on into actor_kind_setup_virtual_calls.
KIT_BODY(em82_kind_setup) {
  KIT_BEGIN(em82_kind_setup);
  // There is no frame here: a0 is passed on untouched, and the core routine returns straight to
  // this function's caller. Code placed after the tail would not run.
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
  KIT_END();
}

// 0x09d22830 em82_action_table_a: a0 the monster. 16-byte frame, ra +12. The entry routine of the
// action number (69 and up: nothing, through 0x09d22da8 with ra reloaded); every entry leaves
// through 0x09d22da4 em82_action_a_exit (ra reloaded, the frame released); the last runs into it.
KIT_ENTRIES(em82_action_table_a, inner(0x09d22864), inner(0x09d22874), inner(0x09d22884), inner(0x09d22894),
            inner(0x09d228a4), inner(0x09d228bc), inner(0x09d228d4), inner(0x09d228ec), inner(0x09d22904),
            inner(0x09d2291c), inner(0x09d22934), inner(0x09d2294c), inner(0x09d22964), inner(0x09d2297c),
            inner(0x09d22994), inner(0x09d229ac), inner(0x09d229c4), inner(0x09d229dc), inner(0x09d229f4),
            inner(0x09d22a0c), inner(0x09d22a24), inner(0x09d22a3c), inner(0x09d22a54), inner(0x09d22a6c),
            inner(0x09d22a84), inner(0x09d22a9c), inner(0x09d22ab4), inner(0x09d22acc), inner(0x09d22ae4),
            inner(0x09d22afc), inner(0x09d22b0c), inner(0x09d22b1c), inner(0x09d22b38), inner(0x09d22b54),
            inner(0x09d22b70), inner(0x09d22b8c), inner(0x09d22b9c), inner(0x09d22bac), inner(0x09d22bbc),
            inner(0x09d22bcc), inner(0x09d22be8), inner(0x09d22c04), inner(0x09d22c20), inner(0x09d22c3c),
            inner(0x09d22c58), inner(0x09d22c74), inner(0x09d22c90), inner(0x09d22cac), inner(0x09d22cc8),
            inner(0x09d22ce4), inner(0x09d22d00), inner(0x09d22d1c), inner(0x09d22d38), inner(0x09d22d54),
            inner(0x09d22d70), inner(0x09d22d8c), inner(0x09d22d9c), inner(0x09d22da4), inner(0x09d22da8));
// Only ra is saved, because nothing here is needed again once a handler returns. A step added
// after a handler call could not count on a0 still holding the monster; it would have to be kept
// in a saved register with its own slot.
constexpr kit::frame_layout EM82_ACTION_TABLE_A_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em82_action_table_a) {
  KIT_BEGIN(em82_action_table_a);
  // The frame has to be open before the jump, since the entries call their handlers without saving
  // ra themselves and the shared exit reloads it from this frame.
  KIT_FRAME_OPEN(EM82_ACTION_TABLE_A_FRAME);
  // The number goes into v1, so a0 stays the monster all the way to the handler and v0 is left
  // alone when nothing runs.
  reg(R_V1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  // The number is an unsigned byte, so one upper bound is enough: 68 reads the last word, at
  // offset 272, while 69 to 255 skip the table altogether.
  if (reg(R_V1) >= ACTION_COUNT) {
    // The jump to release lands past the exit's own reload, so ra must be loaded here first to
    // keep that label's precondition.
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  // Words are four bytes and the number is used without an offset, so number 0 reads the first
  // word and number 10 the word at +40. The mapping from number to entry lives in the overlay's
  // memory, not in this source; the word must hold one of the addresses listed above.
  KIT_JUMP(psp_load_u32(EM82_ACTION_TABLE_A + 4 * reg(R_V1)));
  // The entry numbers, also passed to the call macros, count positions in this body and are not
  // action numbers. Entries 1 to 4 load no arguments, so their handlers get a1 to a3 and t0 as the
  // table's caller left them.
  KIT_LABEL(0x09d22864);  // entry 1
  KIT_CALL_NOADDR(1, em82_leap_action);
  goto exit;
  KIT_LABEL(0x09d22874);  // entry 2
  KIT_CALL_NOADDR(2, em82_variant_action_a);
  goto exit;
  KIT_LABEL(0x09d22884);  // entry 3
  KIT_CALL_NOADDR(3, em82_variant_action_b);
  goto exit;
  KIT_LABEL(0x09d22894);  // entry 4
  KIT_CALL_NOADDR(4, em82_spin_action);
  goto exit;
  // Entries 5 to 29 all call em82_charge_action with three 0/1 arguments, covering the eight
  // combinations. Entries 5 to 8 pass the same zeros; only the action number in the monster's
  // record still tells their calls apart.
  KIT_LABEL(0x09d228a4);  // entry 5
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d228bc);  // entry 6
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d228d4);  // entry 7
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(7, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d228ec);  // entry 8
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, em82_charge_action);
  goto exit;
  // From here the combinations come in threes and count up in binary, a1 being the lowest bit and
  // a3 the highest. For entry n the combination is (n - 6) / 3 rounded down: entry 9 gives 1, so
  // a1 = 1 and the others are 0.
  KIT_LABEL(0x09d22904);  // entry 9
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(9, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d2291c);  // entry 10
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(10, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22934);  // entry 11
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(11, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d2294c);  // entry 12
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(12, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22964);  // entry 13
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(13, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d2297c);  // entry 14
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(14, em82_charge_action);
  goto exit;
  // Combination 3, from (15 - 6) / 3, sets the two low bits: a1 and a2 are 1, a3 is 0.
  KIT_LABEL(0x09d22994);  // entry 15
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(15, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d229ac);  // entry 16
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(16, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d229c4);  // entry 17
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(17, em82_charge_action);
  goto exit;
  // From entry 18 to entry 29 a3 is 1, and a1 and a2 run through the same four pairs again.
  KIT_LABEL(0x09d229dc);  // entry 18
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(18, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d229f4);  // entry 19
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(19, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22a0c);  // entry 20
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(20, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22a24);  // entry 21
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(21, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22a3c);  // entry 22
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(22, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22a54);  // entry 23
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(23, em82_charge_action);
  goto exit;
  // Combination 6, from (24 - 6) / 3, is binary 110, hence a1 = 0 with a2 and a3 both 1.
  KIT_LABEL(0x09d22a6c);  // entry 24
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(24, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22a84);  // entry 25
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(25, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22a9c);  // entry 26
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(26, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22ab4);  // entry 27
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(27, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22acc);  // entry 28
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(28, em82_charge_action);
  goto exit;
  KIT_LABEL(0x09d22ae4);  // entry 29
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(29, em82_charge_action);
  goto exit;
  // This handler and the next take no argument from the table; whatever the last caller left in a1
  // onwards passes through.
  KIT_LABEL(0x09d22afc);  // entry 30
  KIT_CALL_NOADDR(30, em82_face_target_motion_102);
  goto exit;
  KIT_LABEL(0x09d22b0c);  // entry 31
  KIT_CALL_NOADDR(31, em82_face_target_motion_106);
  goto exit;
  // The em82_aimed_emit_action entries come in groups of four that step a1 through 1, 2, 3 and
  // then 0, with a2, a3 and t0 fixed within the group. All four registers are loaded even when
  // zero, because they could hold the caller's values.
  KIT_LABEL(0x09d22b1c);  // entry 32
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(32, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22b38);  // entry 33
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(33, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22b54);  // entry 34
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(34, em82_aimed_emit_action);
  goto exit;
  // The a1 = 0 member closes its group instead of opening it, so a1 cannot be worked out as the
  // place in the group counted from zero.
  KIT_LABEL(0x09d22b70);  // entry 35
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(35, em82_aimed_emit_action);
  goto exit;
  // Entries 36 and 39 make the same call with a1 = 0; entries 56 and 57 use the same handler with
  // a1 = 1.
  KIT_LABEL(0x09d22b8c);  // entry 36
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(36, em82_face_target_motion_105);
  goto exit;
  KIT_LABEL(0x09d22b9c);  // entry 37
  KIT_CALL_NOADDR(37, em82_emit_action);
  goto exit;
  KIT_LABEL(0x09d22bac);  // entry 38
  KIT_CALL_NOADDR(38, em82_motion_105_action);
  goto exit;
  KIT_LABEL(0x09d22bbc);  // entry 39
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(39, em82_face_target_motion_105);
  goto exit;
  // Second group of four: a1 steps as before, now with a2 = 1.
  KIT_LABEL(0x09d22bcc);  // entry 40
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(40, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22be8);  // entry 41
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(41, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22c04);  // entry 42
  reg(R_A1) = 3;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(42, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22c20);  // entry 43
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(43, em82_aimed_emit_action);
  goto exit;
  // Third group: a2 goes back to 0 and a3 becomes 1.
  KIT_LABEL(0x09d22c3c);  // entry 44
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(44, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22c58);  // entry 45
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(45, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22c74);  // entry 46
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(46, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22c90);  // entry 47
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(47, em82_aimed_emit_action);
  goto exit;
  // Fourth group: a2 and a3 are both 1, which completes their four pairs with t0 = 0.
  KIT_LABEL(0x09d22cac);  // entry 48
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(48, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22cc8);  // entry 49
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(49, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22ce4);  // entry 50
  reg(R_A1) = 3;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(50, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22d00);  // entry 51
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(51, em82_aimed_emit_action);
  goto exit;
  // Last group: t0 is 1, and here only with a2 and a3 at 0. The table body has no entry that
  // combines t0 = 1 with either of them.
  KIT_LABEL(0x09d22d1c);  // entry 52
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(52, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22d38);  // entry 53
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(53, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22d54);  // entry 54
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(54, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22d70);  // entry 55
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(55, em82_aimed_emit_action);
  goto exit;
  KIT_LABEL(0x09d22d8c);  // entry 56
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(56, em82_face_target_motion_105);
  goto exit;
  KIT_LABEL(0x09d22d9c);  // entry 57
  reg(R_A1) = 1;
  // This call carries its own address because its return point is a listed address: 0x09d22d9c + 8
  // is 0x09d22da4, the shared exit. That is why no goto follows, and a new entry must not be put
  // between this call and the exit.
  KIT_CALL(0x09d22d9c, em82_face_target_motion_105);
exit:
  // The handler call overwrote ra, so the caller's return address has to come back from +12 before
  // the frame goes. v0 is not touched, so a handler's result reaches the caller.
  KIT_FRAME_RELOAD_RA();
release:
  // Code that arrives at this address must already have ra loaded and the frame still open, since
  // only the stack pointer is put back from here on.
  KIT_LABEL(0x09d22da8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
