// The life of the family's resident actor (ResidentActorT): its set-up and start, its respawn
// at the saved start point, and its per-frame update with the hit-reaction blocks the vitals
// pick, the scripted group-6 condition and the action dispatch (run again when the action
// changed). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
// The respawn's frame: ra at +12, s1 (actor) at +8, s0 (class block) at +4.
constexpr u32 RESPAWN_S1 = 8, RESPAWN_S0 = 4;
// The update's 32-byte frame: ra at +12, s1 (actor) at +8, s0 (class block) at +4; the vitals'
// out byte at +28.
constexpr u32 UPDATE_FRAME = 32, UPDATE_S1 = 8, UPDATE_S0 = 4, VITALS_OUT = 28;

// Codes 0 to 18 index the reaction table; 19 and above enter no block.
constexpr u32 REACTION_COUNT = 19;
// Speeds are held as IEEE single bit patterns and stored as words, so no float conversion takes
// place.
constexpr u32 UPDATE_SPEED = 0x3F99999A;  // 1.2
// Serves two fields: the set-up and the respawn store it in the placed actor's block byte, and the
// update copies the same 5 into the scan hold while that byte is nonzero.
constexpr u32 POINT_CHECK_HOLD = 5;
constexpr u32 CHECK_BITS = 4;
constexpr u32 EVENT_POINT_HIT = 0x4;  // in GAME_ACTOR_EVENTS_PENDING
constexpr u32 SCRIPTED_PLAY = 11005;
constexpr u32 SCRIPTED_FLAG = 357;
constexpr u32 SCRIPTED_AREA = 251;
constexpr u32 SCENE_GROUP = 6;
constexpr u32 STANCE_AIRBORNE = 2;
constexpr u32 SPECIAL_REACTIONS = 0x2;  // in GAME_ACTOR_PART_STATES
constexpr u32 PLACED = 1;               // GAME_ACTOR_STAGE_VARIANT of a placed actor
constexpr u32 SOUND_WORD = 5;

// Motion speed by kind; 0: kept.
u32 kind_speed(u32 kind) {
  if (kind == 30) return 0x3F8CCCCD;  // 1.1
  // The pattern of 1.0.
  if (kind == 35 || kind == 16) return 0x3F800000;
  if (kind == 13) return 0x3F99999A;  // 1.2
  return 0;
}
// Set and number must both match. The reaction blocks use this to leave certain running actions
// undisturbed.
bool pair_is(u32 actor, u32 set, u32 number) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == set && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == number;
}
// The quarter-turn sector of d: 0 front, 1 quarter A, 2 back, 3 quarter B.
u32 sector(u32 d) {
  // Sectors are 0x4000 wide and centred on the quarter turns, with the lower bound included:
  // 0x1FFF is front, 0x2000 quarter A, 0xDFFF quarter B, and 0xE000 front again. The caller must
  // mask d to 16 bits, since a larger value would fall into the first test and count as front.
  if (d < 0x2000 || d >= 0xE000) return 0;
  if (d < 0x6000) return 1;
  if (d < 0xA000) return 2;
  return 3;
}
// Added to the hit angle, indexed by sector. 0xFFFFC000 is minus 0x4000 in wrapping 32-bit
// arithmetic.
constexpr u32 SECTOR_OFFSETS[4] = {0, 0xFFFFC000, 0x8000, 0x4000};
// Turns the actor to the hit direction's sector and answers the action of that sector.
u32 face_sector(u32 actor, u32 d, const u32 (&actions)[4]) {
  // The new yaw is the hit angle plus a multiple of a quarter turn, the one nearest the old
  // facing. Hit 0x9000 with yaw 0x1000 gives d = 0x8000, sector 2, and 0x9000 + 0x8000 = 0x11000.
  // The word is stored unmasked, so the yaw can leave the 16-bit range; for that reason d is
  // masked here.
  const u32 s = sector(d & 0xFFFF);
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), SECTOR_OFFSETS[s]));
  return actions[s];
}
// Wraps in 32 bits, and just the low half has meaning: 0x1000 - 0xF000 is 0xFFFF2000, which
// face_sector reads as 0x2000. It has to be worked out before the yaw is overwritten.
u32 hit_minus_yaw(u32 actor) {
  return kit::sub(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor + GAME_ACTOR_YAW));
}
// Action numbers in sector order: front, quarter A, back, quarter B. The special row is the
// ordinary one plus 6, and the group 4 row is the ordinary one plus 1, so a change to the sector
// order affects the three rows and SECTOR_OFFSETS together.
constexpr u32 GROUP5_ORDINARY[4] = {1, 2, 0, 3};
constexpr u32 GROUP5_SPECIAL[4] = {7, 8, 6, 9};
constexpr u32 GROUP4_SECTORS[4] = {2, 3, 1, 4};

// Current and maximum get the same low 16 bits, so the actor starts at full: 0xFFFF0321 stores
// 0x321 in both.
void store_hit_points(u32 actor, u32 v) {
  psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, v & 0xFFFF);
  psp_store_u16(actor + GAME_ACTOR_HIT_POINTS_MAX, v & 0xFFFF);
}

}  // namespace

// 0x09b07060 resident_actor_setup: a0 = actor. Speed and first motion by kind, hit points, the
// saved start point, the placed actor's hold and link.
constexpr kit::frame_layout RESIDENT_ACTOR_SETUP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(resident_actor_setup) {
  KIT_BEGIN(resident_actor_setup);
  KIT_FRAME_OPEN(RESIDENT_ACTOR_SETUP_FRAME);
  // Kept in s0 because the argument registers are loaded anew for the calls below.
  reg(R_S0) = reg(R_A0);
  {
    const u32 speed = kind_speed(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE));
    if (speed != 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, speed);
  }
  // a0 still holds the actor from the entry, so the first call needs a1 to a3 alone.
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, kind_value_scaled);
  store_hit_points(reg(R_S0), reg(R_V0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 1);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_POINT_LISTED, 0);
  // Three raw words, x, y and z, are saved with the yaw below; the respawn reads them back from
  // the same fields. This happens ahead of the virtual call, so the saved point is the position
  // the actor was set up with.
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_T_START_POSITION + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
  }
  psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_T_START_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  reg(R_A0) = reg(R_S0);
  // The actor's first word is its method table, and the target is loaded from there at the time of
  // the call.
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_OPERATION));
  KIT_CALL_NOADDR_WITH(4, actor_set_flag_1755, reg(R_S0));
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_DEPARTED, 0);
  // The byte is compared as signed and must equal 1 exactly; 2 or 0xFF (-1) does not count as
  // placed.
  if (kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT)) == PLACED) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, POINT_CHECK_HOLD);
    KIT_CALL_NOADDR_WITH(5, actor_link_1476_by_kind, reg(R_S0));
  }
  // Needs both this kind and a size variant of exactly 1 as a halfword, so 0x0101 fails. The time
  // comes from the kind's own parameter row and is sign-extended: 0xFFF0 is passed as 0xFFFFFFF0.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == RESIDENT_ACTOR_T_KIND_STATUS_TIMED &&
      kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * RESIDENT_ACTOR_T_KIND_STATUS_TIMED +
                                         ACTOR_KIND_PARAMS_STATUS_TIMER));
    KIT_CALL_NOADDR(6, actor_set_status);
  }
  psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A, SOUND_WORD);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b071d8 resident_actor_start: a0 = actor. The set-up, motion 1 from a random even frame, then
// the first action: (0, 10) for a placed actor, else 17 to 20 by the shared start counter.
// 0x09b07310 resident_actor_setup_method enters the set-up with the caller's frame and ra.
constexpr kit::frame_layout RESIDENT_ACTOR_START_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(resident_actor_start, inner(0x09b07310));
KIT_BODY(resident_actor_start) {
  KIT_BEGIN(resident_actor_start);
  KIT_FRAME_OPEN(RESIDENT_ACTOR_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_actor_setup);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::random16);
  // The mask keeps bits 1 to 3, giving the even frames 0 to 14: 0xFFFF gives 14 and 0x0011 gives
  // 0. v0 is read here before the next call can replace it.
  reg(R_A3) = reg(R_V0) & 14;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, actor_set_motion);
  if (kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT)) == PLACED) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), 0, 10, 0);
  } else {
    // The shared counter is asked for unplaced actors alone, so a placed one does not use up a
    // turn. Its low two bits choose the action: 4 gives 17, 5 gives 18, 0x106 gives 19 and 255
    // gives 20.
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    KIT_CALL_NOADDR(5, task_turn_counter_next);
    KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), 0, kit::add(17, reg(R_V0) & 3), 0);
  }
  KIT_FRAME_RETURN();

  // Reached by its address and not from above, where the start has already returned. No frame is
  // opened here, and a0 goes on to the set-up as it came in.
  KIT_LABEL(0x09b07310);  // resident_actor_setup_method
  KIT_TAIL(resident_actor_setup);
  KIT_END();
}

// 0x09b07318 resident_actor_respawn: a0 = actor. Back to the start state at the saved start point.
constexpr kit::frame_layout RESIDENT_ACTOR_RESPAWN_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, RESPAWN_S1}, {R_S0, RESPAWN_S0}}};
KIT_BODY(resident_actor_respawn) {
  KIT_BEGIN(resident_actor_respawn);
  KIT_FRAME_OPEN(RESIDENT_ACTOR_RESPAWN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_T_BLOCK);
  // Runs first, so that the motion, hit points and flags written below stand over whatever the
  // reset leaves.
  KIT_CALL_NOADDR(1, actor_reset_life_state);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  // Every respawn enters (0, 12) here. A placed actor then changes again to (0, 10) further down,
  // so the order of the two calls decides which action it ends in.
  KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 0, 12, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, kind_value_scaled);
  store_hit_points(reg(R_S1), reg(R_V0));
  // The set-up stores 1 in this field; the respawn stores 0.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_POINT_LISTED, 0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_OPERATION));
  KIT_CALL_NOADDR_WITH(6, actor_set_flag_1755, reg(R_S1));
  psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_DEPARTED, 0);
  if (kit::sext8(psp_load_u8(reg(R_S1) + GAME_ACTOR_STAGE_VARIANT)) == PLACED) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, POINT_CHECK_HOLD);
    KIT_CALL_NOADDR_WITH(7, actor_link_1476_by_kind, reg(R_S1));
    KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 0, 10, 0);
  }
  // The position goes back after the action changes and the virtual call, so the saved point
  // overrides any move they make.
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_S1) + GAME_ACTOR_POSITION + i, psp_load_u32(reg(R_S1) + RESIDENT_ACTOR_T_START_POSITION + i));
  }
  // Copies from the position just restored, so it must follow the loop above. Position and frame
  // start then agree, and no movement from the old place to the start point is left between them.
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_S1) + GAME_ACTOR_FRAME_START + i, psp_load_u32(reg(R_S1) + GAME_ACTOR_POSITION + i));
  }
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, psp_load_u32(reg(R_S1) + RESIDENT_ACTOR_T_START_YAW));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b07430 resident_actor_update: a0 = actor. The reaction blocks (a0 = the vitals' code, s1 =
// actor) run in this frame and go on at resident_actor_update_tail (0x09b07b2c).
constexpr kit::frame_layout RESIDENT_ACTOR_UPDATE_FRAME{
    UPDATE_FRAME, {{R_RA, RA_SLOT}, {R_S1, UPDATE_S1}, {R_S0, UPDATE_S0}}};
// The eight reaction blocks and the tail are entry points of their own, because the table jump
// below reaches them by guest address.
KIT_ENTRIES(resident_actor_update, inner(0x09b074f8), inner(0x09b07748), inner(0x09b0778c), inner(0x09b077f4),
            inner(0x09b0785c), inner(0x09b07880), inner(0x09b07994), inner(0x09b07ac8), inner(0x09b07b2c));
KIT_BODY(resident_actor_update) {
  KIT_BEGIN(resident_actor_update);
  KIT_FRAME_OPEN(RESIDENT_ACTOR_UPDATE_FRAME);
  // Written on each update whatever the kind, so it replaces the speed the set-up chose.
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, UPDATE_SPEED);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_T_BLOCK);
  // Renewed to 5 on each update while the block byte is nonzero, so the hold cannot run out before
  // the block ends.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) {
    psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, POINT_CHECK_HOLD);
  }
  reg(R_A1) = kit::add(reg(R_S1), RESIDENT_ACTOR_T_POINT_RECORD);
  KIT_CALL_NOADDR(1, actor_find_area_point);
  // The low byte of the area search's answer counts: 0x100 is no hit. v0 must still be that
  // answer, so no call may be put between the search and this test.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK) == 0 && psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 0 &&
      (reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = CHECK_BITS;
    KIT_CALL_NOADDR(2, actor_flag_level_reached);
    // An answer of zero marks the event. It is ORed in, so pending events stay: 0x1 becomes 0x5.
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_EVENTS_PENDING,
                   psp_load_u8(reg(R_S1) + GAME_ACTOR_EVENTS_PENDING) | EVENT_POINT_HIT);
    }
  }
  KIT_CALL_NOADDR_WITH(3, actor_status_tick, reg(R_S1));
  reg(R_A0) = reg(R_S1);
  // The out byte lies in this frame at +28, clear of the saved registers at +4 to +12.
  reg(R_A1) = kit::add(reg(R_SP), VITALS_OUT);
  KIT_CALL_NOADDR(4, actor_update_vitals);
  // Masked before the range test, so 0x305 is code 5. a0 keeps the code across the jump, and the
  // group 5 block reads it there.
  reg(R_A0) = reg(R_V0) & 0xFF;
  if (reg(R_A0) >= REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(RESIDENT_T_LIFE_REACTIONS + 4 * reg(R_A0)));

  KIT_LABEL(0x09b074f8);  // reaction_group5_by_direction
  {
    // The special row takes all three: ground state 2, code 1 and the part-state bit. Code 0 comes
    // to the same block but gets the ordinary row.
    const bool special = psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == STANCE_AIRBORNE && reg(R_A0) == 1 &&
                         (psp_load_u8(reg(R_S1) + GAME_ACTOR_PART_STATES) & SPECIAL_REACTIONS) != 0;
    const u32 action = face_sector(reg(R_S1), hit_minus_yaw(reg(R_S1)), special ? GROUP5_SPECIAL : GROUP5_ORDINARY);
    KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 5, action, 2);
  }
  goto tail;

  KIT_LABEL(0x09b07748);  // reaction_enter_4_1
  // An actor already in (4, 1) is not restarted.
  if (!pair_is(reg(R_S1), 4, 1)) {
    KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 4, 1, 2);
  }
  goto tail;

  KIT_LABEL(0x09b0778c);  // reaction_enter_4_6
  // Neither (4, 1) nor (0, 6) is interrupted. The step timer is reset inside the guard, so a
  // skipped reaction leaves it alone, and ahead of the change, so the new action starts from the
  // reset timer.
  if (!pair_is(reg(R_S1), 4, 1) && !pair_is(reg(R_S1), 0, 6)) {
    KIT_CALL_NOADDR_WITH(7, actor_reset_step_timer_a, reg(R_S1));
    KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 4, 6, 2);
  }
  goto tail;

  KIT_LABEL(0x09b077f4);  // reaction_enter_0_7
  // The same two pairs block this one. (0, 7) itself is not among them, so an actor in that action
  // enters it afresh.
  if (!pair_is(reg(R_S1), 4, 1) && !pair_is(reg(R_S1), 0, 6)) {
    KIT_CALL_NOADDR_WITH(9, actor_reset_step_timer_c, reg(R_S1));
    KIT_CALL_TO_NOADDR_WITH(10, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 0, 7, 2);
  }
  goto tail;

  KIT_LABEL(0x09b0785c);  // reaction_enter_0_8
  KIT_CALL_TO_NOADDR_WITH(11, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 0, 8, 2);
  goto tail;

  KIT_LABEL(0x09b07880);  // reaction_group4_by_direction
  {
    const u32 action = face_sector(reg(R_S1), hit_minus_yaw(reg(R_S1)), GROUP4_SECTORS);
    KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 4, action, 2);
  }
  goto tail;

  KIT_LABEL(0x09b07994);  // reaction_group4_by_angle
  // Cleared on both paths and before the action change.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) != STANCE_AIRBORNE) {
    KIT_CALL_TO_NOADDR_WITH(13, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 4, 0, 2);
  } else {
    // Here the sector comes from the hit angle itself, without taking off the yaw: angle 0x0100 is
    // front whatever the actor's facing, giving action 2 and yaw 0x0100. On the other path the yaw
    // is left as it was.
    const u32 action = face_sector(reg(R_S1), psp_load_u16(reg(R_S1) + GAME_ACTOR_THROW_ANGLE), GROUP4_SECTORS);
    KIT_CALL_TO_NOADDR_WITH(14, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), 4, action, 2);
  }
  goto tail;

  KIT_LABEL(0x09b07ac8);  // reaction_enter_4_8, which runs on into the tail
  if (pair_is(reg(R_S1), 4, 8) || pair_is(reg(R_S1), 4, 1)) goto tail;
  KIT_CALL_NOADDR_WITH(15, actor_reset_step_timer_b, reg(R_S1));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 4;
  reg(R_A2) = 8;
  reg(R_A3) = 2;
  // The call's own address is given so that its return address, 8 bytes on, is the tail's entry,
  // which is where control goes next.
  KIT_CALL_TO(0x09b07b24, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE));  // 0x09b07b2c
tail:
  // resident_actor_update_tail: the scripted group-6 condition, the action logic, the dispatch.
  {
    // Three ways lead on from here. If the play value, flag or area does not match, the countdown
    // runs and then the dispatch. If they match, the countdown is skipped, and the scene group may
    // be forced before the dispatch.
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u16(state + GAME_STATE_PLAY_DATA) != SCRIPTED_PLAY) goto logic;
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = SCRIPTED_FLAG;
  KIT_CALL_NOADDR(16, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto logic;
  {
    const u32 id = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    // The remapped id must be the scripted area, but the actor's raw id is what has to equal the
    // game's current area.
    if (area_id_remap(id) != SCRIPTED_AREA || psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != id) {
      goto logic;
    }
  }
  // With the condition met, an idle scene or an actor already in group 6 goes straight to the
  // dispatch. The group test keeps the scene action from being restarted each frame.
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) != 1 ||
      psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == SCENE_GROUP) {
    goto dispatch;
  }
  {
    // Variants 3, 4 and 5 enter actions 9, 10 and 11; other values keep their current action.
    const s32 variant = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_VARIANT)));
    if (variant == 5) {
      KIT_CALL_TO_NOADDR_WITH(17, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), SCENE_GROUP, 11, 0);
    } else if (variant == 4) {
      KIT_CALL_TO_NOADDR_WITH(18, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), SCENE_GROUP, 10, 0);
    } else if (variant == 3) {
      KIT_CALL_TO_NOADDR_WITH(19, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S1), SCENE_GROUP, 9, 0);
    }
  }
  goto dispatch;
logic:
  KIT_CALL_NOADDR_WITH(20, actor_countdown_1912_tick, reg(R_S1));
dispatch:
  KIT_CALL_NOADDR_WITH(21, actor_clear_bytes_975_1555, reg(R_S1));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(22, action_group_dispatch);
  // Run once more when the flag is set, so a new action gets its first pass in the same frame. The
  // arguments are loaded again since the first call may have changed them. It is an if and not a
  // loop, and the flag is cleared after the second pass, so a change made in that pass gets no
  // third one.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(23, action_group_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
