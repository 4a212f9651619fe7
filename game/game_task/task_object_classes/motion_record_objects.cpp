// The record objects bound to an actor's motion (MotionBoundTaskObject, class code 34, and
// MotionCaseTaskObject, class code 36) and the timed point object (class code 37): each carries
// one record row, kept active while its owner stays in the motion it was made in (or for a number
// of frames), and moves to its next state when that ends. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/record_object_forms.h"
#include "game/game_task/task_object_classes/record_object_link.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using task_forms::owner_u16;
using task_forms::slot_owner;

constexpr u32 BOUND_CODE = 34;

constexpr u32 CASE_COUNT = 6;
constexpr u32 CASE_CODE = 36;
constexpr u32 HELD_ACTION_GROUP = 3;

constexpr u32 POINT_CODE = 37;

using record_forms::end_record;
using record_forms::hold;
using record_forms::OWNER_GONE;

// The follow tail: the record stays while the owner plays the bound motion, is not gone and the
// record has not ended; otherwise it ends (the caller then installs the leave state).
bool record_kept(u32 object, u32 motion) {
  return kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) == motion &&
         psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0 &&
         psp_load_u8(slot_owner(object) + GAME_ACTOR_MODE) < OWNER_GONE;
}

}  // namespace

// ---- MotionBoundTaskObject.

// 0x09b9b2c0 motion_bound_construct and 0x09b9b2f8 motion_bound_destruct.
TASK_OBJECT_CONSTRUCT(motion_bound_construct, MOTION_RECORD_OBJECTS_BOUND_TABLE)
TASK_OBJECT_DESTRUCT(motion_bound_destruct, MOTION_RECORD_OBJECTS_BOUND_TABLE)
// 0x09b9b358 motion_bound_init: a0 = object, a1 = owner, a2 = variant 1-5.
MOTION_RECORD_INIT(motion_bound_init, BOUND_CODE, true)
// 0x09b9b3e8 motion_bound_noop.
TASK_OBJECT_EMPTY(motion_bound_noop)

// 0x09b9b3f0 motion_bound_start: a0 = object. Flag 0x20, the variant's row with its shape word, the
// owner's area, the delay adjusted to the owner's motion, a serial, virtual +36, the first state.
KIT_ENTRIES(motion_bound_start);
KIT_BODY(motion_bound_start) {
  KIT_BEGIN(motion_bound_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  TASK_OBJECT_ROW_START(1, 0x20, MOTION_RECORD_OBJECTS_BOUND_ROWS, MOTION_RECORD_OBJECTS_BOUND_WORDS, MOTION_RECORD_OBJECTS_BOUND_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9b5b8 motion_bound_follow: a0 = object. By variant the owner's follow-on motions hold the
// record (variant 4 rebinds to 1027/1028, variant 2 ends at frame 40 of motion 1024); then the
// record ends and the leave state comes unless the owner still plays the bound motion.
KIT_ENTRIES(motion_bound_follow);
KIT_BODY(motion_bound_follow) {
  KIT_BEGIN(motion_bound_follow);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = slot_owner(reg(R_S0));
  {
    const u32 motion = owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID);
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (variant == 5 || variant == 3) {
      if (motion == (variant == 5 ? 1014u : 1013u)) {
        hold(reg(R_S0));
      } else {
        end_record(reg(R_S0));
      }
    } else if (variant == 4) {
      if (motion == 1027 || motion == 1028) {
        psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, motion);
        hold(reg(R_S0));
      } else {
        end_record(reg(R_S0));
      }
    }
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 2) {
    if (owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) == 1024) {
      psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 1024);
      reg(R_A0) = reg(R_S1) + GAME_ACTOR_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = 40.0f;
      KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 1) {
        end_record(reg(R_S0));
      } else {
        hold(reg(R_S0));
      }
    } else {
      hold(reg(R_S0));
    }
  }
  if (!record_kept(reg(R_S0), owner_u16(slot_owner(reg(R_S0)), GAME_ACTOR_MOTION_ID))) {
    end_record(reg(R_S0));
    TASK_OBJECT_STATE_IF_SET(2, BOUND_LEAVE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9b790 motion_bound_end.
MOTION_RECORD_END(motion_bound_end, MOTION_RECORD_OBJECTS_BOUND_END)
// 0x09b9b800 motion_bound_relay_a (virtual +36) and 0x09b9b810, 0x09b9b820, 0x09b9b830 (+40).
TASK_OBJECT_FORWARD(motion_bound_relay_a, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(motion_bound_relay_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(psp_func_09B9B820, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(psp_func_09B9B830, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9b840 motion_bound_finish.
MOTION_RECORD_FINISH(motion_bound_finish)

// ---- MotionCaseTaskObject.

// 0x09b9b848 motion_case_construct and 0x09b9b880 motion_case_destruct.
TASK_OBJECT_CONSTRUCT(motion_case_construct, MOTION_RECORD_OBJECTS_CASE_TABLE)
TASK_OBJECT_DESTRUCT(motion_case_destruct, MOTION_RECORD_OBJECTS_CASE_TABLE)
// 0x09b9b8e0 motion_case_init: a0 = object, a1 = owner, a2 = variant 0-5 (the owner's +1016 kept).
MOTION_RECORD_INIT(motion_case_init, CASE_CODE, false)
// 0x09b9b970 motion_case_noop and 0x09b9bd98 motion_case_noop_b.
TASK_OBJECT_EMPTY(motion_case_noop)
TASK_OBJECT_EMPTY(motion_case_noop_b)

// 0x09b9b978 motion_case_start: a0 = object. As motion_bound_start with row variant + 1.
KIT_ENTRIES(motion_case_start);
KIT_BODY(motion_case_start) {
  KIT_BEGIN(motion_case_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = slot_owner(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0x20;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND), 1);
  reg(R_A3) = CASE_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record);
  task_forms::take_row_word(reg(R_S0), MOTION_RECORD_OBJECTS_CASE_WORDS);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  task_forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  TASK_OBJECT_STATE_IF_SET(5, CASE_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9bb48 motion_case_follow: a0 = object. The variant's case through the game's table (the
// object in s1, the owner in s0), then the tail (0x09b9bc50) with a0 = the owner's motion code.
constexpr kit::frame_layout MOTION_CASE_FOLLOW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(motion_case_follow, inner(0x09b9bbb4), inner(0x09b9bbf0), inner(0x09b9bbfc), inner(0x09b9bc4c),
            inner(0x09b9bc50));
KIT_BODY(motion_case_follow) {
  KIT_BEGIN(motion_case_follow);
  KIT_FRAME_OPEN(MOTION_CASE_FOLLOW_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = slot_owner(reg(R_S1));
  if (psp_load_u8(reg(R_S1) + TASK_OBJECT_KIND) < CASE_COUNT) {
    KIT_JUMP(psp_load_u32(CASE_CASES + 4 * psp_load_u8(reg(R_S1) + TASK_OBJECT_KIND)));
  }
  goto tail;

  KIT_LABEL(0x09b9bbb4);  // motion_case_hold_action: held while in action group 3 with +1995 set
  hold(reg(R_S1));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != HELD_ACTION_GROUP) end_record(reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_byte1995_nonzero);
  if ((reg(R_V0) & 0xFF) == 0) end_record(reg(R_S1));
  goto tail;

  KIT_LABEL(0x09b9bbf0);  // motion_case_refresh
  hold(reg(R_S1));
  goto tail;

  KIT_LABEL(0x09b9bbfc);  // motion_case_track_yaw: the owner's yaw, the value byte by the time left
  psp_store_u16(reg(R_S1) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  {
    const u32 left = psp_load_u8(reg(R_S1) + TASK_OBJECT_ROW_DURATION);
    const bool high = left >= 100 || (left >= 43 && left <= 50);
    psp_store_u8(reg(R_S1) + TASK_OBJECT_POWER, high ? 35 : 25);
  }
  goto tail;

  KIT_LABEL(0x09b9bc4c);  // motion_case_plain

tail:
  reg(R_A0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
  KIT_LABEL(0x09b9bc50);  // motion_case_follow_tail: a0 = the owner's motion code
  if (kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_FRAME_COUNTER)) != reg(R_A0) ||
      psp_load_u8(reg(R_S1) + TASK_OBJECT_ROW_PHASE) == 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) >= OWNER_GONE) {
    end_record(reg(R_S1));
    reg(R_A0) = CASE_LEAVE;
    KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
    if (reg(R_V0) != 0) task_forms::copy_record(reg(R_S1) + TASK_OBJECT_STATE, CASE_LEAVE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9bce0 motion_case_end.
MOTION_RECORD_END(motion_case_end, CASE_END)
// 0x09b9bd50 motion_case_relay_a (virtual +36) and 0x09b9bd60, 0x09b9bd70, 0x09b9bd80 (+40).
TASK_OBJECT_FORWARD(motion_case_relay_a, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(motion_case_relay_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(psp_func_09B9BD70, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(psp_func_09B9BD80, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9bd90 motion_case_finish.
MOTION_RECORD_FINISH(motion_case_finish)

// ---- TimedPointTaskObject.

// 0x09b9bda0 timed_point_construct and 0x09b9bdd8 timed_point_destruct.
TASK_OBJECT_CONSTRUCT(timed_point_construct, MOTION_RECORD_OBJECTS_POINT_TABLE)
TASK_OBJECT_DESTRUCT(timed_point_destruct, MOTION_RECORD_OBJECTS_POINT_TABLE)

// 0x09b9be38 timed_point_init: a0 = object, a1 = position (four floats), a2 = variant, a3 =
// duration in frames. No owner; the current area; linked.
KIT_BODY(timed_point_init) {
  KIT_ENTER(timed_point_init);
  const u32 object = reg(R_A0);
  psp_store_u8(object + TASK_OBJECT_CLASS_CODE, POINT_CODE);
  psp_store_u8(object + TASK_OBJECT_KIND, reg(R_A2));
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, 0);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, 0);
  psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, 0);
  psp_store_u32(object + TASK_OBJECT_OWNER, 0);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(object + TASK_OBJECT_POSITION + i, psp_load_u32(reg(R_A1) + i));
  psp_store_u8(object + TASK_OBJECT_STATE_BYTE3, reg(R_A3));
  psp_store_u16(object + TASK_OBJECT_AREA_ID, psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  record_object_link(object);
  KIT_RETURN();
}

// 0x09b9bed0 timed_point_start: a0 = object. Flag 0x80, the variant's row without an owner, its
// shape word, a serial, the first state.
KIT_ENTRIES(timed_point_start);
KIT_BODY(timed_point_start) {
  KIT_BEGIN(timed_point_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = 0x80;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A2) = POINT_ROWS;
  KIT_CALL_NOADDR(2, task_object_load_record_plain);
  task_forms::take_row_word(reg(R_S0), POINT_WORDS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, task_object_take_serial);
  TASK_OBJECT_STATE_IF_SET(4, POINT_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9bf80 timed_point_count: a0 = object. The record held for the duration's frames; on the
// frame after, its active time zeroed and the next state.
KIT_ENTRIES(timed_point_count);
KIT_BODY(timed_point_count) {
  KIT_BEGIN(timed_point_count);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  hold(reg(R_S0));
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1));
  if (kit::as_signed(psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3)) <
      kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)))) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    TASK_OBJECT_STATE_IF_SET(1, POINT_DONE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
