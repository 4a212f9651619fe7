// TaskPlacedObject's target watch: the per-frame step of a set-down object that scans the task's
// actor table for a target, locks on to it, waits for it and holds it, and meanwhile turns and
// animates its three markers. One guest routine whose blocks are entries of their own; they run
// in the step's frame (s0 the address of the watch state, s1 the actor or marker number, s2 the
// actor looked at, s3 the target, s4 the marker record, s5 the object, s6 the scan's outcome,
// f20 the base range, f21 the distance). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_marker_record.h"
#include "game_records/game_task/task_placed_object.h"

namespace game::game_task {
namespace {

constexpr u32 DRAWN_FROM = 3;  // the class's frame counter from which the object is drawn
constexpr u32 MESSAGE_TRIGGERED = 9;
constexpr u32 LOCK_EFFECT_VARIANT = 7;
constexpr u32 WAIT_FRAMES = 61;
constexpr u32 TURN_STEP = 5461;
constexpr u32 MARKER_TURN = 10923;
constexpr u32 BURST_MARKER = 2;
constexpr u32 BURST_LENGTH = 40, PAUSE_BASE = 30, PAUSE_SPREAD = 15;
constexpr u32 SLOW_MARKER_CYCLE = 2, SLOW_MARKER_LIMIT = 9;
constexpr u32 MARKER_SOUND = 138;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 ACTION_SET_DOWN_A = 5, ACTION_SET_DOWN_B = 6;
constexpr f32 RANGE = 500.0f;

// 80 bytes: the sound's stack words +0..+11, f20 +16, f21 +20, s0..s6 +24..+48, ra +52.
constexpr u32 FRAME = 80, F20_SLOT = 16, F21_SLOT = 20, S0_SLOT = 24, RA_SLOT = 52;

u32 object_of(u32 state_address) { return state_address - TASK_PLACED_OBJECT_WATCH_STATE; }

s32 sbyte(u32 a) { return kit::as_signed(kit::sext8(psp_load_u8(a))); }
s32 shalf(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
bool set_down(u32 actor) {
  const u32 set = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
  return set == ACTION_SET_DOWN_A || set == ACTION_SET_DOWN_B;
}

// The target locked on, as the table holds it now; 0 when it is gone (or none was locked with
// life state 1).
u32 locked_target(u32 object) {
  if (psp_load_u32(object + TASK_OBJECT_HIT_TARGET) == 0 || psp_load_u8(object + TASK_OBJECT_HIT_TARGET_KIND) != 1) return 0;
  return node_forms::table_actor(psp_load_u8(object + TASK_OBJECT_HIT_TARGET_INDEX));
}

}  // namespace

// On to the step's return with result 1.
#define WATCH_DONE()                               \
  do {                                             \
    reg(R_V0) = 1;                                 \
    goto watch_return;                             \
  } while (0)

// 0x09b83e80 task_placed_object_watch_target: a0 object; v0 = 1 when the object has nothing
// (more) to do, 0 after the marker animation. Drawn from frame 3; then by the watch state: 0
// the notify path or the scan, 1 the wait, 2 the hold, any other the turn step only.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_WATCH_TARGET{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S0_SLOT + 4}, {R_S2, S0_SLOT + 8}, {R_S3, S0_SLOT + 12},
            {R_S4, S0_SLOT + 16}, {R_S5, S0_SLOT + 20}, {R_S6, S0_SLOT + 24}, {kit::float_reg(21), F21_SLOT},
            {kit::float_reg(20), F20_SLOT}}};
KIT_ENTRIES(task_placed_object_watch_target, inner(0x09b83f5c), inner(0x09b84050), inner(0x09b840bc),
            inner(0x09b8414c), inner(0x09b841f4), inner(0x09b841f8), inner(0x09b84204), inner(0x09b84370));
KIT_BODY(task_placed_object_watch_target) {
  KIT_BEGIN(task_placed_object_watch_target);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_WATCH_TARGET);
  reg(R_S5) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_S5), TASK_PLACED_OBJECT_WATCH_STATE);
  reg(R_S4) = kit::add(reg(R_S5), TASK_PLACED_OBJECT_MARKERS);
  if (shalf(reg(R_S5) + TASK_OBJECT_FRAME_COUNTER) >= kit::as_signed(DRAWN_FROM)) psp_store_u8(reg(R_S5) + TASK_PLACED_OBJECT_DRAW_ENABLE, 1);
  reg(R_S6) = 0;
  reg(R_S3) = psp_load_u32(reg(R_S5) + TASK_OBJECT_HIT_TARGET);
  reg(R_V0) = 1;
  if (psp_load_u8(reg(R_S0)) == 2) goto hold;
  if (psp_load_u8(reg(R_S0)) == 1) {
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S5) + TASK_PLACED_OBJECT_WAIT_COUNTER));
    goto wait;
  }
  if (psp_load_u8(reg(R_S0)) != 0) goto spin;
  if (psp_load_u8(reg(R_S5) + TASK_PLACED_OBJECT_NOTIFY_FLAG) != 0) {
    reg(R_S6) = 1;
    if (psp_load_u8(reg(R_S5) + TASK_PLACED_OBJECT_EXPIRED) == 0) TASK_NODE_PLAYER_MESSAGE(1, MESSAGE_TRIGGERED, reg(R_S5));
    goto locked;
  }
  reg(R_S1) = 0;
  guest_regs.f[20] = RANGE;
  // 0x09b83f5c task_placed_object_watch_scan: the scan from actor number s1. The first actor in
  // table order of the object's area, outside action sets 5 and 6, with a positive byte +1522 (or
  // any with the trigger flag) and within the range (1.25 times it for the enlarged kinds) is
  // locked (s6 = 2); then the lock end.
  KIT_LABEL(0x09b83f5c);  // task_placed_object_watch_scan
  for (; reg(R_S1) < TASK_ACTOR_SLOTS_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_S2) = node_forms::table_actor(reg(R_S1));
    if (reg(R_S2) == 0) continue;
    if (psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S5) + TASK_OBJECT_AREA_ID)) continue;
    if (set_down(reg(R_S2))) continue;
    if (!(sbyte(reg(R_S2) + GAME_ACTOR_COUNTER_1522) > 0 || psp_load_u8(reg(R_S5) + TASK_PLACED_OBJECT_TRIGGER) != 0)) continue;
    guest_regs.f[21] = vec::distance(vec::load3(reg(R_S5) + TASK_OBJECT_POSITION), vec::load3(reg(R_S2) + GAME_ACTOR_POSITION));
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(21, kind_size_factor);
    if (!(guest_regs.f[21] <= guest_regs.f[0])) continue;
    psp_store_u32(reg(R_S5) + TASK_OBJECT_HIT_TARGET, reg(R_S2));
    psp_store_u8(reg(R_S5) + TASK_OBJECT_HIT_TARGET_KIND, psp_load_u8(reg(R_S2) + GAME_ACTOR_CATEGORY));
    psp_store_u8(reg(R_S5) + TASK_OBJECT_HIT_TARGET_INDEX, psp_load_u8(reg(R_S2) + GAME_ACTOR_SLOT_INDEX));
    reg(R_S3) = reg(R_S2);
    reg(R_S6) = 2;
    break;
  }
  // 0x09b84050 task_placed_object_watch_locked: the lock end (s6 the outcome, s3 the target).
  // Nothing found: the turn step. Otherwise the record flag and the wait counter cleared; with no
  // target result 1; else the next watch state (and the lock's effect call in the current area).
locked:;
  KIT_LABEL(0x09b84050);  // task_placed_object_watch_locked
  if (reg(R_S6) == 0) goto spin;
  psp_store_u8(reg(R_S5) + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u16(reg(R_S5) + TASK_PLACED_OBJECT_WAIT_COUNTER, 0);
  if (reg(R_S3) == 0) WATCH_DONE();
  psp_store_u8(reg(R_S0), kit::add(psp_load_u8(reg(R_S0)), 1));
  if (task_object_in_current_area(reg(R_S5))) {
    reg(R_A0) = kit::add(reg(R_S5), TASK_OBJECT_POSITION);
    reg(R_A1) = LOCK_EFFECT_VARIANT;
    reg(R_A2) = psp_load_u16(reg(R_S5) + TASK_OBJECT_ANGLE_Y);
    reg(R_A3) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(41, game_sub::spawn_class0f_at_position_owned);
  }
  goto spin;
  // 0x09b840bc task_placed_object_watch_wait: state 1 (v1 the wait counter). 61 frames at most;
  // result 1 when the target is lost; the hold once its byte +1522 is non-zero.
wait:;
  KIT_LABEL(0x09b840bc);  // task_placed_object_watch_wait
  psp_store_u16(reg(R_S5) + TASK_PLACED_OBJECT_WAIT_COUNTER, kit::add(reg(R_V1), 1));
  if (shalf(reg(R_S5) + TASK_PLACED_OBJECT_WAIT_COUNTER) >= kit::as_signed(WAIT_FRAMES)) {
    psp_store_u16(reg(R_S5) + TASK_PLACED_OBJECT_WAIT_COUNTER, 0);
    WATCH_DONE();
  }
  {
    const u32 target = locked_target(reg(R_S5));
    if (target == 0) WATCH_DONE();
    if (psp_load_u8(target + GAME_ACTOR_COUNTER_1522) != 0) psp_store_u8(reg(R_S0), kit::add(psp_load_u8(reg(R_S0)), 1));
  }
  goto spin;
  // 0x09b8414c task_placed_object_watch_hold: state 2. Result 1 when the target is lost or its
  // byte +1522 is no longer positive; a group-2 object leaves its count (virtual +80) once the
  // target is in action set 5 or 6.
hold:;
  KIT_LABEL(0x09b8414c);  // task_placed_object_watch_hold
  reg(R_S2) = locked_target(reg(R_S5));
  if (reg(R_S2) == 0) WATCH_DONE();
  if (psp_load_u8(reg(R_S5) + TASK_PLACED_OBJECT_COUNT_KIND) == 2 && set_down(reg(R_S2))) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u32(reg(R_S5) + TASK_OBJECT_OWNER);
    KIT_CALL_TO_NOADDR(81, task_forms::virtual_slot(reg(R_S5), TASK_PLACED_OBJECT_VIRTUAL_COUNT_OUT_B));
    psp_store_u8(reg(R_S5) + TASK_PLACED_OBJECT_COUNT_KIND, 0);
  }
  if (sbyte(reg(R_S2) + GAME_ACTOR_COUNTER_1522) > 0) goto spin;
  WATCH_DONE();
  // 0x09b841f4 task_placed_object_watch_spin: the turn word into v0, then the turn step.
spin:;
  KIT_LABEL(0x09b841f4);  // task_placed_object_watch_spin
  reg(R_V0) = psp_load_u32(reg(R_S5) + TASK_OBJECT_ANGLE_Y);
  // 0x09b841f8 task_placed_object_watch_spin_b: the turn step (v0 the turn word), then the marker
  // loop from the first record.
  KIT_LABEL(0x09b841f8);  // task_placed_object_watch_spin_b
  psp_store_u32(reg(R_S5) + TASK_OBJECT_ANGLE_Y, kit::add(reg(R_V0), TURN_STEP));
  reg(R_S1) = 0;
  // 0x09b84204 task_placed_object_watch_markers: the marker loop (s1 the record's number, s4 the
  // record). Kind 2 runs 40-frame bursts with sound 138 at each start and random pauses between
  // (none in the hold); the others cycle in 2 frames with counter B kept to 9. Result 0;
  // 0x09b84370 is the step's return.
  KIT_LABEL(0x09b84204);  // task_placed_object_watch_markers
  for (; kit::slt(reg(R_S1), TASK_PLACED_OBJECT_MARKER_COUNT);
       reg(R_S1) = kit::add(reg(R_S1), 1), reg(R_S4) = kit::add(reg(R_S4), TASK_MARKER_RECORD_SIZE)) {
    const u32 a = reg(R_S4) + TASK_MARKER_RECORD_TIME;
    if (shalf(reg(R_S4) + TASK_MARKER_RECORD_KIND) != kit::as_signed(BURST_MARKER)) {
      if (shalf(a) >= kit::as_signed(SLOW_MARKER_CYCLE)) psp_store_u16(a, 0);
      if (shalf(reg(R_S4) + TASK_MARKER_RECORD_CURVE_ENTRY) >= kit::as_signed(SLOW_MARKER_LIMIT)) {
        psp_store_u16(reg(R_S4) + TASK_MARKER_RECORD_CURVE_ENTRY, SLOW_MARKER_LIMIT);
      }
    } else {
      if (shalf(reg(R_S4) + TASK_MARKER_RECORD_TIME) >= kit::as_signed(BURST_LENGTH)) {
        if (psp_load_u8(reg(R_S0)) == 2) {
          psp_store_u16(reg(R_S4) + TASK_MARKER_RECORD_TIME, 0);
        } else {
          reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
          reg(R_A1) = RANDOM_STREAM;
          KIT_CALL_NOADDR(141, eboot::random16);
          psp_store_u16(reg(R_S4) + TASK_MARKER_RECORD_TIME,
                        kit::neg(kit::add(reg(R_V0) & PAUSE_SPREAD, PAUSE_BASE)) & 0xFFFF);
        }
      }
      if (psp_load_u16(reg(R_S4) + TASK_MARKER_RECORD_TIME) == 0 && task_object_in_current_area(object_of(reg(R_S0)))) {
        TASK_NODE_TAGGED_SOUND_AT(142, object_of(reg(R_S0)), MARKER_SOUND, 1);
      }
      psp_store_u16(reg(R_S4) + TASK_MARKER_RECORD_ANGLE, kit::add(psp_load_u16(reg(R_S4) + TASK_MARKER_RECORD_ANGLE), MARKER_TURN));
    }
    psp_store_u16(reg(R_S4) + TASK_MARKER_RECORD_TIME, kit::add(psp_load_u16(reg(R_S4) + TASK_MARKER_RECORD_TIME), 1));
    psp_store_u16(reg(R_S4) + TASK_MARKER_RECORD_CURVE_ENTRY, kit::add(psp_load_u16(reg(R_S4) + TASK_MARKER_RECORD_CURVE_ENTRY), 1));
    {
      const u32 node = psp_load_u32(reg(R_S4) + TASK_MARKER_RECORD_NODE);
      if (node != 0) psp_store_u32(node + TASK_SLOT_FLAGS, psp_load_u32(node + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
    }
  }
  reg(R_V0) = 0;
watch_return:;
  KIT_LABEL(0x09b84370);  // task_placed_object_watch_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
