// ResidentActorA's take-item turn (3,1)/(3,3), which takes one item from a player it reaches, and
// the object-17 sequence (3,4)/(3,5) with the carry flag raised until frame 48 of motion 74.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/resident_actor_p.h"

namespace game::game_task {
namespace {

using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 FAST_TAKE_NUMBER = 3;   // (3,3): longer and faster
constexpr u32 SECOND_OBJECT_NUMBER = 4;
constexpr u32 PLAYER_SLOTS = 4;
constexpr u32 PEER_TYPE_HELD = 2;
constexpr u32 PLAYER_PRESENT = 0x1;   // in PLAYER_CHARACTER_OBJECT_FLAGS
constexpr u32 TAKE_REQUEST = 1, TAKE_PRIORITY = 144;
constexpr u32 FAST_TURN = 2048;
constexpr f32 CARRY_END_FRAME = 48.0f;

u32 number_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }
void bounded_turn(u32 actor) {
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 diff = kit::sub(psp_load_u32(actor + GAME_ACTOR_TURN_GOAL), yaw) & 0xFFFF;
  if (diff < HALF_TURN) {
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(yaw, diff < FAST_TURN ? diff : FAST_TURN));
  } else {
    const u32 back = kit::sub(0x10000, diff);
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::sub(yaw, back < FAST_TURN ? back : FAST_TURN));
  }
}
// The contact's first half: the hold set, a peer object in a player slot below 4 (v0 = its slot).
bool peer_in_slot(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_SPAWN_HOLD) == 0) return false;
  const u32 peer = psp_load_u32(actor + GAME_ACTOR_PEER_OBJECT);
  return peer != 0 && psp_load_u16(peer + PLAYER_CHARACTER_PLAYER_INDEX) < PLAYER_SLOTS;
}
// The contact's second half, once the table gave the slot's player in v0.
bool peer_is_player(u32 actor, u32 table_player) {
  const u32 peer = psp_load_u32(actor + GAME_ACTOR_PEER_OBJECT);
  if (table_player != peer) return false;
  const u32 record = psp_load_u32(actor + GAME_ACTOR_PEER_RECORD);
  if (record == 0 || psp_load_u8(record + TASK_OBJECT_CLASS_CODE) != PEER_TYPE_HELD) return false;
  return (psp_load_u32(peer + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_PRESENT) != 0;
}

}  // namespace

#define REST_AIM(n)                                                                \
  do {                                                                             \
    kit::reg(R_A0) = kit::reg(R_S0);                                               \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), GAME_ACTOR_POSITION);                \
    kit::reg(R_A2) = kit::add(kit::reg(R_S0), GAME_ACTOR_TARGET_POINT);            \
    KIT_CALL_NOADDR(n, yaw_between_points);                                        \
    psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_TURN_GOAL, kit::reg(R_V0) & 0xFFFF); \
  } while (0)

// 0x09af65e0 resident_a_turn_and_take_item: a0 = actor. Motion 15 and task object 5 (sub-kind 7
// at speed 1.2 for (3,3), 2 for the other), then the turn toward the target; a contact with a
// player takes an item and plays motion 23, the time running out plays motion 3.
KIT_BODY(resident_a_turn_and_take_item) {
  KIT_BEGIN(resident_a_turn_and_take_item);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPAWN_HOLD, 0);
    REST_AIM(2);
    const bool fast = number_of(reg(R_S0)) == FAST_TAKE_NUMBER;
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, fast ? 120 : 60);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = fast ? 7 : 2;
    KIT_CALL_NOADDR(3, spawn_task_object_05);
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_P_ACTION_OBJECT, reg(R_V0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED,
                    number_of(reg(R_S0)) == FAST_TAKE_NUMBER ? std::bit_cast<f32>(0x3F99999Au) : 1.0f);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_V0) = 0;
    if (peer_in_slot(reg(R_S0))) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = psp_load_u16(psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT) + PLAYER_CHARACTER_PLAYER_INDEX);
      KIT_CALL_NOADDR(4, eboot::player_table_get);
      reg(R_V0) = peer_is_player(reg(R_S0), reg(R_V0)) ? 1 : 0;
    }
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT);
      reg(R_A2) = kit::add(reg(R_S0), RESIDENT_ACTOR_P_ACTION_OBJECT);
      KIT_CALL_NOADDR(5, resident_a_take_pouch_item);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TAKE_REQUEST;
      reg(R_A2) = TAKE_PRIORITY;
      KIT_CALL_NOADDR(6, actor_post_priority_request);
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 23, 0, 0);
    } else if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S0), 3, 0, 0);
    } else {
      if (number_of(reg(R_S0)) == FAST_TAKE_NUMBER) REST_AIM(9);
      bounded_turn(reg(R_S0));
      KIT_CALL_NOADDR_WITH(10, resident_a_shorten_timer_if_player_away, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(11, resident_a_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6af8 resident_a_motion36_object17_then_74: a0 = actor. Motion 36 for 20 frames, task
// object 17 (sub-kind 2 for (3,4), 3 for (3,5)) with the carry flag for 60 frames, then motion
// 74, whose frame 48 lowers the flag, to its end.
KIT_BODY(resident_a_motion36_object17_then_74) {
  KIT_BEGIN(resident_a_motion36_object17_then_74);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 20);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 36, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 60);
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_CARRY_FLAG, 1);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = number_of(reg(R_S0)) == SECOND_OBJECT_NUMBER ? 2 : 3;
      KIT_CALL_NOADDR(2, spawn_task_object_17);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = CARRY_END_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 4);
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_CARRY_FLAG, 0);
    }
    if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(5, resident_a_end_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 4) {
    if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(6, resident_a_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
