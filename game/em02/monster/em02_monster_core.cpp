// The em02 monster's fixed entries, set-up, class-0x01 object and per-frame update with its hit
// reactions and the game-state events of kinds 2, 36 and 71. Main thread only, while em02 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

// Sets up the em02 monster and drives it once per frame, working on guest registers and the
// monster's record in guest memory. The set-up fixes hit points and gauge levels, rests the phase
// counter and requests the first action. The update refreshes flags and levels, lets the vitals
// result pick a reaction through a jump table, and brings the reactions together at a finish that
// handles the events of kinds 2, 36 and 71. Reactions and events merely request an action;
// em02_run_action then runs it at the end. The action group links the parts, since groups 5 and 6
// hold back later steps.
constexpr u32 KIND_2 = 2, KIND_36 = 36, KIND_71 = 71;
constexpr u32 FIXED_AREA = 25;
constexpr f32 FIXED_X = 12000.0f, FIXED_Z = 16000.0f, FIXED_STEP = 300.0f;
constexpr u32 NOT_LISTED = 255;           // kind_list_index: the kind has no special set-up
constexpr u32 HELD_PLAYERS_START = 15;
constexpr u32 PHASE_AT_REST = 0xFF;

constexpr u32 FRAME = 32, RA_SLOT = 12, S0_SLOT = 8, VITALS_BYTE = 28;
constexpr u32 VITALS_CASE_COUNT = 19, SELECTOR_CASE_COUNT = 8;
constexpr f32 MARK_65 = 0.65f, MARK_20 = 0.2f, MARK_50 = 0.5f;
constexpr u32 TIMER_START = 1800;
constexpr u32 HIT_TYPE_12 = 12;
constexpr u32 FLAG_20000 = 0x20000;       // through actor_flags_clear
constexpr u32 FLAG_KIND_2 = 349, FLAG_KIND_36 = 350, FLAG_KIND_71 = 351;
constexpr u32 EVENT_AREA_2 = 25, EVENT_AREA_36 = 88, EVENT_AREA_71 = 124;
constexpr f32 EVENT_HEIGHT_LIMIT = 3500.0f;
constexpr u32 EVENT_GROUP = 6, REACTION_GROUP = 5;
constexpr u32 NO_ENTRY = 0xFFFF;

// Reads s0 afresh at each use, so it is valid only in em02_update after s0 is loaded. In
// em02_setup the monster is in s1 and s0 holds the own block, so this helper must not be used
// there.
u32 monster() { return reg(R_S0); }
// Compares the plain area ids, without the variant mapping of resolved_area.
bool in_current_area(u32 m) { return psp_load_u16(m + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID); }

// trunc(factor x the maximum hit points), read as a signed halfword.
s32 mark_of(u32 m, f32 factor) {
  // The maximum is read as signed, to match the signed hit points it is compared with.
  const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX))));
  // The product has to stay in single precision: 0.65f x 1000 rounds to 650 there, while in double
  // precision it would be 649.99998 and truncate to 649. With a maximum of 1003 the product 651.95
  // gives 651.
  return kit::as_signed(kit::sext16(kit::trunc_w(factor * max) & 0xFFFF));
}

// The area id in the form of the area's current variant (kinds 2 and 36), or the base form.
u32 resolved_area(u32 m, bool by_variant) {
  u32 flag = 0;
  if (by_variant) {
    const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
    // The table holds one halfword per zone, and 0xFFFF means that the zone has no variant. In the
    // tests zone 5 with entry 7 gives flag 1, and area 30 then resolves to 25.
    flag = psp_load_u16(MAP_VARIANT_TABLE + 2 * zone) != NO_ENTRY ? 1 : 0;
  }
  return game_task::area_id_variant(psp_load_u16(m + GAME_ACTOR_AREA), flag);
}

}  // namespace

// 0x09d1a1c0 em02_overlay_entry: the slot's +0x40 entry, nothing of its own.
KIT_BODY(em02_overlay_entry) {
  KIT_BEGIN(em02_overlay_entry);
  // A tail transfer with a0 untouched, so em02_phase_clear receives the object and returns
  // straight to the caller.
  KIT_TAIL(em02_phase_clear);
  KIT_END();
}

// 0x09d1a200 em02_phase_clear: a0 the object; the constructor entry resident factories call.
KIT_BODY(em02_phase_clear) {
  KIT_ENTER(em02_phase_clear);
  // Clears the phase alone. The counter beside it is put to rest by em02_setup, which in turn does
  // not write the phase itself.
  psp_store_u8(reg(R_A0) + EM02_MONSTER_PHASE, 0);
  KIT_RETURN();
}

// 0x09d1a208 em02_setup: a0 the monster. 16-byte frame: s0 (the own block) +4, s1 (the monster)
// +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em02_setup) {
  KIT_BEGIN(em02_setup);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  // The fixed place applies only when the play-data halfword is 0 and the area is 25; otherwise
  // the position stays as the caller left it.
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == 0 && psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) == FIXED_AREA) {
    const f32 m = static_cast<f32>(psp_load_u8(reg(R_S1) + GAME_ACTOR_SLOT_INDEX));
    // The slot index staggers the monsters along a diagonal: slot 0 stands at (12000, 16000) and
    // slot 10 at (9000, 13000).
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION, FIXED_X - FIXED_STEP * m);
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, 0.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Z, FIXED_Z - FIXED_STEP * m);
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = steps::kind_of(reg(R_S1));
  KIT_CALL_NOADDR(1, eboot::kind_list_index);
  // Only the low byte of the result counts. An unlisted kind takes its hit points from the scaled
  // kind value, and its gauge levels are left alone.
  if ((reg(R_V0) & 0xFF) == NOT_LISTED) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, game_task::kind_value_scaled);
    // Current and maximum hit points get the same low halfword, so a result of 0x12345 is stored
    // as 0x2345 in both.
    psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  } else {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    // For a listed kind nothing here writes the hit points, so this call has to come before the
    // start value is copied below.
    KIT_CALL_NOADDR(3, eboot::actor_kind_setup_a);
    // The part-variant levels from the option bits, in this order: bit 0 wins over 1 over 2.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(4, game_task::actor_halfword_1908_get);
    // A clear bit leaves the level as it was, and a later set bit overwrites an earlier one. With
    // bits 1 and 2 set, this line stores 1 and the next test replaces it with 2.
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S1) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE, 1);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(5, game_task::actor_halfword_1908_get);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S1) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE, 2);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(6, game_task::actor_halfword_1908_get);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S1) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE, 3);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(7, game_task::actor_halfword_1908_get);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S1) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 7 * ACTOR_DAMAGE_GAUGE_SIZE, 5);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(8, game_task::actor_halfword_1908_get);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S1) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 1);
  }
  // Copied after both branches, so the start value matches the hit points whichever way they were
  // set.
  psp_store_u16(reg(R_S1) + EM02_MONSTER_START_HIT_POINTS, psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_HELD_PLAYERS, HELD_PLAYERS_START);
  // The status is set before the motion call; the set-up test checks this order inside its fake.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATUS, 1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(9, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  MONSTER_CHANGE_ACTION_NOADDR(10, reg(R_S1), 0, 1, 0);
  // The counter is a signed byte, so 0xFF is -1 and the first flagged frame of kinds 36 and 71
  // counts to 0.
  psp_store_u8(reg(R_S1) + EM02_MONSTER_PHASE_COUNTER, PHASE_AT_REST);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1af58 em02_spawn_class01: a0 the monster, a2 passed on; the class-0x01 object with a1 = 0.
KIT_BODY(em02_spawn_class01) {
  KIT_BEGIN(em02_spawn_class01);
  // Only a1 is replaced; a2 passes through, and the tail transfer hands the spawner's v0 back to
  // the caller.
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
  KIT_END();
}

// 0x09d1a440 em02_update: a0 the monster. 32-byte frame: s0 (the monster) +8, ra +12, the vitals
// status byte +28. The reaction cases (0x09d1a60c .. 0x09d1a948) run in this frame with s0 the
// monster and end in em02_update_finish (0x09d1a950), which loads the kind into v1 for its second
// entry 0x09d1a954.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// These addresses match the labels in the body one for one. The jump tables hold guest addresses,
// so a label that is added or moved has to change here too.
KIT_ENTRIES(em02_update, inner(0x09d1a60c), inner(0x09d1a684), inner(0x09d1a6a8), inner(0x09d1a6ec),
            inner(0x09d1a758), inner(0x09d1a7c0), inner(0x09d1a800), inner(0x09d1a824), inner(0x09d1a888),
            inner(0x09d1a8a8), inner(0x09d1a8c8), inner(0x09d1a8cc), inner(0x09d1a918), inner(0x09d1a948),
            inner(0x09d1a950), inner(0x09d1a954));
KIT_BODY(em02_update) {
  KIT_BEGIN(em02_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  // Runs before the group 5 step below can clear the flag, so the counter works on the flag as the
  // last frame left it.
  KIT_CALL_NOADDR_WITH(1, em02_flag_phase_update, monster());
  psp_store_u8(monster() + GAME_ACTOR_MARKER, 0);
  psp_store_u16(monster() + GAME_ACTOR_MARKER_COUNTDOWN, 0);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_a, monster());
  // Kind 71 skips the status flags while airborne; the other kinds update them in the air as well.
  if (!(steps::kind_of(monster()) == KIND_71 && steps::airborne(monster()))) {
    reg(R_A0) = monster();
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(3, game_task::actor_status_flag_update);
  }
  if (steps::kind_of(monster()) == KIND_36) {
    // Kind 36 mirrors the phase flag into the level byte, except in group 5, where the last value
    // stays. It then bypasses the hit-point marks.
    if (steps::group_of(monster()) != REACTION_GROUP) {
      psp_store_u8(monster() + GAME_ACTOR_PART_LEVEL_FLAG, steps::phase_flag(monster()) ? 1 : 0);
    }
    goto vitals;
  }
  if (steps::group_of(monster()) == REACTION_GROUP) {
    // Group 5 drops the flag on every frame it lasts, and the else chain keeps the 65 percent
    // check from running meanwhile.
    psp_store_u32(monster() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & ~steps::PHASE_FLAG);
  } else if (kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS))) <= mark_of(monster(), MARK_65)) {
    // At or below the mark, the bracket step runs until the flag is set. From then on the count
    // goes back to 1800 each frame that the hit points stay there.
    if (!steps::phase_flag(monster())) {
      reg(R_A0) = monster();
      reg(R_A1) = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(4, game_task::actor_hp_percent_bracket);
    } else {
      psp_store_u32(monster() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) | steps::PHASE_FLAG);
      psp_store_u16(monster() + GAME_ACTOR_SPEED_COUNT, TIMER_START);
    }
  }
  if (steps::kind_of(monster()) == KIND_71) {
    const s32 h = kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS)));
    // The level is 1 above 20 percent and up to 50 percent. With a maximum of 1000 that is 201 to
    // 500; 200 and 501 both give 0. This runs in group 5 too.
    if (h > mark_of(monster(), MARK_20)) {
      psp_store_u8(monster() + GAME_ACTOR_PART_LEVEL_FLAG, h <= mark_of(monster(), MARK_50) ? 1 : 0);
    } else {
      psp_store_u8(monster() + GAME_ACTOR_PART_LEVEL_FLAG, 0);
    }
  }
vitals:
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(5, game_task::actor_update_vitals);
  // The low byte picks the case, so 0x107 uses entry 7. Results of 19 or more lie past the table
  // and go to the finish.
  if ((reg(R_V0) & 0xFF) < VITALS_CASE_COUNT) KIT_JUMP(psp_load_u32(EM02_VITALS_CASES + 4 * (reg(R_V0) & 0xFF)));
  goto finish;

  KIT_LABEL(0x09d1a60c);  // a hit: the reaction of group 5
  // Airborne is tested first, so a type 12 hit in the air gives (5, 2) and not (5, 1).
  if (steps::airborne(monster())) {
    MONSTER_CHANGE_ACTION_NOADDR(6, monster(), 5, 2, 2);
  } else if (psp_load_u16(monster() + GAME_ACTOR_LAST_HIT_TYPE) == HIT_TYPE_12) {
    MONSTER_CHANGE_ACTION_NOADDR(7, monster(), 5, 1, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(8, monster(), 5, 0, 2);
  }
  goto finish;

  KIT_LABEL(0x09d1a684);
  // Requested without a check, so (4, 4) is asked for again even while it runs.
  MONSTER_CHANGE_ACTION_NOADDR(9, monster(), 4, 4, 2);
  goto finish;

  KIT_LABEL(0x09d1a6a8);
  if (!steps::action_is(monster(), 4, 3)) MONSTER_CHANGE_ACTION_NOADDR(10, monster(), 4, 3, 2);
  goto finish;

  KIT_LABEL(0x09d1a6ec);
  // Action (4, 3) is not interrupted, and (4, 5) does not restart itself. The timer is reset only
  // when the change really follows.
  if (!steps::action_is(monster(), 4, 5) && !steps::action_is(monster(), 4, 3)) {
    KIT_CALL_NOADDR_WITH(11, game_task::actor_reset_step_timer_a, monster());
    MONSTER_CHANGE_ACTION_NOADDR(12, monster(), 4, 5, 2);
  }
  goto finish;

  KIT_LABEL(0x09d1a758);
  if (!steps::action_is(monster(), 0, 4) && !steps::action_is(monster(), 4, 3)) {
    KIT_CALL_NOADDR_WITH(13, game_task::actor_reset_step_timer_c, monster());
    MONSTER_CHANGE_ACTION_NOADDR(14, monster(), 0, 4, 2);
  }
  goto finish;

  KIT_LABEL(0x09d1a7c0);
  // Works only as the step after (0, 4); in another action the result is ignored and the end flag
  // keeps its value.
  if (steps::action_is(monster(), 0, 4)) {
    MONSTER_CHANGE_ACTION_NOADDR(15, monster(), 0, 5, 2);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto finish;

  KIT_LABEL(0x09d1a800);
  MONSTER_CHANGE_ACTION_NOADDR(16, monster(), 4, 4, 2);
  goto finish;

  KIT_LABEL(0x09d1a824);  // a hit with the part selector +646
  reg(R_A0) = monster();
  reg(R_A1) = FLAG_20000;
  KIT_CALL_NOADDR(17, eboot::actor_flags_clear);
  if (steps::airborne(monster())) {
    MONSTER_CHANGE_ACTION_NOADDR(18, monster(), 4, 3, 2);
    goto finish;
  }
  // a0 and a3 are loaded before the jump because the cases read them. Selectors of 8 or more skip
  // the table and take (4, 2).
  reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
  reg(R_A3) = 2;
  if (reg(R_A0) < SELECTOR_CASE_COUNT) KIT_JUMP(psp_load_u32(EM02_SELECTOR_CASES + 4 * reg(R_A0)));
  MONSTER_CHANGE_ACTION_NOADDR(19, monster(), 4, 2, 2);
  goto finish;

  // The selector cases take the mode in a3 and the selector in a0 from the case above.
  KIT_LABEL(0x09d1a888);
  MONSTER_CHANGE_ACTION_NOADDR(20, monster(), 4, 0, reg(R_A3));
  goto finish;

  KIT_LABEL(0x09d1a8a8);
  MONSTER_CHANGE_ACTION_NOADDR(21, monster(), 4, 1, reg(R_A3));
  goto finish;

  KIT_LABEL(0x09d1a8c8);
  // Selector 3 gets its own action (4, 6). Any other selector sent here falls through to the next
  // label and takes (4, 2).
  if (reg(R_A0) == 3) {
    MONSTER_CHANGE_ACTION_NOADDR(22, monster(), 4, 6, reg(R_A3));
    goto finish;
  }
  KIT_LABEL(0x09d1a8cc);
  MONSTER_CHANGE_ACTION_NOADDR(23, monster(), 4, 2, reg(R_A3));
  goto finish;

  KIT_LABEL(0x09d1a918);
  if (!steps::airborne(monster())) {
    MONSTER_CHANGE_ACTION_NOADDR(24, monster(), 4, 0, 2);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto finish;

  KIT_LABEL(0x09d1a948);
  // No goto is needed, since the finish follows directly.
  KIT_CALL_NOADDR_WITH(25, game_task::actor_gauge3_raise_threshold, monster());

finish:
  KIT_LABEL(0x09d1a950);  // em02_update_finish
  // Entering at the second label skips this load, so v1 must already hold the kind there.
  reg(R_V1) = steps::kind_of(monster());
  KIT_LABEL(0x09d1a954);  // v1 the kind
  if (reg(R_V1) == KIND_2) {
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_KIND_2;
    KIT_CALL_NOADDR(26, eboot::progress_flag_test);
    // A set progress flag leads to the mode event. A clear one means waiting for the area event,
    // and that path skips the normal delay step even when nothing happens.
    if (reg(R_V0) != 0) goto mode_event;
    // The resolved id must be 25, while the plain id must equal the current area. A monster in
    // area 30 whose variant form is 25 therefore passes when the current area is 30.
    if (resolved_area(monster(), true) == EVENT_AREA_2 && in_current_area(monster())) {
      KIT_CALL_NOADDR_WITH(27, game_task::actor_byte1403_update, monster());
      if (reg(R_V0) == 1) MONSTER_CHANGE_ACTION_NOADDR(28, monster(), EVENT_GROUP, 1, 0);
    }
    goto event_end;
  }
  if (reg(R_V1) == KIND_36) {
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_KIND_36;
    KIT_CALL_NOADDR(29, eboot::progress_flag_test);
    if (reg(R_V0) != 0) goto mode_event;
    if (resolved_area(monster(), true) == EVENT_AREA_36 && in_current_area(monster())) {
      KIT_CALL_NOADDR_WITH(30, game_task::actor_byte1403_update, monster());
      if (reg(R_V0) == 1) MONSTER_CHANGE_ACTION_NOADDR(31, monster(), EVENT_GROUP, 3, 0);
    }
    goto event_end;
  }
  if (reg(R_V1) == KIND_71) {
    // Kind 71 tests the area first and uses the base form, without comparing the current area.
    // Outside area 124 its flag is not asked, and the mode event follows at once.
    if (resolved_area(monster(), false) == EVENT_AREA_71) {
      reg(R_A0) = game_state();
      reg(R_A1) = FLAG_KIND_71;
      KIT_CALL_NOADDR(32, eboot::progress_flag_test);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(33, game_task::actor_byte1403_update, monster());
        if (reg(R_V0) == 1) MONSTER_CHANGE_ACTION_NOADDR(34, monster(), EVENT_GROUP, 4, 0);
        goto event_end;
      }
    }
    goto mode_event;
  }
  goto normal_end;

  // The mode event of the kind: (6, 6) airborne and (6, 5) on the ground for kind 36, else (6, 2)
  // and (6, 0); kind 71 requests the camera only at or below the height limit.
mode_event:
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(35, eboot::record_mode46_check);
  if (reg(R_V0) != 1) goto normal_end;
  // While a reaction or an event action runs, the mode event is not requested again, and the delay
  // step is skipped as well.
  if (steps::group_of(monster()) == EVENT_GROUP || steps::group_of(monster()) == REACTION_GROUP) goto event_end;
  psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  // These tests decide only about the camera; the action below is requested in either case.
  if (in_current_area(monster()) &&
      (steps::kind_of(monster()) != KIND_71 || psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= EVENT_HEIGHT_LIMIT)) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = monster();
    KIT_CALL_NOADDR(36, eboot::camera_actor_request);
  }
  if (steps::kind_of(monster()) == KIND_36) {
    MONSTER_CHANGE_ACTION_NOADDR(37, monster(), EVENT_GROUP, steps::airborne(monster()) ? 6 : 5, 0);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(38, monster(), EVENT_GROUP, steps::airborne(monster()) ? 2 : 0, 0);
  }
  goto event_end;

normal_end:
  KIT_CALL_NOADDR_WITH(42, game_task::actor_action_delay_step, monster());
event_end:
  KIT_CALL_NOADDR_WITH(39, game_task::actor_set_byte_1555, monster());
  KIT_CALL_NOADDR_WITH(40, em02_run_action, monster());
  // A change made during the first run is carried out in the same frame by a second one. The byte
  // is cleared after that, so a change raised in the second run brings no third.
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(41, em02_run_action, monster());
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
