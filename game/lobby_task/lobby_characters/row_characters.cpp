// The row characters: one place a slot in a row facing the same way (raised for a slot in state
// 3), the cue wait of actions 150, 152 and 153 (a motion once the game_sub side's cue is up,
// counted done when it has played) and the pose variants of action 155 (each character of the
// row claims a variant no other has while free ones remain). Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 VARIANTS = 5;
constexpr u32 RAISED_STATE = 3;

u32 ch() { return reg(R_S0); }
u32 slot_of(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_RECORD); }
u32 roster() { return psp_load_u32(RANK_SKIP_OBJECT_PTR); }
// The row's y, z and display mode by the slot's roster state.
void place_by_state(u32 c) {
  const u32 record = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_RECORDS,
                              kit::mul(slot_of(c), ROSTER_RECORD_SIZE));
  const bool raised = psp_load_u8(record + ROSTER_RECORD_STATE) == RAISED_STATE;
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 4, raised ? 90.0f : 0.0f);
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 8, raised ? 4940.0f : 5025.0f);
  psp_store_u8(c + LOBBY_CHARACTER_VARIANT_SWITCH, raised ? 1 : 0);
  cs::set_yaw(c, 0);
}

}  // namespace

// The place in the row: normal speed, the automatic expression, x by the slot, the slot marked
// placed, then y, z, the display mode and the yaw.
#define ROW_PLACE(N)                                                                              \
  psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 1.0f);                                       \
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);                                             \
  psp_store_float(ch() + LOBBY_CHARACTER_POSITION, 4900.0f + 65.0f * static_cast<f32>(slot_of(ch()))); \
  reg(R_A0) = roster();                                                                           \
  reg(R_A1) = slot_of(ch());                                                                      \
  reg(R_A2) = 1;                                                                                  \
  KIT_CALL_NOADDR(N, game_sub::gs_char_slot_byte9_set);                                           \
  place_by_state(ch())

// 0x09ad1e40 lobby_row_wait_cue_motion: a1 = the mode (0 action 150, 1 action 152, 2 action 153;
// kept in s1). Placed with motion 1001, waits for the cue, plays 1090 (in mode 0 sometimes 1091
// with expression 2 for the chosen slot), and counts itself done once it has played. 32-byte
// frame (route_steering.h); the code to play is kept in s2 across the draws.
KIT_ENTRIES(lobby_row_wait_cue_motion);
KIT_BODY(lobby_row_wait_cue_motion) {
  KIT_BEGIN(lobby_row_wait_cue_motion);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (cs::step_of(ch()) == 0) {
    if (reg(R_S1) == 0) {
      reg(R_A0) = ch();
      KIT_CALL_NOADDR(1, lobby_char_flags1157_clear_area13);
    }
    ROW_PLACE(2);
    KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), 1001, 1, 0, 0);
    cs::set_step(ch(), 1);
  } else if (cs::step_of(ch()) == 1) {
    reg(R_A0) = roster();
    KIT_CALL_NOADDR(4, game_sub::gs_lobby_cue_get);
    if (reg(R_V0) != 1) goto leave;
    reg(R_S2) = 1090;
    if (reg(R_S1) == 0) {
      KIT_CALL_NOADDR(5, game_sub::gs_char_slot_count);
      if (kit::as_signed(reg(R_V0)) >= 2) {
        reg(R_A0) = roster();
        reg(R_A1) = slot_of(ch()) & 0xFF;
        KIT_CALL_NOADDR(6, game_sub::gs_lobby_slot_is_chosen);
        if (reg(R_V0) == 1) {
          KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
          if ((reg(R_V0) & 7) == 0) {
            psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
            reg(R_S2) = 1091;
          }
        }
      }
    }
    if (reg(R_S1) == 2) {
      KIT_CALL_NOADDR_WITH(8, psp_func_09ABD108, kit::reg(R_S0), reg(R_S2), 0, 128, 0);
    } else {
      KIT_CALL_NOADDR_WITH(9, psp_func_09ABD108, kit::reg(R_S0), reg(R_S2), 4, 0, 0);
    }
    cs::set_step(ch(), 2);
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      reg(R_A0) = roster();
      KIT_CALL_NOADDR(10, game_sub::gs_lobby_done_count_inc);
      cs::set_step(ch(), 3);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2910 lobby_row_variant_action: at step 0 placed in the row and a variant claimed
// (0x09ad2a34: from a drawn start, the first of the five whose bit in the roster's mask is clear);
// every call then runs the variant's routine (0x09ad2a70). 32-byte frame (route_steering.h).
KIT_ENTRIES(lobby_row_variant_action, inner(0x09ad2a34), inner(0x09ad2a70));
KIT_BODY(lobby_row_variant_action) {
  KIT_BEGIN(lobby_row_variant_action);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) != 0) goto dispatch;
  ROW_PLACE(1);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  reg(R_S1) = (reg(R_V0) & 0xFFFF) % VARIANTS;  // the start
  KIT_LABEL(0x09ad2a34);
  {
    const u32 mask = psp_load_u8(roster() + LOBBY_ROSTER_VARIANT_MASK);
    for (u32 k = 0; k < VARIANTS; ++k) {
      const u32 c = kit::add(reg(R_S1), k) % VARIANTS;
      if ((mask & (1u << c)) == 0) {
        psp_store_u8(roster() + LOBBY_ROSTER_VARIANT_MASK, psp_load_u8(roster() + LOBBY_ROSTER_VARIANT_MASK) | (1u << c));
        psp_store_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_3, c);
        break;
      }
    }
  }
dispatch:
  KIT_LABEL(0x09ad2a70);
  reg(R_A0) = ch();
  {
    const u32 variant = psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_3);
    if (variant == 1) {
      KIT_CALL_NOADDR(3, lobby_row_variant_1);
    } else if (variant == 2) {
      KIT_CALL_NOADDR(4, lobby_row_variant_2);
    } else if (variant == 3) {
      KIT_CALL_NOADDR(5, lobby_row_variant_3);
    } else if (variant == 4) {
      KIT_CALL_NOADDR(6, lobby_row_variant_4);
    } else {
      KIT_CALL_NOADDR(7, lobby_row_variant_0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A pose variant: at step 0 MOTION (blend 8, from START) and step 1; at step 1 AGAIN, each call.
#define ROW_VARIANT(F, MOTION, START, AGAIN)                                           \
  KIT_ENTRIES(F);                                                                      \
  KIT_BODY(F) {                                                                        \
    KIT_BEGIN(F);                                                                      \
    KIT_FRAME_OPEN(route_steering::STEER_FRAME);                                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                                   \
    if (cs::step_of(ch()) == 0) {                                                      \
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), MOTION, 8, START, 0); \
      cs::set_step(ch(), 1);                                                           \
      if ((MOTION) == 1003) {                                                          \
        reg(R_A0) = ch();                                                              \
        reg(R_A1) = LOBBY_CHARACTER_FLAG_SET_HOLD;                                     \
        KIT_CALL_NOADDR(2, eboot::actor_flags_set);                                    \
      }                                                                                \
    } else if (cs::step_of(ch()) == 1) {                                               \
      AGAIN;                                                                           \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
    KIT_END();                                                                         \
  }
// Forced again once layer 0 has ended.
#define ROW_AGAIN_AT_END(N, MOTION, BLEND, START)                                         \
  if (cs::layer0_ended(ch())) {                                                           \
    KIT_CALL_NOADDR_WITH(N, lobby_set_layer_motion_force, ch(), MOTION, BLEND, START, 0); \
  }

// 0x09ad2b00 lobby_row_variant_0: motion 1003 with the scene flag, restarted (blend 2) at its end.
ROW_VARIANT(lobby_row_variant_0, 1003, 0, ROW_AGAIN_AT_END(3, 1003, 2, 0))
// 0x09ad2b90 lobby_row_variant_1: motion 1032 from frame 33, held.
ROW_VARIANT(lobby_row_variant_1, 1032, 33, (void)0)
// 0x09ad2c78 lobby_row_variant_3: motion 1050, restarted at its end.
ROW_VARIANT(lobby_row_variant_3, 1050, 0, ROW_AGAIN_AT_END(3, 1050, 8, 0))
// 0x09ad2cf8 lobby_row_variant_4: motion 1054, held.
ROW_VARIANT(lobby_row_variant_4, 1054, 0, (void)0)

// 0x09ad2be8 lobby_row_variant_2: motion 1046 from frame 90, forced back to 167 each time it
// crosses frame 190.
KIT_ENTRIES(lobby_row_variant_2);
KIT_BODY(lobby_row_variant_2) {
  KIT_BEGIN(lobby_row_variant_2);
  KIT_FRAME_OPEN(route_steering::STEER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, kit::reg(R_S0), 1046, 8, 90, 0);
    cs::set_step(ch(), 1);
  } else if (cs::step_of(ch()) == 1) {
    reg(R_A0) = kit::add(ch(), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 190.0f;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, lobby_set_layer_motion_force, ch(), 1046, 2, 167, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
