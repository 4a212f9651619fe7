// The slot characters' delayed starts: action 154 waits its slot's number of frames and starts
// one motion; action 156 waits until its slot's frame count is reached and then runs, every
// frame, the scene routine of its slot and of whether the slot is raised (state 3). The raised
// scene of slot 0, a short turn, lives here too.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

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
constexpr u32 SLOTS = 5;
constexpr u32 TURN_STEP = 364;
constexpr u32 TURN_BACK = 5461;

u32 slot_of(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_RECORD); }
u32 timer(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_timer(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
bool slot_raised(u32 slot) {
  return psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * slot +
                     ROSTER_RECORD_STATE) == RAISED;
}

}  // namespace

// 0x09ad2868 lobby_slot_delay_motion: step 0 takes the slot's delay, step 1 counts it out and
// then starts motion 1094. 16-byte frame (chosen): s0 +0, ra +4.
constexpr kit::frame_layout LOBBY_SLOT_DELAY_MOTION_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_slot_delay_motion);
KIT_BODY(lobby_slot_delay_motion) {
  KIT_BEGIN(lobby_slot_delay_motion);
  KIT_FRAME_OPEN(LOBBY_SLOT_DELAY_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    set_timer(reg(R_S0), psp_load_u32(SLOT_MOTION_DELAYS + 4 * slot_of(reg(R_S0))) & 0xFF);
    cs::step_advance(reg(R_S0));
  } else if (cs::step_of(reg(R_S0)) == 1) {
    if (timer(reg(R_S0)) != 0) {
      set_timer(reg(R_S0), kit::sub(timer(reg(R_S0)), 1));
    } else {
      KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1094, 4, 0, 0);
      cs::step_advance(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2d50 lobby_slot_scene_action: counts the scene delay up to the slot's value, then hands
// every frame to the slot's scene routine (a tail call with a0 the character).
KIT_BODY(lobby_slot_scene_action) {
  KIT_ENTER(lobby_slot_scene_action);
  {
    const u32 c = reg(R_A0);
    const u32 count = psp_load_u16(c + LOBBY_CHARACTER_PROP_RELEASED);
    const u32 slot = slot_of(c);
    if (kit::as_signed(kit::sext16(count)) < kit::as_signed(kit::sext16(psp_load_u16(SLOT_SCENE_DELAYS + 2 * slot)))) {
      psp_store_u16(c + LOBBY_CHARACTER_PROP_RELEASED, kit::add(count, 1));
      KIT_RETURN();
    }
    if (slot >= SLOTS) KIT_RETURN();
    if (slot_raised(slot)) {
      if (slot == 0) KIT_TAIL(lobby_slot_scene_0_raised);
      if (slot == 1) KIT_TAIL(lobby_slot_scene_1_raised);
      if (slot == 2) KIT_TAIL(lobby_slot_scene_2_raised);
      if (slot == 3) KIT_TAIL(lobby_slot_scene_3_raised);
      KIT_TAIL(lobby_slot_scene_4_raised);
    }
    if (slot == 0) KIT_TAIL(lobby_slot_scene_0_row);
    if (slot == 1) KIT_TAIL(lobby_slot_scene_1_row);
    if (slot == 2) KIT_TAIL(lobby_slot_scene_2_row);
    if (slot == 3) KIT_TAIL(lobby_slot_scene_3_row);
  }
  KIT_TAIL(lobby_slot_scene_4_row);
}

// 0x09ad2ed0 lobby_slot_scene_0_raised: turns a little while motion 1096 plays, then turns back a
// twelfth of a turn into the walk. 16-byte frame (chosen): s0 +0, ra +4.
constexpr kit::frame_layout LOBBY_SLOT_SCENE_0_RAISED_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(lobby_slot_scene_0_raised);
KIT_BODY(lobby_slot_scene_0_raised) {
  KIT_BEGIN(lobby_slot_scene_0_raised);
  KIT_FRAME_OPEN(LOBBY_SLOT_SCENE_0_RAISED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1095, 4, 0, 0);
    cs::step_advance(reg(R_S0));
  } else if (cs::step_of(reg(R_S0)) == 1) {
    if (cs::layer0_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), 1096, 6, 6, 0);
      set_timer(reg(R_S0), 10);
      cs::step_advance(reg(R_S0));
    }
  } else if (cs::step_of(reg(R_S0)) == 2) {
    if (!cs::layer0_ended(reg(R_S0))) {
      if (timer(reg(R_S0)) != 0) {
        set_timer(reg(R_S0), kit::sub(timer(reg(R_S0)), 1));
        cs::set_yaw(reg(R_S0), kit::add(cs::yaw(reg(R_S0)), TURN_STEP));
      }
    } else {
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), 1097, static_cast<u32>(-2), 10, 0);
      cs::step_advance(reg(R_S0));
    }
  } else if (cs::step_of(reg(R_S0)) == 3) {
    if (cs::layer0_ended(reg(R_S0))) {
      cs::set_yaw(reg(R_S0), kit::sub(cs::yaw(reg(R_S0)), TURN_BACK));
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, reg(R_S0), 1015, 2, 10, 0);
      cs::step_advance(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
