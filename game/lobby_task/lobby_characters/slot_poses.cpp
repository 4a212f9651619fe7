// Action 151, the slot poses: each of the five slots, while its slot record is raised (state 3),
// takes a pose of its own at a fixed place; any other state stands the character in the row.
// Once the game_sub roster marks the slot, the character's motions play at double speed and
// effects appear on it, two at once and then one every 20 frames past a threshold.
// Each routine opens a 32-byte frame (chosen: the sound requests' stack words +0..+8, s0 +16,
// ra +20) with the character in s0; slot 4's idle choice runs in slot 4's frame and both leave
// through one shared return.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 RAISED = 3;
constexpr u32 SOUND_BANK = 3;
constexpr u32 EFFECT_EVERY = 20;
constexpr u32 FIRST_IDLE = 1018;

u32 ch() { return reg(R_S0); }
u32 slot_of(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_RECORD); }
u32 slot_state(u32 slot) {
  return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * slot +
                     ROSTER_RECORD_STATE);
}
// A pose's place: expression, position, yaw and display mode.
void pose_at(u32 c, u32 expression, f32 x, f32 y, f32 z, u32 yaw) {
  psp_store_u8(c + LOBBY_CHARACTER_DISPLAY_OVERRIDE, expression);
  psp_store_float(c + LOBBY_CHARACTER_POSITION, x);
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 4, y);
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 8, z);
  cs::set_yaw(c, yaw);
  psp_store_u8(c + LOBBY_CHARACTER_VARIANT_SWITCH, 2);
}
u32 low_mod3(u32 r) { return (r & 0xFFFF) % 3; }

}  // namespace

constexpr kit::frame_layout POSE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};

// The pose's sound SOUND at the character, for its slot.
#define POSE_SOUND(N, SOUND)                                  \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                \
  reg(R_A1) = SOUND_BANK;                                     \
  reg(R_A2) = (SOUND);                                        \
  reg(R_A3) = 0;                                              \
  reg(R_T0) = 10;                                             \
  reg(R_T1) = slot_of(ch());                                  \
  reg(R_T2) = kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION);  \
  reg(R_T3) = 2;                                              \
  psp_store_u32(reg(R_SP), 0);                                \
  psp_store_u32(reg(R_SP) + 4, 0);                            \
  psp_store_u32(reg(R_SP) + 8, 0);                            \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request_at)
// The looping pose's sound request of every frame.
#define POSE_SOUND_LOOP(N)                                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                \
  reg(R_A1) = SOUND_BANK;                                     \
  reg(R_A2) = 0;                                              \
  reg(R_A3) = 10;                                             \
  reg(R_T0) = slot_of(ch());                                  \
  reg(R_T1) = kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION);  \
  reg(R_T2) = 2;                                              \
  reg(R_T3) = 0;                                              \
  psp_store_u32(reg(R_SP), 0);                                \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request_at_b)

// 0x09ad20a8 lobby_slot_pose_action: the row unless the slot is raised; the speed-up and effects
// once the roster marks the slot; then the slot's pose.
KIT_ENTRIES(lobby_slot_pose_action);
KIT_BODY(lobby_slot_pose_action) {
  KIT_BEGIN(lobby_slot_pose_action);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (slot_state(slot_of(ch())) != RAISED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, lobby_slot_pose_row);
    KIT_FRAME_RETURN();
  }
  if (psp_load_float(ch() + LOBBY_CHARACTER_ANIM_SPEED) == 1.0f) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    reg(R_A1) = slot_of(ch());
    KIT_CALL_NOADDR(2, game_sub::roster_slot_mark_get);
    if (reg(R_V0) == 1) {
      psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, 2.0f);
      if (psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_3) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 10;
        reg(R_A2) = 2;
        KIT_CALL_NOADDR(3, game_sub::managed_object_spawn_class_a_timed);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 2;
        reg(R_A2) = 35;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        guest_regs.f[12] = 0.4f;
        KIT_CALL_NOADDR(4, game_sub::spawn_class0d_at_entity);
        psp_store_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_3, 1);
        cs::set_countdown(ch(), 0);
      }
    }
  }
  if (psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_3) != 0) {
    if (kit::as_signed(psp_load_u32(SLOT_EFFECT_THRESHOLD)) <
            kit::as_signed(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN)) &&
        kit::as_signed(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN)) % EFFECT_EVERY == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 15;
      reg(R_A2) = kit::add(reg(R_S0), LOBBY_CHARACTER_POSITION);
      guest_regs.f[12] = 3.0f;
      KIT_CALL_NOADDR(5, game_sub::spawn_class0e_at_entity);
    }
    cs::set_countdown(ch(), kit::add(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1));
  }
  reg(R_A0) = reg(R_S0);
  if (slot_of(ch()) == 0) {
    KIT_CALL_NOADDR(6, lobby_slot_pose_0);
  } else if (slot_of(ch()) == 1) {
    KIT_CALL_NOADDR(7, lobby_slot_pose_1);
  } else if (slot_of(ch()) == 2) {
    KIT_CALL_NOADDR(8, lobby_slot_pose_2);
  } else if (slot_of(ch()) == 3) {
    KIT_CALL_NOADDR(9, lobby_slot_pose_3);
  } else if (slot_of(ch()) == 4) {
    KIT_CALL_NOADDR(10, lobby_slot_pose_4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2280 lobby_slot_pose_0
KIT_ENTRIES(lobby_slot_pose_0);
KIT_BODY(lobby_slot_pose_0) {
  KIT_BEGIN(lobby_slot_pose_0);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    pose_at(ch(), 0, 4875.0f, 62.0f, 4835.0f, 0);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1068, 1, 0, 0);
    psp_store_u16(ch() + LOBBY_CHARACTER_RELEASE_VALUE, 0);
    cs::step_advance(ch());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2308 lobby_slot_pose_2: re-forces its motion at frame 230 while slot 1 is raised.
KIT_ENTRIES(lobby_slot_pose_2);
KIT_BODY(lobby_slot_pose_2) {
  KIT_BEGIN(lobby_slot_pose_2);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    pose_at(ch(), 0, 5053.0f, 50.0f, 4860.0f, 0);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1086, 1, 0, 0);
    const bool partner_raised = slot_state(1) == RAISED;
    psp_store_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_2, partner_raised ? 1 : 0);
    cs::set_step(ch(), partner_raised ? 1 : 2);
  } else if (cs::step_of(ch()) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 230.0f;
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, lobby_set_layer_motion_always, reg(R_S0), 1086, 10, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad23f8 lobby_slot_pose_1: sound 46 and two motions alternating at each end.
KIT_ENTRIES(lobby_slot_pose_1);
KIT_BODY(lobby_slot_pose_1) {
  KIT_BEGIN(lobby_slot_pose_1);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    POSE_SOUND(1, 46);
    pose_at(ch(), 2, 4960.0f, 62.0f, 4863.0f, 0);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), 1087, 1, 0, 0);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    POSE_SOUND_LOOP(3);
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, reg(R_S0),
                           psp_load_u16(ch() + LOBBY_CHARACTER_MOTION_CODE) == 1087 ? 1088 : 1087, 4, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2538 lobby_slot_pose_3: sound 36, and the slot's placed mark cleared.
KIT_ENTRIES(lobby_slot_pose_3);
KIT_BODY(lobby_slot_pose_3) {
  KIT_BEGIN(lobby_slot_pose_3);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    POSE_SOUND(1, 36);
    pose_at(ch(), 0, 5246.0f, 90.0f, 4893.0f, 0xC001);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), 1089, 1, 0, 0);
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    reg(R_A1) = slot_of(ch());
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, game_sub::roster_slot_shown_set);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    POSE_SOUND_LOOP(4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2640 lobby_slot_pose_4: a random idle of 1018 to 1020, another at each end. Its idle
// choice (0x09ad2730) is an inner entry; 0x09ad278c reloads ra and 0x09ad2790 restores s0 and
// releases the frame.
KIT_ENTRIES(lobby_slot_pose_4, inner(0x09ad2730), inner(0x09ad278c), inner(0x09ad2790));
KIT_BODY(lobby_slot_pose_4) {
  KIT_BEGIN(lobby_slot_pose_4);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    pose_at(ch(), 0, 5372.0f, 0.0f, 5302.0f, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), kit::add(FIRST_IDLE, low_mod3(reg(R_V0))), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_2, low_mod3(reg(R_V0)));
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1 && cs::layer0_ended(ch())) {
    goto pick;
  }
  goto pose_return;

pick:
  // lobby_slot_pose_4_pick: of the three idles the one of rank r & 1 among those other than the
  // one that just ended.
  KIT_LABEL(0x09ad2730);
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  {
    const u32 current = psp_load_u16(ch() + LOBBY_CHARACTER_MOTION_CODE);
    u32 rank = 0;
    for (u32 code = FIRST_IDLE; code < FIRST_IDLE + 3; ++code) {
      if (code == current) continue;
      if (rank == (reg(R_V0) & 1)) {
        reg(R_V1) = code;
        break;
      }
      ++rank;
    }
  }
  KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, reg(R_S0), reg(R_V1), 1, 0, 0);
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  psp_store_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_2, low_mod3(reg(R_V0)));
pose_return:
  KIT_LABEL(0x09ad278c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad2790);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ad27a0 lobby_slot_pose_row: in the row, 65 apart by slot, facing about.
KIT_ENTRIES(lobby_slot_pose_row);
KIT_BODY(lobby_slot_pose_row) {
  KIT_BEGIN(lobby_slot_pose_row);
  KIT_FRAME_OPEN(POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION,
                    4900.0f + 65.0f * static_cast<f32>(kit::as_signed(slot_of(ch()))));
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 4, 0.0f);
    psp_store_float(ch() + LOBBY_CHARACTER_POSITION + 8, 5025.0f);
    cs::set_yaw(ch(), 0x8000);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1093, 1, 0, 0);
    cs::step_advance(ch());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
