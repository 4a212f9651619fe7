// The em15 monster's set-up: the overlay's entry, the actor's initialisation (a scripted
// placement for one numbered case and the start action) and the reset of its state, plus the
// two managed objects every em15 actor carries. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_maps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

// Kinds 15 and 45 get the full initialisation; an actor of another kind gets the state reset
// alone.
constexpr u32 KIND_EM15 = 15;
constexpr u32 KIND_EM15_ALT = 45;
constexpr u32 SCRIPTED_CASE_ID = 10203;
constexpr u32 PLACED_FLAG = 329;  // set once the scripted case has placed the actor
constexpr u32 SCRIPTED_AREA = 94;
// Compared with the base map of the current area number, not with the number itself.
constexpr u32 MAP_WITH_OWN_START = 22;
constexpr u32 START_INDEX_MAP22 = 41;
constexpr u32 START_INDEX = 1;
constexpr u32 ATTACHMENT_CLASS_A_CODE = 34;

}  // namespace

// 0x09d1a1c0 em15_overlay_entry
KIT_BODY(em15_overlay_entry) {
  // The tail hand-over leaves a0 as it came, so the initialisation receives the caller's actor.
  KIT_ENTER(em15_overlay_entry);
  KIT_TAIL(em15_monster_init);
}

// 0x09d1a200 em15_monster_init
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
// Resets the state first, then places the actor if the scripted case asks for it, and asks for the
// start action last, so that the action change sees the final position and angles.
KIT_BODY(em15_monster_init) {
  KIT_BEGIN(em15_monster_init);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);  // the actor, across every call
  // Comes before the kind check, so actors of other kinds are reset too. a0 still holds the actor
  // from the caller.
  KIT_CALL_NOADDR(1, em15_reset_state);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    // Kind 44, for example, leaves here with its ground byte, position and action as they were
    // after the reset.
    if (kind != KIND_EM15 && kind != KIND_EM15_ALT) {
      KIT_FRAME_RETURN();
    }
  }
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == SCRIPTED_CASE_ID) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = PLACED_FLAG;
    KIT_CALL_NOADDR(2, eboot::progress_flag_test);
    // Only the low byte of the answer counts: 0x100 still means the flag is clear and the actor is
    // placed.
    if ((reg(R_V0) & 0xFF) == 0) {
      const u32 actor = reg(R_S0);
      // The area is not always stored as 94: the lookup can give the counterpart area that suits
      // the current map.
      psp_store_u16(actor + GAME_ACTOR_AREA, em15_effective_area(SCRIPTED_AREA));
      psp_store_float(actor + GAME_ACTOR_POSITION, 12220.0f);
      psp_store_float(actor + GAME_ACTOR_POSITION_Y, 0.0f);
      psp_store_float(actor + GAME_ACTOR_POSITION_Z, 10119.0f);
      psp_store_float(actor + GAME_ACTOR_TARGET_POINT, 9290.0f);
      psp_store_float(actor + GAME_ACTOR_TARGET_Y, 0.0f);
      psp_store_float(actor + GAME_ACTOR_TARGET_POINT + 8, 10238.0f);
      psp_store_u32(actor + GAME_ACTOR_PITCH, 0);
      reg(R_A0) = actor;
      // The yaw is worked out from the two points just stored, so both must be written before this
      // call.
      reg(R_A1) = actor + GAME_ACTOR_POSITION;
      reg(R_A2) = actor + GAME_ACTOR_TARGET_POINT;
      KIT_CALL_NOADDR(3, game_task::yaw_between_points);
      // Keeps the angle within 16 bits although the field is a word: an answer of 0x1ABCD is
      // stored as 0xABCD.
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
    }
  }
  // Reached with or without the scripted placement, so the ground byte is cleared for both kinds
  // in either case.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  // Area number 30 whose base map is 22 starts with index 41, while number 22 whose base map is 21
  // starts with index 1.
  reg(R_A2) = em15_base_map(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER)) ==
                      MAP_WITH_OWN_START
                  ? START_INDEX_MAP22
                  : START_INDEX;
  reg(R_A3) = 0;
  // The actor's first word points to its function table, and the action change is fetched from
  // there, so the actor's own version runs. The table must be in place before the initialisation.
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d798 em15_reset_state
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Makes its calls first and writes the fields afterwards, so the values below are the ones that
// remain whatever the calls stored there. It changes no position, area or kind.
KIT_BODY(em15_reset_state) {
  KIT_BEGIN(em15_reset_state);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);                          // the actor
  // The callees run with this address in s0, and the set-up test checks it during the kind value
  // call. The frame has already saved the caller's s0.
  reg(R_S0) = kit::add(reg(R_A0), 1936);          // its own fields
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_motion_from_kind_table);
  // Argument registers need not survive a call, so a0 is loaded again from s1 before each one.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(2, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(3, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, game_task::kind_value_scaled);
  {
    const u32 actor = reg(R_S1);
    // Current and maximum hit points take the same low 16 bits, so the actor starts full: 0x12345
    // gives 0x2345 in both.
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
    psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(actor + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u8(actor + GAME_ACTOR_HOLD_MARK_B, 0);
    psp_store_u8(actor + GAME_ACTOR_MARKER, 0);
    psp_store_u16(actor + EM15_MONSTER_ANGLE_1956, 0x4000);
    psp_store_u32(actor + EM15_MONSTER_WORD_1984, 256);
    psp_store_u32(actor + EM15_MONSTER_WORD_1988, 512);
    psp_store_u32(actor + EM15_MONSTER_WORD_1992, 256);
    psp_store_u32(actor + EM15_MONSTER_WORD_1964, 0);
    psp_store_u8(actor + EM15_MONSTER_STATUS_BYTE_A, 0);
    psp_store_u8(actor + EM15_MONSTER_STATUS_BYTE_B, 0);
    psp_store_u8(actor + EM15_MONSTER_SCROLL_LATCH, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d840 em15_reset_state_entry
KIT_BODY(em15_reset_state_entry) {
  KIT_ENTER(em15_reset_state_entry);
  KIT_TAIL(em15_reset_state);
}

// 0x09d1d848 em15_kind_setup_entry
KIT_BODY(em15_kind_setup_entry) {
  // No argument register is touched, so a0 to a3 reach the callee as the caller set them.
  KIT_ENTER(em15_kind_setup_entry);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
}

// 0x09d1b028 em15_spawn_attachments
KIT_BODY(em15_spawn_attachments) {
  // Nothing here checks for objects spawned earlier, so each call asks for both again.
  KIT_BEGIN(em15_spawn_attachments);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);  // the actor
  reg(R_A1) = ATTACHMENT_CLASS_A_CODE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  // The first spawn may have changed a0; s0 still holds the actor.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
