// The em07 monster's entry points, set-up, class-0x01 object and per-frame step (with the hit
// reactions that its two switches select). Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em07/monster/em07_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

// Sets up the em07 monster's hit points, first action and link state, then advances it one frame
// at a time. A frame first refreshes the linked area point and the counters, then lets the vitals
// update choose a reaction through a jump table. All reactions meet again at one label, where
// areas 12 and 14 may force another action before the current one is dispatched. State lasts
// between frames in the actor's own fields, so the set-up must run before the first frame step.
constexpr u32 SYNC_PERIOD = 150;
constexpr u32 START_LINK_COUNT = 3;
constexpr f32 START_DISTANCE = 1500.0f;  // 0x44BB8000
// The two case counts bound the indexes into the guest jump tables, so they must not exceed the
// number of words in those tables.
constexpr u32 VITALS_CASE_COUNT = 19;
constexpr u32 PART_CASE_COUNT = 8;
constexpr u32 SYNC_GROUP = 6;
constexpr u32 MODE46_SET = 1;
constexpr u32 KIND_7 = 7;
constexpr u32 AREA_FLAG_KIND_7 = 344;
constexpr u32 AREA_FLAG_OTHER = 345;

// The part is not checked here. The frame step compares it with PART_CASE_COUNT before it jumps to
// the cases that call this.
u32 break_count(u32 monster, u32 part) { return psp_load_u8(monster + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + ACTOR_DAMAGE_GAUGE_SIZE * part); }

}  // namespace

// 0x09d1a1c0 em07_overlay_start: the slot's +0x40 entry, with no code of its own but the entry
// hook, runs straight into the set-up at 0x09d1a200 (slot +0x80): a0 the monster. 16-byte frame:
// s0 (the Em07State block) +4, s1 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em07_overlay_start, inner(0x09d1a200), resume(0x09d1a298));
KIT_BODY(em07_overlay_start) {
  KIT_BEGIN(em07_overlay_start);
  KIT_LABEL(0x09d1a200);  // em07_monster_setup
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  // No line below reads s0. The stores go through s1, and s0 just holds the value the guest has
  // there during the calls.
  reg(R_S0) = kit::add(reg(R_A0), EM07_MONSTER_STATE_A);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(2, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, game_task::kind_value_scaled);
  // Current and maximum hit points take the same low 16 bits of the result, so the monster starts
  // at full health.
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATUS, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_HELD_PLAYERS, 15);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  // This call carries its guest address because the method can be resumed after it: 0x09d1a290 + 8
  // is the resume entry 0x09d1a298.
  KIT_CALL(0x09d1a290, game_task::actor_change_action_seeded);
  psp_store_float(reg(R_S1) + EM07_MONSTER_DISTANCE, START_DISTANCE);
  psp_store_u8(reg(R_S1) + EM07_MONSTER_TIMER_RUNNING, 0);
  psp_store_u16(reg(R_S1) + EM07_MONSTER_TIMER_FRAMES, 0);
  psp_store_u8(reg(R_S1) + EM07_MONSTER_STATE_A, 0);
  // The countdown starts at a full period, so the first sync goes out on the 150th frame that
  // counts.
  psp_store_u16(reg(R_S1) + EM07_MONSTER_SYNC_COUNTDOWN, SYNC_PERIOD);
  psp_store_u8(reg(R_S1) + EM07_MONSTER_LINK_COUNT, START_LINK_COUNT);
  reg(R_A0) = reg(R_S1);
  // Comes last, when the link count and the other link state already hold their starting values.
  KIT_CALL_NOADDR(5, em07_linked_object_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a760 em07_spawn_class01: a0 the monster; the class-0x01 object tied to it, recording 3.
KIT_BODY(em07_spawn_class01) {
  KIT_BEGIN(em07_spawn_class01);
  reg(R_A1) = 3;
  // a0 still holds the monster, and as a tail call this returns straight to the caller of
  // em07_spawn_class01.
  KIT_TAIL(game_sub::spawn_class01_on_entity);
  KIT_END();
}

// 0x09d1a2c0 em07_monster_frame_step: a0 the monster. 48-byte frame: s0 (the Em07State block)
// +4, s1 (the monster) +8, ra +12, the link point +16, the vitals status byte +44. The reaction
// cases (0x09d1a404 .. 0x09d1a560) are entered by the two jump tables with s1 the monster (a0
// the part index for the part cases); all end at 0x09d1a5b4, which loads the area into v1 for
// the tail at 0x09d1a5b8.
constexpr kit::frame_layout FRAME_48_RA_S0_S1{48, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The inner addresses match the KIT_LABELs below one for one. The jump tables hold guest
// addresses, so a label that is moved or dropped must be changed here too.
KIT_ENTRIES(em07_monster_frame_step, resume(0x09d1a2e0), inner(0x09d1a404), inner(0x09d1a428),
            inner(0x09d1a478), inner(0x09d1a488), inner(0x09d1a4e0), inner(0x09d1a504),
            inner(0x09d1a560), inner(0x09d1a5b4), inner(0x09d1a5b8));
KIT_BODY(em07_monster_frame_step) {
  KIT_BEGIN(em07_monster_frame_step);
  KIT_FRAME_OPEN(FRAME_48_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM07_MONSTER_STATE_A);
  // The handle is a signed byte and 0xFF, read as -1, means there is no area point, so the whole
  // block is skipped.
  if (kit::sext8(psp_load_u8(reg(R_S1) + EM07_MONSTER_LINK_HANDLE)) != 0xFFFFFFFFu) {
    reg(R_A1) = kit::add(reg(R_SP), 16);
    // a0 is still the monster from entry. The point at sp + 16 is then handed on as the area
    // point's new position.
    KIT_CALL(0x09d1a2d8, em07_linked_object_point);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + EM07_MONSTER_LINK_HANDLE);
    reg(R_A2) = kit::add(reg(R_SP), 16);
    KIT_CALL_NOADDR(1, eboot::area_point_set_position);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S1) + EM07_MONSTER_LINK_HANDLE));
    KIT_CALL_NOADDR(2, eboot::area_manager_get);
    psp_store_u8(reg(R_S1) + EM07_MONSTER_LINK_COUNT, reg(R_V0) & 0xFF);
    // The count is judged as a signed byte, so 0 and 0x80 to 0xFF all end the link. Setting the
    // handle to 0xFF after the removal keeps later frames from using the removed point.
    if (kit::as_signed(kit::sext8(reg(R_V0) & 0xFF)) <= 0) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S1) + EM07_MONSTER_LINK_HANDLE));
      KIT_CALL_NOADDR(3, eboot::area_point_remove);
      psp_store_u8(reg(R_S1) + EM07_MONSTER_LINK_HANDLE, 0xFF);
    }
  }
  if (psp_load_u8(reg(R_S1) + EM07_MONSTER_TIMER_RUNNING) != 0) {
    // The sum is cut to 16 bits, so the frame count goes from 65535 back to 0.
    psp_store_u16(reg(R_S1) + EM07_MONSTER_TIMER_FRAMES,
                  kit::add(psp_load_u16(reg(R_S1) + EM07_MONSTER_TIMER_FRAMES), 1) & 0xFFFF);
  }
  {
    const u32 c = psp_load_u8(reg(R_S1) + GAME_ACTOR_LINK_FLAG);
    if (c != 0) {
      // Counts down to zero and stays there. The result is tested as signed: 2 becomes 1 and 128
      // becomes 127, but 129 gives 128, which reads as negative and is stored as 0.
      const u32 next = kit::sub(c, 1) & 0xFF;
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LINK_FLAG, kit::as_signed(kit::sext8(next)) <= 0 ? 0 : next);
    }
  }
  {
    const u32 n = kit::sext16(psp_load_u16(reg(R_S1) + EM07_MONSTER_SYNC_COUNTDOWN));
    // The countdown stands still in action set 6, while the monster is not controlled, or once it
    // is 0. A stored 0 therefore keeps the periodic sync off until other code sets it again.
    const bool counting = n != 0 && psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) != SYNC_GROUP &&
                          psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) != 0;
    if (counting) psp_store_u16(reg(R_S1) + EM07_MONSTER_SYNC_COUNTDOWN, kit::sub(n, 1) & 0xFFFF);
    // From 2 the new value is 1 and nothing is sent. From 1 it is 0, so control falls through to
    // restart the period and send.
    if (!counting || kit::as_signed(kit::sub(n, 1)) >= 1) goto vitals;
  }
  psp_store_u16(reg(R_S1) + EM07_MONSTER_SYNC_COUNTDOWN, SYNC_PERIOD);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_network_sync_send);

vitals:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), 44);
  KIT_CALL_NOADDR(5, game_task::actor_update_vitals);
  // The low byte of the result picks the reaction: 3 reads the word at EM07_VITALS_CASES + 12.
  // Values from 19 up have no word and go on without a reaction.
  if ((reg(R_V0) & 0xFF) < VITALS_CASE_COUNT) KIT_JUMP(psp_load_u32(EM07_VITALS_CASES + 4 * (reg(R_V0) & 0xFF)));
  goto react_none;

  KIT_LABEL(0x09d1a404);  // em07_react_enter_5_0
  MONSTER_CHANGE_ACTION_NOADDR(6, reg(R_S1), 5, 0, 2);
  goto react_none;

  KIT_LABEL(0x09d1a428);  // em07_react_stance_5_or_2
  // A zero ground byte selects 4, 5 and any other value 4, 2. The case at 0x09d1a488 tests the
  // same byte.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(7, reg(R_S1), 4, 5, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(8, reg(R_S1), 4, 2, 2);
  }
  goto react_none;

  KIT_LABEL(0x09d1a478);  // em07_react_gauge3
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, game_task::actor_gauge3_raise_threshold);
  goto react_none;

  KIT_LABEL(0x09d1a488);  // em07_react_stance_1_or_part
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(10, reg(R_S1), 4, 1, 2);
    goto react_none;
  }
  // The part must be in a0 at the jump, because the part cases take it from there and do not load
  // it again.
  reg(R_A0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) < PART_CASE_COUNT) KIT_JUMP(psp_load_u32(EM07_PART_CASES + 4 * reg(R_A0)));
  goto react_none;

  KIT_LABEL(0x09d1a4e0);  // em07_react_enter_4_3
  MONSTER_CHANGE_ACTION_NOADDR(11, reg(R_S1), 4, 3, 2);
  goto react_none;

  KIT_LABEL(0x09d1a504);  // em07_react_part_0_or_3: a0 the part index
  // From two breaks up the reaction is 4, 0, and below that 4, 3. The count is read before the
  // action change, while a0 is still the part.
  if (break_count(reg(R_S1), reg(R_A0)) >= 2) {
    MONSTER_CHANGE_ACTION_NOADDR(12, reg(R_S1), 4, 0, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(13, reg(R_S1), 4, 3, 2);
  }
  goto react_none;

  KIT_LABEL(0x09d1a560);  // em07_react_part_6_or_3: a0 the part index
  // Same limit of two breaks as the case above, but a broken part leads to 4, 6 here.
  if (break_count(reg(R_S1), reg(R_A0)) >= 2) {
    MONSTER_CHANGE_ACTION_NOADDR(14, reg(R_S1), 4, 6, 2);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(15, reg(R_S1), 4, 3, 2);
  }

react_none:
  KIT_LABEL(0x09d1a5b4);  // em07_react_none
  // Loaded after the reaction, since v1 would not last through the calls above. Areas other than
  // 12 and 14 go straight to the normal action run.
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
  KIT_LABEL(0x09d1a5b8);  // em07_frame_step_tail: v1 the area
  if (reg(R_V1) == 14) goto area_14;
  if (reg(R_V1) != 12) goto action_run;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(16, eboot::record_mode46_check);
  if (reg(R_V0) != MODE46_SET) goto action_run;
  {
    const u32 group = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET);
    // A monster already in set 6 or 5 is left alone, so the forced action below does not cut into
    // one of those sets.
    if (group == 6 || group == 5) goto action_run;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  // The camera is asked to follow just when the monster stands in the area the game is currently
  // in. The action change happens either way.
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(17, eboot::camera_actor_request);
  }
  MONSTER_CHANGE_ACTION_NOADDR(18, reg(R_S1), 6, 1, 0);
  goto action_run;

area_14:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  // The flag number depends on the monster's kind: 344 for kind 7, 345 for the rest. Once that
  // flag is set, area 14 behaves like an ordinary area.
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_7 ? AREA_FLAG_KIND_7 : AREA_FLAG_OTHER;
  KIT_CALL_NOADDR(19, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto action_run;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(20, game_task::actor_byte1403_update);
  if (reg(R_V0) == 1) MONSTER_CHANGE_ACTION_NOADDR(21, reg(R_S1), 6, 0, 0);
  // Skips the countdown tick, so that counter stands still in area 14 for as long as the flag is
  // clear.
  goto clear_bytes;

action_run:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(22, game_task::actor_countdown_1912_tick);
clear_bytes:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(23, game_task::actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(24, em07_action_dispatch);
  // If the action-changed flag is set after the first dispatch, a second one runs in the same
  // frame. The flag is cleared afterwards, so a change made during the second run does not lead to
  // a third.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(25, em07_action_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
