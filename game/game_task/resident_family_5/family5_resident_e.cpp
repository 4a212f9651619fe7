// The family-5 resident that talks: its update and action switch, the idle cycle that notices
// the local player, the greeting and talk routines, the turn toward its target yaw, the pouch
// scans that grade and take the player's flagged items, the paged dialogue window with the
// received-item list, and the two frame-cued sounds at a joint laid out after it. Game code: only
// with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/model_joint.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/resident_actor_e.h"
#include "game_records/game_task/family5_talk_record.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using family5::advance;
using family5::layer0_ended;
using family5::step_of;

constexpr u32 MOTION_CODE_1 = 1001;       // motion 1 already playing
constexpr u32 TALKING = 5, MESSAGE_OPENED = 10;  // the player's talk state
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 PLAYER_TALK_BITS = 0x50000, PLAYER_LIST_BIT = 0x40000;  // in the player's main flags
constexpr u32 LIST_OPEN = 0x400;          // in the MenuContext's flags
constexpr u32 TYPING_CEILING = 1000;
constexpr u32 SOUND_LIST_OPEN = 17, SOUND_LIST_CLOSE = 19, SOUND_TALK_END = 20, SOUND_GREETING = 30;
constexpr u32 FLAGGED_ITEM = 0x10;        // in the item record's marks
constexpr u32 NEAR = 500;
constexpr u32 GRADE_HIGH = 6;
// Frames: 16 bytes with ra at +12 and s0 (the actor) at +8, s1 (the player or an argument) at
// +4, s2 at +0; the talk, greeting and dialogue need a stack word at +0 and take 32 bytes: ra at
// +28, s2 +24, s1 +20, s0 +16. The pouch take: 32 bytes, ra +28, s4 +24 .. s0 +8.
constexpr u32 FRAME = 16;
constexpr u32 FRAME_RA = 12, FRAME_S0 = 8, FRAME_S1 = 4, FRAME_S2 = 0;
constexpr u32 BIG_FRAME = 32;
constexpr u32 BIG_RA = 28, BIG_S2 = 24, BIG_S1 = 20, BIG_S0 = 16;
constexpr u32 TAKE_RA = 28, TAKE_S4 = 24, TAKE_S3 = 20, TAKE_S2 = 16, TAKE_S1 = 12, TAKE_S0 = 8;
// The frame-cued sounds: 48 bytes, the stack word at +0, the joint position at +16, s0 (the
// actor) at +32, s1 (the sound) at +36, s2 (the joint) at +40, ra at +44.
constexpr u32 CUE_FRAME = 48, CUE_VECTOR = 16, CUE_S0 = 32, CUE_S1 = 36, CUE_S2 = 40, CUE_RA = 44;
constexpr u32 CUE_PROFILE = 6;

u32 actor() { return reg(R_S0); }
u32 player() { return reg(R_S1); }
u32 menu_context() { return psp_load_u32(::MENU_CONTEXT_PTR); }
u32 buttons() { return psp_load_u32(player() + PLAYER_CHARACTER_PAD_PRESSED); }
u32 talk_state() { return psp_load_u8(player() + PLAYER_CHARACTER_NO_START_MENU); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
void clear_input_hold() { psp_store_u8(actor() + RESIDENT_ACTOR_E_INPUT_HOLD, 0); }
bool flagged(u32 item) {
  return (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_FLAGS) & FLAGGED_ITEM) != 0;
}

}  // namespace

consteval kit::frame_layout talk_frame(u32 size, u32 ra, u32 s0, u32 s1, u32 s2) { return {size, {{R_S2, s2}, {R_S1, s1}, {R_S0, s0}, {R_RA, ra}}}; }
// The end of the dialogue as the talk routines see it: the closing motion unless the game state
// keeps the talk from closing, else the end of the talk at once.
#define TALK_OVER(N)                                                 \
  reg(R_A0) = game_state();                                          \
  reg(R_A1) = 1;                                                     \
  KIT_CALL_NOADDR(N##0, eboot::byte46_kind_switch);                  \
  if (reg(R_V0) == 0) {                                              \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, actor(), 28, 8, 0); \
    set_step(actor(), 2);                                            \
  } else {                                                           \
    reg(R_A0) = actor();                                             \
    reg(R_A1) = 4;                                                   \
    reg(R_A2) = 0;                                                   \
    KIT_CALL_NOADDR(N##2, resident_e_end_talk);                      \
  }
#define END_TALK_WHEN_ENDED(N)                    \
  if (layer0_ended(actor())) {                    \
    reg(R_A0) = actor();                          \
    reg(R_A1) = 4;                                \
    reg(R_A2) = 0;                                \
    KIT_CALL_NOADDR(N, resident_e_end_talk);      \
  }

// 0x09b60fd0 resident_e_update: a0 = actor. +862 = +698 = 99, the list guard cleared, the action
// (twice when it changed), then the turn toward the target yaw.
constexpr kit::frame_layout RESIDENT_E_UPDATE_FRAME{FRAME, {{R_S0, FRAME_S0}, {R_RA, FRAME_RA}}};
KIT_ENTRIES(resident_e_update);
KIT_BODY(resident_e_update) {
  KIT_BEGIN(resident_e_update);
  KIT_FRAME_OPEN(RESIDENT_E_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 99);
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, 99);
  psp_store_u8(actor() + RESIDENT_ACTOR_E_LIST_REFRESHED, 0);
  KIT_CALL_NOADDR(1, resident_e_action);
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, resident_e_action);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(3, resident_e_turn_to_target);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61028 resident_e_action: a0 = actor. Copies the pair to +1120/+1121 and runs the routine
// of the sub-action (0 idle, 1 talk, 2 talk more).
constexpr kit::frame_layout RESIDENT_E_ACTION_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(resident_e_action);
KIT_BODY(resident_e_action) {
  KIT_BEGIN(resident_e_action);
  KIT_FRAME_OPEN(RESIDENT_E_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR(1, resident_e_talk_more);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(2, resident_e_talk);
  } else if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(3, resident_e_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b610a0 resident_e_idle: a0 = actor. A talk when the player stands near and asks for one;
// else the idle cycle of motions and waits.
KIT_ENTRIES(resident_e_idle);
KIT_BODY(resident_e_idle) {
  KIT_BEGIN(resident_e_idle);
  KIT_FRAME_OPEN(talk_frame(FRAME, FRAME_RA, FRAME_S0, FRAME_S1, FRAME_S2));
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(2, resident_e_player_near);
  if ((reg(R_V0) & 0xFF) == 1 && talk_state() != 0) {
    psp_store_u8(actor() + RESIDENT_ACTOR_E_TALK_FREE, 0);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, resident_e_pouch_grade_scan);
    psp_store_u32(actor() + RESIDENT_ACTOR_E_POUCH_GRADE, reg(R_V0) & 0xFF);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(4, resident_e_take_flagged_items);
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(5, actor_change_action_seeded);
  } else if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    reg(R_A0) = psp_load_u32(::WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(6, eboot::random16);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, (reg(R_V0) & 0x7F) + 60);
    if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != MOTION_CODE_1) {
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, actor(), 1, 2, 0);
    }
    clear_input_hold();
  } else if (step_of(actor()) == 1) {
    if (family5::count_down(actor())) {
      reg(R_A0) = psp_load_u32(::WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(8, eboot::random16);
      reg(R_A0) = psp_load_u32(::WORK_AREA_PTR);
      reg(R_A1) = 1;
      if ((reg(R_V0) & 7) == 0) {
        KIT_CALL_NOADDR(9, eboot::random16);
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, (reg(R_V0) & 0x7F) + 60);
      } else {
        KIT_CALL_NOADDR(10, eboot::random16);
        reg(R_A1) = psp_load_u32(IDLE_MOTIONS + 4 * ((reg(R_V0) & 0xFFFF) % 3));
        reg(R_A0) = actor();
        reg(R_A2) = 2;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(11, actor_set_motion);
        set_step(actor(), 2);
      }
    }
  } else if (step_of(actor()) == 2 && layer0_ended(actor())) {
    set_step(actor(), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61268 resident_e_talk: a0 = actor. The greeting (motion 7, facing the player, sound 30 and
// the opening message by the pouch grade), then the dialogue every frame.
KIT_ENTRIES(resident_e_talk);
KIT_BODY(resident_e_talk) {
  KIT_BEGIN(resident_e_talk);
  KIT_FRAME_OPEN(talk_frame(BIG_FRAME, BIG_RA, BIG_S0, BIG_S1, BIG_S2));
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S1) = reg(R_V0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, actor(), 7, 8, 0);
    clear_input_hold();
    reg(R_A1) = actor() + GAME_ACTOR_POSITION;
    reg(R_A2) = player() + PLAYER_CHARACTER_POSITION_QUAD;
    KIT_CALL_NOADDR(3, yaw_between_points);
    psp_store_u16(actor() + GAME_ACTOR_HOME_YAW, reg(R_V0));
    reg(R_A0) = psp_load_u32(::SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_SOUND_BANK);
    reg(R_A2) = SOUND_GREETING;
    reg(R_A3) = kit::sext8(psp_load_u8(::ACTOR_KIND_SOUND_BYTES + RESIDENT_ACTOR_E_GREETING_KIND));
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(4, eboot::sound_effect_request);
    reg(R_V0) = psp_load_u32(actor() + RESIDENT_ACTOR_E_POUCH_GRADE);
    if (reg(R_V0) <= 2) {
      reg(R_A1) = reg(R_V0) == 0 ? 0 : reg(R_V0) + 3;
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(5, resident_e_open_message);
    }
  } else if (step_of(actor()) == 1) {
    clear_input_hold();
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(6, resident_e_dialogue_step);
    if (talk_state() == 0) {
      TALK_OVER(7)
    } else if (layer0_ended(actor())) {
      reg(R_A0) = actor();
      reg(R_A1) = 0;
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(8, actor_change_action_seeded);
    }
  } else if (step_of(actor()) == 2) {
    END_TALK_WHEN_ENDED(9)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61630 resident_e_talk_more: a0 = actor. A second talking motion while the dialogue goes
// on; its end as the talk's.
KIT_ENTRIES(resident_e_talk_more);
KIT_BODY(resident_e_talk_more) {
  KIT_BEGIN(resident_e_talk_more);
  KIT_FRAME_OPEN(talk_frame(FRAME, FRAME_RA, FRAME_S0, FRAME_S1, FRAME_S2));
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S1) = reg(R_V0);
  clear_input_hold();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, actor(), 8, 4, 0);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, resident_e_dialogue_step);
    if (talk_state() == 0) {
      TALK_OVER(4)
    }
  } else if (step_of(actor()) == 2) {
    END_TALK_WHEN_ENDED(5)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61750 resident_e_nop: returns at once.
KIT_BODY(resident_e_nop) {
  KIT_ENTER(resident_e_nop);
  KIT_RETURN();
}

// 0x09b61758 resident_e_end_talk: a0 = actor, a1/a2 = blend and start frame of motion 1. Back to
// the idle sub-action; motion 1 unless it plays already; bit 0 of +1040 set.
KIT_ENTRIES(resident_e_end_talk);
KIT_BODY(resident_e_end_talk) {
  KIT_BEGIN(resident_e_end_talk);
  KIT_FRAME_OPEN(talk_frame(FRAME, FRAME_RA, FRAME_S0, FRAME_S1, FRAME_S2));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  clear_input_hold();
  psp_store_u8(actor() + RESIDENT_ACTOR_E_TALK_FREE, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_change_action_seeded);
  if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != MOTION_CODE_1) {
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, actor(), 1, reg(R_S1) & 0xFFFF, reg(R_S2) & 0xFFFF);
  }
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | 1u);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b617d8 resident_e_turn_to_target: a0 = actor. One step toward the target yaw +800 (1820 in
// the greeting, else 4004), or onto it when it is within a step.
constexpr kit::frame_layout RESIDENT_E_TURN_TO_TARGET_FRAME{FRAME, {{R_S0, FRAME_S0}, {R_RA, FRAME_RA}}};
KIT_ENTRIES(resident_e_turn_to_target);
KIT_BODY(resident_e_turn_to_target) {
  KIT_BEGIN(resident_e_turn_to_target);
  KIT_FRAME_OPEN(RESIDENT_E_TURN_TO_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  {
    const u32 s = reg(R_V0) == 1 ? 1820 : 4004;
    const u32 y = psp_load_u32(actor() + GAME_ACTOR_YAW);
    const u32 t = psp_load_u16(actor() + GAME_ACTOR_HOME_YAW);
    const u32 d = kit::sub(t, y) & 0xFFFF;
    if ((kit::add(d, s) & 0xFFFF) < 2 * s) {
      psp_store_u32(actor() + GAME_ACTOR_YAW, t);
    } else {
      psp_store_u32(actor() + GAME_ACTOR_YAW, (d < 0x8000 ? kit::add(y, s) : kit::sub(y, s)) & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61870 resident_e_pouch_grade_scan: v0 = 2 when a flagged item of grade 6 or more is in the
// local player's pouch, 1 when only lower ones, 0 when none (or no player).
constexpr kit::frame_layout RESIDENT_E_POUCH_GRADE_SCAN_FRAME{FRAME, {{R_RA, FRAME_RA}}};
KIT_ENTRIES(resident_e_pouch_grade_scan, inner(0x09b618b4), inner(0x09b6193c), inner(0x09b61940));
KIT_BODY(resident_e_pouch_grade_scan) {
  KIT_BEGIN(resident_e_pouch_grade_scan);
  KIT_FRAME_OPEN(RESIDENT_E_POUCH_GRADE_SCAN_FRAME);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  if (reg(R_V0) == 0) goto none;
  reg(R_A3) = game_state();  // + 4i
  reg(R_A2) = ITEM_DATA_TABLE;
  reg(R_T1) = 0;             // i
  reg(R_T0) = 0;             // the grade so far
  reg(R_V1) = 1;
  reg(R_A0) = 2;
  KIT_LABEL(0x09b618b4);  // resident_e_pouch_grade_scan_loop
slot:
  {
    const u32 item = psp_load_u16(reg(R_A3) + GAME_STATE_POUCH);
    const u32 count = psp_load_u16(reg(R_A3) + GAME_STATE_POUCH + ITEM_STACK_COUNT);
    const u32 record = reg(R_A2) + ITEM_DATA_TABLE_SIZE * item;
    if (item != 0 && kit::as_signed(kit::sext16(count)) > 0 && (psp_load_u8(record + ITEM_DATA_TABLE_FLAGS) & FLAGGED_ITEM) != 0) {
      if (psp_load_u8(record + ITEM_DATA_TABLE_RARITY) >= GRADE_HIGH) {
        reg(R_T0) = reg(R_A0);
      } else if (reg(R_T0) < 2) {
        reg(R_T0) = reg(R_V1);
      }
    }
  }
  reg(R_T1) = reg(R_T1) + 1;
  reg(R_A3) = reg(R_A3) + 4;
  if (reg(R_T1) < POUCH_LIVE_SLOTS) goto slot;
  reg(R_V0) = reg(R_T0);
  goto done;
  KIT_LABEL(0x09b6193c);  // resident_e_pouch_grade_scan_none
none:
  reg(R_V0) = 0;
  KIT_LABEL(0x09b61940);  // resident_e_pouch_grade_scan_return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61950 resident_e_player_near: a0 = actor. v0 = 1 when the local player is in the actor's
// area (the current one) and at most 500 away.
KIT_ENTRIES(resident_e_player_near);
KIT_BODY(resident_e_player_near) {
  KIT_BEGIN(resident_e_player_near);
  KIT_FRAME_OPEN(talk_frame(FRAME, FRAME_RA, FRAME_S0, FRAME_S1, FRAME_S2));
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S1) = reg(R_V0);
  if (player() != 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 1) {
      reg(R_V0) = 0;
      if (psp_load_u16(actor() + GAME_ACTOR_AREA) == psp_load_u16(player() + PLAYER_CHARACTER_AREA)) {
        const vec::Vec3 d = vec::sub(vec::load3(actor() + GAME_ACTOR_POSITION), vec::load3(player() + PLAYER_CHARACTER_POSITION_QUAD));
        reg(R_V0) = vec::fsqrt(vec::dot(d, d)) <= static_cast<f32>(NEAR) ? 1 : 0;
      }
    } else {
      reg(R_V0) = 0;
    }
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61a18 resident_e_open_message: a0 = actor, a1 = message number. The player's talk state
// 10 and the message's page from its start.
KIT_ENTRIES(resident_e_open_message);
KIT_BODY(resident_e_open_message) {
  KIT_BEGIN(resident_e_open_message);
  KIT_FRAME_OPEN(talk_frame(FRAME, FRAME_RA, FRAME_S0, FRAME_S1, FRAME_S2));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  psp_store_u8(reg(R_V0) + PLAYER_CHARACTER_NO_START_MENU, MESSAGE_OPENED);
  psp_store_u16(actor() + RESIDENT_ACTOR_E_DIALOGUE_MODE, 0);
  psp_store_u16(actor() + RESIDENT_ACTOR_E_MESSAGE, reg(R_S1));
  psp_store_u16(actor() + RESIDENT_ACTOR_E_TYPING_FRAMES, 0);
  psp_store_u8(actor() + RESIDENT_ACTOR_E_PAGE_OPENED, 1);
  psp_store_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b61a80 resident_e_take_flagged_items: a0 = actor. Clears the received-item table, then
// takes every flagged item of the local player's pouch into it: the player is credited count x
// the item's value, the item is marked, the slot emptied.
constexpr kit::frame_layout RESIDENT_E_TAKE_FLAGGED_ITEMS_FRAME{
    BIG_FRAME, {{R_S0, TAKE_S0}, {R_S1, TAKE_S1}, {R_S2, TAKE_S2}, {R_S3, TAKE_S3}, {R_S4, TAKE_S4}, {R_RA, TAKE_RA}}};
KIT_ENTRIES(resident_e_take_flagged_items, inner(0x09b61ac4), inner(0x09b61b1c));
KIT_BODY(resident_e_take_flagged_items) {
  KIT_BEGIN(resident_e_take_flagged_items);
  KIT_FRAME_OPEN(RESIDENT_E_TAKE_FLAGGED_ITEMS_FRAME);
  reg(R_S4) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  KIT_LABEL(0x09b61ac4);  // resident_e_take_flagged_items_clear: a0 = actor + 32k, a1 = 8k
clear:
  for (u32 j = 0; j < 32; j += 2) psp_store_u16(reg(R_A0) + RESIDENT_ACTOR_E_RECEIVED_ITEMS + j, 0);
  reg(R_A1) = reg(R_A1) + 8;
  reg(R_A0) = reg(R_A0) + 32;
  if (reg(R_A1) < 24) goto clear;
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x09b61b1c);  // resident_e_take_flagged_items_slot: s0 = i, s1 = 4i, s4 = the next entry
slot:
  reg(R_S2) = psp_load_u16(game_state() + GAME_STATE_POUCH + reg(R_S1));
  reg(R_V1) = kit::sext16(psp_load_u16(game_state() + GAME_STATE_POUCH + ITEM_STACK_COUNT + reg(R_S1)));
  if (reg(R_S2) != 0 && kit::as_signed(reg(R_V1)) >= 1 && flagged(reg(R_S2))) {
    psp_store_u16(reg(R_S4) + RESIDENT_ACTOR_E_RECEIVED_ITEMS, reg(R_S2));
    psp_store_u16(reg(R_S4) + RESIDENT_ACTOR_E_RECEIVED_ITEMS + 2, reg(R_V1));
    reg(R_A0) = psp_load_u32(::PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = kit::mul(reg(R_V1), psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S2) + ITEM_DATA_TABLE_BUY_PRICE));
    KIT_CALL_NOADDR(2, eboot::field_counter_add);
    reg(R_A0) = psp_load_u32(::PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, eboot::field_item_mark);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::player_skill_refresh);
    reg(R_S4) = reg(R_S4) + 4;
  }
  reg(R_S0) = reg(R_S0) + 1;
  reg(R_S1) = reg(R_S1) + 4;
  if (reg(R_S0) < POUCH_LIVE_SLOTS) goto slot;
  KIT_FRAME_RETURN();
  KIT_END();
}

// The list's close: message 6, the typing window put to state 32, the list flag cleared, sound 19.
#define CLOSE_LIST(N)                                                                                                         \
  reg(R_A0) = actor();                                                                                                        \
  reg(R_A1) = 6;                                                                                                              \
  KIT_CALL_NOADDR(N##0, resident_e_open_message);                                                                             \
  reg(R_A0) = psp_load_u32(::MESSAGE_BLOCK_PTR);                                                                              \
  reg(R_A1) = psp_load_u16(reg(R_S2) + FAMILY5_TALK_RECORD_TEXT);                                                             \
  KIT_CALL_NOADDR(N##1, data_block_entry_lookup);                                                                             \
  reg(R_A1) = reg(R_V0);                                                                                                      \
  reg(R_A0) = menu_context();                                                                                                 \
  reg(R_A2) = 0;                                                                                                              \
  reg(R_A3) = 4;                                                                                                              \
  reg(R_T0) = 0;                                                                                                              \
  KIT_CALL_NOADDR(N##2, eboot::ui_list_cursor_update);                                                                        \
  if ((psp_load_u32(menu_context() + MENU_CONTEXT_UI_FLAGS) & LIST_OPEN) != 0)                                                \
    psp_store_u32(menu_context() + MENU_CONTEXT_UI_FLAGS, psp_load_u32(menu_context() + MENU_CONTEXT_UI_FLAGS) & ~LIST_OPEN); \
  KIT_CALL_NOADDR_WITH(N##3, eboot::sound_effect_request, psp_load_u32(::SOUND_MANAGER_PTR), 0, SOUND_LIST_CLOSE, 0, 0, 0, 0, 0, ::kit::stacked(0))

// 0x09b61c20 resident_e_dialogue_step: a0 = actor; v0 = 0. One frame of the talk's dialogue: the
// message page typed in the MenuContext window and confirmed with circle or cross (end, next
// message or the received-item list), or the paged received-item list. Followed by the two
// frame-cued sounds at a joint, laid out in this body. s1 = the local player, s2 = the message's
// talk record.
KIT_ENTRIES(resident_e_dialogue_step, inner(0x09b620e8), inner(0x09b621c8));
KIT_BODY(resident_e_dialogue_step) {
  KIT_BEGIN(resident_e_dialogue_step);
  KIT_FRAME_OPEN(talk_frame(BIG_FRAME, BIG_RA, BIG_S0, BIG_S1, BIG_S2));
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_table_get, psp_load_u32(::PLAYER_MANAGER_PTR), psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = TALK_RECORDS + FAMILY5_TALK_RECORD_SIZE * psp_load_u16(actor() + RESIDENT_ACTOR_E_MESSAGE);
  psp_store_u8(player() + PLAYER_CHARACTER_NO_START_MENU, TALKING);
  psp_store_u32(player() + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(player() + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_TALK_BITS);
  {
    const u32 typed = psp_load_u16(actor() + RESIDENT_ACTOR_E_TYPING_FRAMES);
    psp_store_u16(actor() + RESIDENT_ACTOR_E_TYPING_FRAMES, typed >= TYPING_CEILING ? TYPING_CEILING : typed + 1);
  }
  reg(R_A0) = game_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
  if (reg(R_V0) != 0) {
    // The talk is aborted.
    psp_store_u8(menu_context() + MENU_CONTEXT_PROMPT_PANEL, 0);
    psp_store_u8(player() + PLAYER_CHARACTER_NO_START_MENU, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request, psp_load_u32(::SOUND_MANAGER_PTR), 0, SOUND_TALK_END, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if (psp_load_u16(actor() + RESIDENT_ACTOR_E_DIALOGUE_MODE) == 0) {
    reg(R_A0) = psp_load_u32(::MESSAGE_BLOCK_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S2) + FAMILY5_TALK_RECORD_TEXT);
    KIT_CALL_NOADDR(4, data_block_entry_lookup);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = menu_context();
    reg(R_A2) = psp_load_u16(actor() + RESIDENT_ACTOR_E_TYPING_FRAMES);
    reg(R_A3) = psp_load_u8(reg(R_S2) + FAMILY5_TALK_RECORD_WINDOW_MODE);
    reg(R_T0) = psp_load_u8(actor() + RESIDENT_ACTOR_E_PAGE_OPENED);
    KIT_CALL_NOADDR(5, eboot::ui_list_cursor_update);
    if (reg(R_V0) != 0) {
      if ((buttons() & (BUTTON_CIRCLE | BUTTON_CROSS)) != 0 && psp_load_u16(actor() + RESIDENT_ACTOR_E_TYPING_FRAMES) >= 11)
        psp_store_u16(actor() + RESIDENT_ACTOR_E_TYPING_FRAMES, TYPING_CEILING);
    } else {
      if (psp_load_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY) != 0)
        psp_store_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY, psp_load_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY) - 1);
      if ((buttons() & (BUTTON_CIRCLE | BUTTON_CROSS)) != 0 && psp_load_u8(actor() + RESIDENT_ACTOR_E_INPUT_HOLD) == 0 &&
          psp_load_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY) == 0) {
        const u32 action = psp_load_u8(reg(R_S2) + FAMILY5_TALK_RECORD_ACTION);
        const bool next = action == 2 && psp_load_u8(reg(R_S2) + FAMILY5_TALK_RECORD_NEXT) != 255;
        if (action == 0 || (action == 2 && !next)) {
          psp_store_u8(player() + PLAYER_CHARACTER_NO_START_MENU, 0);
          KIT_CALL_NOADDR_WITH(6, eboot::sound_effect_request, psp_load_u32(::SOUND_MANAGER_PTR), 0, SOUND_TALK_END, 0, 0, 0, 0, 0, ::kit::stacked(0));
        } else if (next) {
          reg(R_A0) = actor();
          reg(R_A1) = psp_load_u8(reg(R_S2) + FAMILY5_TALK_RECORD_NEXT);
          KIT_CALL_NOADDR(7, resident_e_open_message);
        } else if (action == 3) {
          psp_store_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY, 150);
          psp_store_u8(actor() + RESIDENT_ACTOR_E_CIRCLE_DELAY, 15);
          psp_store_u16(actor() + RESIDENT_ACTOR_E_DIALOGUE_MODE, 1);
          reg(R_A0) = actor();
          KIT_CALL_NOADDR(8, received_items_page_reset);
          psp_store_u32(menu_context() + MENU_CONTEXT_UI_FLAGS, psp_load_u32(menu_context() + MENU_CONTEXT_UI_FLAGS) | LIST_OPEN);
          KIT_CALL_NOADDR_WITH(9, eboot::sound_effect_request, psp_load_u32(::SOUND_MANAGER_PTR), 0, SOUND_LIST_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
      }
    }
  } else if (psp_load_u16(actor() + RESIDENT_ACTOR_E_DIALOGUE_MODE) == 1) {
    psp_store_u32(player() + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(player() + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_LIST_BIT);
    if (kit::as_signed(kit::sext16(psp_load_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY))) > 0) {
      psp_store_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY, psp_load_u16(actor() + RESIDENT_ACTOR_E_PAGE_DELAY) - 1);
    } else if ((buttons() & BUTTON_CROSS) != 0) {
      CLOSE_LIST(14);
      goto leave;
    }
    if (psp_load_u8(actor() + RESIDENT_ACTOR_E_CIRCLE_DELAY) > 0) {
      psp_store_u8(actor() + RESIDENT_ACTOR_E_CIRCLE_DELAY, psp_load_u8(actor() + RESIDENT_ACTOR_E_CIRCLE_DELAY) - 1);
    } else if ((buttons() & BUTTON_CIRCLE) != 0) {
      CLOSE_LIST(15);
      goto leave;
    }
    if (psp_load_u8(actor() + RESIDENT_ACTOR_E_LIST_REFRESHED) == 0) {
      psp_store_u8(actor() + RESIDENT_ACTOR_E_LIST_REFRESHED, 1);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(10, received_items_count);
      if (kit::as_signed(reg(R_V0)) >= 11) {
        reg(R_A0) = actor();
        KIT_CALL_NOADDR(11, received_items_count);
        reg(R_A3) = (kit::as_signed(kit::sub(reg(R_V0), 1)) / 10 + 1) & 0xFF;
        reg(R_A0) = menu_context();
        reg(R_A1) = actor() + RESIDENT_ACTOR_E_LIST_PAGE;
        reg(R_A2) = psp_load_u16(player() + PLAYER_CHARACTER_PAD_PRESSED);
        KIT_CALL_NOADDR(12, eboot::menu_context_input_b);
      }
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(13, received_items_window_draw);
    }
  }
leave:
  clear_input_hold();
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();

// The frame-cued sound at a joint (a0 = actor, a1 = frame, a2 = sound, a3 = joint): the frame
// test on layer 0 (frame 2 scaled by the motion speed), then the joint's position and the draw
// flags; REQUEST makes the request and leaves its result in v0.
#define FRAME_SOUND_AT_JOINT(N, REQUEST)                                                                               \
  kit::frame_open(CUE_FRAME);                                                                                          \
  kit::save(R_S0, CUE_S0);                                                                                             \
  kit::save(R_S1, CUE_S1);                                                                                             \
  kit::save(R_S2, CUE_S2);                                                                                             \
  kit::save(R_RA, CUE_RA);                                                                                             \
  reg(R_S0) = reg(R_A0);                                                                                               \
  reg(R_S1) = reg(R_A2);                                                                                               \
  reg(R_S2) = reg(R_A3);                                                                                               \
  {                                                                                                                    \
    const f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));                                                     \
    const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);                                               \
    guest_regs.f[12] = (speed != 1.0f && frame == 2.0f) ? 2.0f * speed : frame;                                        \
  }                                                                                                                    \
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;                                                                           \
  reg(R_A1) = 0;                                                                                                       \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);                                                           \
  if (reg(R_V0) != 0) {                                                                                                \
    reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;                                                                         \
    reg(R_A1) = reg(R_S2);                                                                                             \
    KIT_CALL_NOADDR(N##1, eboot::model_joint_at);                                                                      \
    for (u32 i = 0; i < 3; ++i)                                                                                        \
      psp_store_float(reg(R_SP) + CUE_VECTOR + 4 * i, psp_load_float(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * i)); \
    reg(R_A0) = actor();                                                                                               \
    KIT_CALL_NOADDR(N##2, eboot::model_draw_flags);                                                                    \
    reg(R_A3) = reg(R_V0);                                                                                             \
    reg(R_A0) = actor();                                                                                               \
    reg(R_A1) = reg(R_S1);                                                                                             \
    reg(R_T0) = reg(R_S2);                                                                                             \
    reg(R_T1) = reg(R_SP) + CUE_VECTOR;                                                                                \
    reg(R_T2) = CUE_PROFILE;                                                                                           \
    REQUEST;                                                                                                           \
  }                                                                                                                    \
  kit::restore(R_RA, CUE_RA);                                                                                          \
  kit::restore(R_S2, CUE_S2);                                                                                          \
  kit::restore(R_S1, CUE_S1);                                                                                          \
  kit::restore(R_S0, CUE_S0);                                                                                          \
  kit::frame_close(CUE_FRAME);                                                                                         \
  KIT_RETURN()

  // 0x09b620e8 frame_sound_at_joint_bank1: the sound from the sound manager's bank 1.
  KIT_LABEL(0x09b620e8);
  FRAME_SOUND_AT_JOINT(2, {
    reg(R_A2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(23, eboot::actor_area_record_find);
  });
  // 0x09b621c8 frame_sound_at_joint: the sound through the actor's own path, with the kind's
  // level byte.
  KIT_LABEL(0x09b621c8);
  FRAME_SOUND_AT_JOINT(3, {
    reg(R_A2) = kit::sext8(psp_load_u8(::ACTOR_KIND_SOUND_BYTES + psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE)));
    KIT_CALL_NOADDR(33, actor_request_sound);
  });
  KIT_END();
}

}  // namespace game::game_task
