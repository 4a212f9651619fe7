// ArcProjectileTaskObject (class code 51): a record object that an owner releases from its joint.
// It waits while the owner holds it, then flies along the owner's facing, rising with its start
// speed and falling under a pull that grows every frame, and on dropping below the ground makes
// its landing effects. It holds one TaskSlot for its life and publishes its position there every
// frame. Its launch, per-frame effects, drawing and small methods stand with object field cluster
// 3. No Part gives these routines' frames: those that call open the class routines' shared 16-byte
// frame (s0 the object, s1 the owner or the slot). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/thrown_object.h"
#include "game/game_task/task_object_classes/projectile_forms.h"
#include "game/game_task/task_object_classes/record_object_forms.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 WAITING = 0, FLYING = 1;

constexpr u32 DOUBLE_SIZE_FLAG = 0x20;  // in the owner's motion flags at start
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 HELD = 1, RELEASED = 0;  // the owner's release check; any other answer refuses
constexpr f32 RISE_LOW = 23.5f, RISE_HIGH = 26.5f;
constexpr f32 PULL_START = -1.0f, PULL_GROWTH = -0.15f;
constexpr u32 SMALL_LANDING_CODE = 47, BIG_LANDING_CODE = 52;

f32 fl(u32 at) { return psp_load_float(at); }

// A spin rate of BASE + SPREAD x f degrees a frame in 65536ths of a turn (low 16 bits).
u32 spin_rate(f32 f, f32 spread, f32 base) { return kit::trunc_w((f * spread + base) * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }

}  // namespace

// 0x09b9ea18 arc_projectile_construct and 0x09b9ea50 arc_projectile_destruct (its TaskSlot given
// back).
TASK_OBJECT_CONSTRUCT(arc_projectile_construct, ARC_TABLE)
TASK_NODE_OBJECT_DESTRUCT(arc_projectile_destruct, ARC_TABLE)

// 0x09b9eac8 arc_projectile_init: a0 = object, a1 = owner, a2 = variant, a3 = yaw offset, f12 =
// speed. The owner's slot, life state, yaw and area; the owner's bytes +829 and +1016 cleared;
// linked; then the flight's yaw offset, speed and a zero frame count.
KIT_BODY(arc_projectile_init) {
  KIT_ENTER(arc_projectile_init);
  const u32 o = reg(R_A0);
  const u32 owner = reg(R_A1);
  psp_store_u8(o + TASK_OBJECT_CLASS_CODE, THROWN_OBJECT_CLASS_CODE);
  psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
  psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u32(o + TASK_OBJECT_OWNER, owner);
  psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(owner + GAME_ACTOR_AREA));
  psp_store_u8(o + TASK_OBJECT_PERSISTENT, 0);
  psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(owner + GAME_ACTOR_SPAWN_HOLD, 0);
  record_object_link(o);
  psp_store_u16(o + THROWN_OBJECT_YAW_OFFSET, reg(R_A3) & 0xFFFF);
  psp_store_float(o + THROWN_OBJECT_SPEED, freg(12));
  psp_store_u16(o + THROWN_OBJECT_FRAME, 0);
  KIT_RETURN();
}

// 0x09b9eb50 arc_projectile_start: a0 = object. Its size (doubled for an owner with motion flag
// 0x20), record state 0, a TaskSlot (none free: the default state, and nothing more) with the
// object and its callback record, row variant + 1 with its shape word, two random spin angles
// and two random spin rates, a serial, virtual +36, the first state.
KIT_ENTRIES(arc_projectile_start);
KIT_BODY(arc_projectile_start) {
  KIT_BEGIN(arc_projectile_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_float(reg(R_S0) + THROWN_OBJECT_SIZE, 1.0f);
  if ((psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_FLAGS) & DOUBLE_SIZE_FLAG) != 0) {
    psp_store_float(reg(R_S0) + THROWN_OBJECT_SIZE, fl(reg(R_S0) + THROWN_OBJECT_SIZE) + fl(reg(R_S0) + THROWN_OBJECT_SIZE));
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  PROJECTILE_TAKE_SLOT(1, ARC_SLOT_RECORD);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    reg(R_A2) = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND), 1);
    reg(R_A3) = ARC_ROWS;
    KIT_CALL_NOADDR(2, task_object_load_record);
    task_forms::take_row_word(reg(R_S0), ARC_WORDS);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(3, eboot::random16);
    psp_store_u16(reg(R_S0) + THROWN_OBJECT_ROLL, reg(R_V0));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(4, eboot::random16);
    psp_store_u16(reg(R_S0) + THROWN_OBJECT_ROLL_B, reg(R_V0));
    KIT_CALL_NOADDR(5, eboot::random_unit_fraction);
    psp_store_u16(reg(R_S0) + THROWN_OBJECT_ROLL_STEP, spin_rate(freg(0), 2.5f, 3.5f));
    KIT_CALL_NOADDR(6, eboot::random_unit_fraction);
    psp_store_u16(reg(R_S0) + THROWN_OBJECT_TRAIL_ANGLE, spin_rate(freg(0), 3.0f, 4.0f));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, task_object_take_serial);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(8, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
    TASK_OBJECT_STATE_IF_SET(9, ARC_START);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9edb0 arc_projectile_run: a0 = object. The flight step (variant 0 only), then the position
// into the TaskSlot, which is to be queued again.
KIT_ENTRIES(arc_projectile_run);
KIT_BODY(arc_projectile_run) {
  KIT_BEGIN(arc_projectile_run);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 0) {
    KIT_CALL_NOADDR(1, arc_projectile_step);
  }
  projectile::slot_follow(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9ee18 arc_projectile_step: a0 = object. Waiting: the owner's release check (1 wait, 0
// launch with the start speed by the x position and a pull of -1.0, anything else the refusal
// state). In flight: the position moves by the velocities of the previous frame, the vertical
// velocity by the pull, the pull grows by -0.15; the effects; below the ground, in the object's
// area and of variant 0, the landing effects by its size and the landed state. Object in s0, the
// owner in s1.
KIT_ENTRIES(arc_projectile_step);
KIT_BODY(arc_projectile_step) {
  KIT_BEGIN(arc_projectile_step);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  if (psp_load_u8(reg(R_S0) + THROWN_OBJECT_PHASE) == WAITING) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_release_check);
    if (reg(R_V0) == RELEASED) {
      psp_store_u8(reg(R_S0) + THROWN_OBJECT_PHASE, FLYING);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, arc_projectile_launch);
      if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 0) {
        const bool low = (kit::trunc_w(fl(reg(R_S0) + TASK_OBJECT_POSITION)) & 7) < 4;
        psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, low ? RISE_LOW : RISE_HIGH);
      }
      psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, PULL_START);
    } else if (reg(R_V0) != HELD) {
      TASK_OBJECT_STATE_IF_SET(3, ARC_REFUSED);
    }
  } else if (psp_load_u8(reg(R_S0) + THROWN_OBJECT_PHASE) == FLYING) {
    {
      const u32 o = reg(R_S0);
      psp_store_float(o + TASK_OBJECT_POSITION, fl(o + TASK_OBJECT_POSITION) + fl(o + THROWN_OBJECT_LAUNCH));
      psp_store_float(o + TASK_OBJECT_POSITION + 8, fl(o + TASK_OBJECT_POSITION + 8) + fl(o + THROWN_OBJECT_LAUNCH + 8));
      psp_store_float(o + TASK_OBJECT_POSITION + 4, fl(o + TASK_OBJECT_POSITION + 4) + fl(o + TASK_OBJECT_VELOCITY + 4));
      psp_store_float(o + TASK_OBJECT_VELOCITY + 4, fl(o + TASK_OBJECT_VELOCITY + 4) + fl(o + TASK_OBJECT_ACCELERATION + 4));
      psp_store_float(o + TASK_OBJECT_ACCELERATION + 4, fl(o + TASK_OBJECT_ACCELERATION + 4) + PULL_GROWTH);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, arc_projectile_effects);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_SECOND_POSITION);
    KIT_CALL_NOADDR(5, game_sub::collision_probe_a);
    if (fl(reg(R_S0) + TASK_OBJECT_POSITION + 4) < freg(0) &&
        psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) &&
        psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 0) {
      const bool small = fl(reg(R_S0) + THROWN_OBJECT_SIZE) == 1.0f;
      reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = small ? 0 : 1;
      freg(12) = small ? 1.0f : 2.0f;
      KIT_CALL_NOADDR(6, spawn_managed_effect_at_point);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      reg(R_A3) = fl(reg(R_S0) + THROWN_OBJECT_SIZE) == 1.0f ? SMALL_LANDING_CODE : BIG_LANDING_CODE;
      KIT_CALL_NOADDR(7, spawn_task_object_12);
      TASK_OBJECT_STATE_IF_SET(8, ARC_PROJECTILE_ARC_LANDED);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9f0c8 arc_projectile_end: record state 0 and the end state.
MOTION_RECORD_END(arc_projectile_end, ARC_END)

}  // namespace game::game_task
