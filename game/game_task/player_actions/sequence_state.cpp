// The player character's sequence state (0, 1 or 2: where its equipment models sit), worked out
// anew on every call from the layer-0 motion and how far it has run: the dispatcher's ten kind
// cases, then the rules all kinds share. The cases and the shared tail are entries of the
// dispatcher itself and run on its 16-byte frame (s0 at +4, s1 at +8, ra at +12) with s1 = the
// character and s0 = the state.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_CASE_COUNT = 11;
constexpr u32 SET_6 = 6;                // the action set whose state 2 the shared rules keep

u32 code_of(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID); }
bool gate_is_1(u32 pc) { return kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_LAYER0_GATE)) == 1; }
bool flagged(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0; }
bool reached() { return (reg(R_V0) & 0xFF) != 0; }
bool one_of(u32 code, std::initializer_list<u32> codes) {
  for (u32 c : codes) {
    if (c == code) return true;
  }
  return false;
}

}  // namespace

// The rules of the case table; n numbers the frame tests' calls (a rule with two appends a digit).
// v before F: when the test fails.
#define SEQ_BEFORE(n, V, F)                                                                                                                      \
  do {                                                                                                                                           \
    guest_regs.f[12] = (F); KIT_CALL_NOADDR_WITH(n, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0); \
    if (!reached()) reg(R_S0) = (V);                                                                                                             \
  } while (0)
// v from F: when the test succeeds.
#define SEQ_FROM(n, V, F)                                                                                                                        \
  do {                                                                                                                                           \
    guest_regs.f[12] = (F); KIT_CALL_NOADDR_WITH(n, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0); \
    if (reached()) reg(R_S0) = (V);                                                                                                              \
  } while (0)
// p from F1, q from F2: F2 is tested first.
#define SEQ_FROM_FROM(n, P, F1, Q, F2)                                                                                                               \
  do {                                                                                                                                               \
    guest_regs.f[12] = (F2); KIT_CALL_NOADDR_WITH(n##0, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0); \
    if (reached()) {                                                                                                                                 \
      reg(R_S0) = (Q);                                                                                                                               \
    } else {                                                                                                                                         \
      SEQ_FROM(n##1, P, F1);                                                                                                                         \
    }                                                                                                                                                \
  } while (0)
// p before F, q from F: one test.
#define SEQ_BEFORE_FROM(n, P, Q, F)                                                                                                              \
  do {                                                                                                                                           \
    guest_regs.f[12] = (F); KIT_CALL_NOADDR_WITH(n, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0); \
    reg(R_S0) = reached() ? (Q) : (P);                                                                                                           \
  } while (0)
#define SEQ_UNLESS_GATE(V) \
  if (!gate_is_1(reg(R_S1))) reg(R_S0) = (V)
#define SEQ_GATE(V) \
  if (gate_is_1(reg(R_S1))) reg(R_S0) = (V)
#define SEQ_FLAG() \
  if (flagged(reg(R_S1))) reg(R_S0) = 1

// 0x09a92128 player_kind_sequence_dispatch: a0 = the character, a1 = mode (read by case e).
// v0 = the sequence state; s0, s1 and ra are kept. Jumps by the kind (11 and up: case f).
constexpr kit::frame_layout PLAYER_KIND_SEQUENCE_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(player_kind_sequence_dispatch, inner(0x09a92168), inner(0x09a92280), inner(0x09a924a4),
            inner(0x09a92604), inner(0x09a926f0), inner(0x09a92898), inner(0x09a92a74), inner(0x09a92c2c),
            inner(0x09a92db0), inner(0x09a92ea4), inner(0x09a93018), inner(0x09a9301c));
KIT_BODY(player_kind_sequence_dispatch) {
  KIT_BEGIN(player_kind_sequence_dispatch);
  KIT_FRAME_OPEN(PLAYER_KIND_SEQUENCE_DISPATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND);
  reg(R_S0) = 2;
  if (reg(R_A0) >= KIND_CASE_COUNT) goto case_f;
  KIT_JUMP(psp_load_u32(SEQUENCE_STATE_KIND_CASES + 4 * reg(R_A0)));

  KIT_LABEL(0x09a92168);  // player_sequence_case_a
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1010) {
      SEQ_UNLESS_GATE(1);
    } else if (c == 1009) {
      SEQ_BEFORE(11, 1, 50.0f);
    } else if (c == 1003) {
      SEQ_BEFORE(12, 1, 48.0f);
    } else if (c == 1002) {
      SEQ_FROM(13, 1, 6.0f);
      if (!gate_is_1(reg(R_S1))) {
        reg(R_V0) = code_of(reg(R_S1));
        goto by_code;
      }
      reg(R_S0) = 2;
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a92280);  // player_sequence_case_b
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1431) {
      SEQ_FROM(21, 1, 10.0f);
      SEQ_GATE(2);
    } else if (c == 1416) {
      reg(R_S0) = 0;
    } else if (c == 1404) {
      if (gate_is_1(reg(R_S1))) {
        reg(R_S0) = 1;
      } else {
        SEQ_BEFORE_FROM(22, 0, 1, 54.0f);
      }
    } else if (c == 1006) {
      SEQ_FROM_FROM(23, 0, 6.0f, 1, 16.0f);
      SEQ_GATE(2);
    } else if (c == 1005 || c == 1003) {
      SEQ_BEFORE(24, 1, 50.0f);
    } else if (c == 1002) {
      SEQ_FROM_FROM(25, 0, 14.0f, 1, 68.0f);
      SEQ_GATE(2);
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a924a4);  // player_sequence_case_c; a0 = the kind
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1010 || c == 1018) {
      SEQ_UNLESS_GATE(1);
    } else if (c == 1009) {
      SEQ_BEFORE(31, 1, 66.0f);
    } else if (c == 1003) {
      SEQ_BEFORE(32, 1, 60.0f);
    } else if (c == 1002) {
      if (!gate_is_1(reg(R_S1))) {
        if (reg(R_A0) == 3) {
          reg(R_S0) = 1;
        } else {
          SEQ_FROM(33, 1, 14.0f);
        }
      }
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a92604);  // player_sequence_case_d
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1009) {
      SEQ_BEFORE(41, 1, 30.0f);
    } else if (c == 1003) {
      SEQ_BEFORE(42, 1, 32.0f);
    } else if (c == 1010 || c == 1018 || c == 1002) {
      reg(R_S0) = gate_is_1(reg(R_S1)) ? 2 : 1;
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a926f0);  // player_sequence_case_e; a1 = the mode
  {
    const u32 c = code_of(reg(R_S1));
    const bool mode = reg(R_A1) != 0;
    if (c == 1413) {
      if (!gate_is_1(reg(R_S1))) SEQ_FROM(51, 1, 4.0f);
    } else if (c == 1017) {
      SEQ_BEFORE(52, 0, 44.0f);
    } else if (c == 1009) {
      SEQ_BEFORE_FROM(53, 1, 2, mode ? 30.0f : 18.0f);
    } else if (c == 1003) {
      SEQ_BEFORE_FROM(54, 1, 2, mode ? 28.0f : 20.0f);
    } else if (c == 1002) {
      SEQ_FROM(55, 1, mode ? 10.0f : 8.0f);
      SEQ_GATE(2);
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

case_f:
  KIT_LABEL(0x09a92898);  // player_sequence_case_f, also every kind of 11 or more
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1431) {
      SEQ_FROM_FROM(61, 0, 6.0f, 1, 20.0f);
      SEQ_GATE(2);
    } else if (one_of(c, {1410, 1412, 1413, 1414, 1415})) {
      reg(R_S0) = 0;
    } else if (c == 1017) {
      SEQ_BEFORE_FROM(62, 0, 2, 44.0f);
    } else if (c == 1016) {
      SEQ_FROM(63, 0, 14.0f);
      SEQ_GATE(2);
    } else if (c == 1003) {
      SEQ_BEFORE_FROM(64, 0, 2, 38.0f);
    } else if (c == 1002) {
      SEQ_FROM(65, 0, 16.0f);
      SEQ_GATE(2);
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a92a74);  // player_sequence_case_g
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1005) {
      SEQ_BEFORE(71, 0, 44.0f);
    } else if (c == 1426) {
      SEQ_FROM(72, 0, 4.0f);
      SEQ_GATE(2);
    } else if (c == 1415) {
      SEQ_FROM_FROM(73, 0, 8.0f, 1, 28.0f);
      SEQ_GATE(2);
    } else if (c == 1003) {
      SEQ_BEFORE(74, 0, 52.0f);
    } else if (c == 1002) {
      SEQ_FROM_FROM(75, 0, 16.0f, 1, 56.0f);
      SEQ_GATE(2);
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a92c2c);  // player_sequence_case_h
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1005) {
      SEQ_BEFORE(81, 1, 78.0f);
      SEQ_GATE(1);
    } else if (c == 1003) {
      SEQ_BEFORE(82, 1, 64.0f);
      SEQ_GATE(1);
    } else if (c == 1014) {
      SEQ_FROM(83, 1, 4.0f);
    } else if (c == 1012) {
      SEQ_FROM(84, 1, 6.0f);
    } else if (c == 1010) {
      SEQ_FROM(85, 1, 12.0f);
    } else if (c == 1002) {
      SEQ_FROM(86, 1, 18.0f);
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a92db0);  // player_sequence_case_i
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1009) {
      SEQ_BEFORE(91, 1, 92.0f);
      SEQ_GATE(1);
    } else if (c == 1003) {
      SEQ_BEFORE(92, 1, 110.0f);
      SEQ_GATE(1);
    } else if (c == 1002) {
      SEQ_FROM(93, 1, 2.0f);
    } else {
      SEQ_FLAG();
    }
  }
  goto finish;

  KIT_LABEL(0x09a92ea4);  // player_sequence_case_j, which runs on into the shared tail
  {
    const u32 c = code_of(reg(R_S1));
    if (c == 1009 || c == 1003) {
      reg(R_S0) = gate_is_1(reg(R_S1)) ? 1 : 2;
    } else if (c == 1010) {
      SEQ_FROM(101, 0, 22.0f);
      SEQ_GATE(2);
    } else if (c == 1423) {
      SEQ_FROM(102, 1, 24.0f);
      SEQ_GATE(2);
    } else if (c == 1422) {
      SEQ_FROM(103, 1, 26.0f);
      SEQ_GATE(2);
    } else if (c == 1002) {
      SEQ_FROM(104, 0, 28.0f);
      SEQ_GATE(2);
    } else {
      SEQ_FLAG();
    }
  }

  KIT_LABEL(0x09a93018);  // player_sequence_state_finish: the shared tail with the layer-0 motion code
finish:
  reg(R_V0) = code_of(reg(R_S1));

  KIT_LABEL(0x09a9301c);  // player_sequence_state_by_code: v0 = a motion code; the rules all kinds share
by_code:
  {
    const u32 c = reg(R_V0);
    if (c == 413) {
      guest_regs.f[12] = (328.0f); KIT_CALL_NOADDR_WITH(1, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if (reached()) {
        reg(R_S0) = 2;
      } else {
        SEQ_BEFORE_FROM(2, 2, 1, 22.0f);
      }
      SEQ_GATE(2);
    } else if (c == 210) {
      if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == SET_6) reg(R_S0) = 2;
    } else if (one_of(c, {220, 633, 205, 206, 208, 209, 211, 212, 213, 214, 215, 219, 60, 61, 640}) ||
               (c >= 620 && c <= 632)) {
      reg(R_S0) = 2;
    } else if (c == 207 || c == 216) {
      if (flagged(reg(R_S1))) reg(R_S0) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == SET_6 ? 2 : 1;
    } else if (c == 202 || c == 204) {
      SEQ_FLAG();
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
