// The darting wanderer (area record kind 35): its initialiser, draw, queueing, the spawn, and the
// update's box test, speed phases, turn blocks (reached through the game's jump table), climb
// spells and move, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/darting_wanderer.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 TOP_SPEED = 10.0f;
constexpr f32 SINK_FLOOR = 250.0f;
constexpr f32 SCALE = 2.0f;

u32 wanderer_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 roll_mod(u32 roll, u32 n) {
  kit::div(roll, n);
  return guest_regs.hi;
}
// Counts a signed halfword timer down; true when it is out (0 or below).
bool timer_out(u32 self, u32 offset) {
  psp_store_u16(self + offset, kit::sub(psp_load_u16(self + offset), 1) & 0xFFFF);
  return kit::slt(0, kit::sext16(psp_load_u16(self + offset))) == 0;
}
// Counts the turn timer down as a halfword; true when it reaches 0.
bool turn_out(u32 self) {
  psp_store_u16(self + AREA_DARTING_WANDERER_TURN_TIMER, kit::sub(psp_load_u16(self + AREA_DARTING_WANDERER_TURN_TIMER), 1) & 0xFFFF);
  return psp_load_u16(self + AREA_DARTING_WANDERER_TURN_TIMER) == 0;
}
void turn_by(u32 self, u32 step) {
  psp_store_u16(self + AREA_DARTING_WANDERER_HEADING, kit::add(psp_load_u16(self + AREA_DARTING_WANDERER_HEADING), step) & 0xFFFF);
}
f32 heading_radians(u32 self) { return turn::radians(static_cast<f32>(psp_load_u16(self + AREA_DARTING_WANDERER_HEADING))); }

bool outside_box(u32 self) {
  const u32 params = wanderer_params(self);
  for (u32 i = 0; i < 12; i += 4) {
    const f32 at = fl(self, AREA_DARTING_WANDERER_POSITION + i);
    if (!(psp_load_float(params + AREA_DARTING_WANDERER_PLACEMENT_BOX_MIN + i) <= at) || !(at <= psp_load_float(params + AREA_DARTING_WANDERER_PLACEMENT_BOX_MAX + i))) {
      return true;
    }
  }
  return false;
}

void move(u32 self) {
  const f32 a = heading_radians(self);
  const f32 c = mm::cos(a), s = mm::sin(a);
  const f32 vx = fl(self, AREA_DARTING_WANDERER_VELOCITY), vy = fl(self, AREA_DARTING_WANDERER_VELOCITY + 4),
            vz = fl(self, AREA_DARTING_WANDERER_VELOCITY + 8);
  set(self, AREA_DARTING_WANDERER_POSITION, fl(self, AREA_DARTING_WANDERER_POSITION) + (c * vx + s * vz));
  set(self, AREA_DARTING_WANDERER_POSITION + 4, fl(self, AREA_DARTING_WANDERER_POSITION + 4) + vy);
  set(self, AREA_DARTING_WANDERER_POSITION + 8, fl(self, AREA_DARTING_WANDERER_POSITION + 8) + (c * vz - s * vx));
}

}  // namespace

// A turning block: its spell counts down (a new one of 5 to 14 frames in straight flight when
// it ends), the heading turns by STEP every frame (N numbers the call).
#define DARTING_WANDERER_TURN(N, STEP)                                                       \
  do {                                                                                       \
    if (turn_out(kit::reg(R_S0))) {                                                          \
      KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
      psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_TURN_TIMER, kit::add(roll_mod(kit::reg(R_V0), 10), 5)); \
      psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_TURN_MODE, 1);                     \
    }                                                                                        \
    turn_by(kit::reg(R_S0), (STEP));                                                         \
  } while (0)

// 0x09ccc188 area_darting_wanderer_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_darting_wanderer_init);
KIT_BODY(area_darting_wanderer_init) {
  KIT_BEGIN(area_darting_wanderer_init);
  AREA_LEAF_INIT_OPEN(DARTING_WANDERER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccc218 area_darting_wanderer_draw: a0 record; alpha above 0 passes; turned to its heading
// at twice its size at its position; then the standard alpha test. 80-byte frame: the matrix at
// +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_DARTING_WANDERER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_darting_wanderer_draw);
KIT_BODY(area_darting_wanderer_draw) {
  KIT_BEGIN(area_darting_wanderer_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_DARTING_WANDERER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  {
    const mm::mat4 r = mm::rot_y(heading_radians(kit::reg(R_S0)));
    mm::mat4 m = mm::identity();
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) m.at(i, j) = r.at(i, j) * SCALE;
      m.at(3, i) = fl(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + 4 * i);
    }
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(wanderer_params(kit::reg(R_S0)) + AREA_DARTING_WANDERER_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccc3f0 area_darting_wanderer_submit: a0 record; into layer 5 at its position while the
// running state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_darting_wanderer_submit);
KIT_BODY(area_darting_wanderer_submit) {
  KIT_BEGIN(area_darting_wanderer_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(DARTING_WANDERER_RUNNING_STATE, AREA_DARTING_WANDERER_LAYER,
                                     kit::reg(R_S0) + AREA_DARTING_WANDERER_POSITION, 0);
  KIT_END();
}

// 0x09ccc478 area_darting_wanderer_spawn: a0 record; at a random point of the spawn extent from
// the box's minimum, a random heading, cruising slowly; then the running state. The lane waits in
// s1 across its roll (16-byte frame: s0 (record) +0, s1 +4, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_DARTING_WANDERER_SPAWN{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_darting_wanderer_spawn);
KIT_BODY(area_darting_wanderer_spawn) {
  KIT_BEGIN(area_darting_wanderer_spawn);
  KIT_FRAME_OPEN(FRAME_OF_AREA_DARTING_WANDERER_SPAWN);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 offset : {AREA_DARTING_WANDERER_SPEED_PHASE, AREA_DARTING_WANDERER_TURN_MODE, AREA_DARTING_WANDERER_CLIMB_MODE}) {
    psp_store_u8(kit::reg(R_S0) + offset, 0);
  }
  psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_TURN_TIMER, 0);
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    const u32 params = wanderer_params(kit::reg(R_S0)), lane = kit::reg(R_S1);
    const u32 extent = kit::trunc_w(psp_load_float(params + AREA_DARTING_WANDERER_PLACEMENT_EXTENT + lane));
    set(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + lane,
        psp_load_float(params + AREA_DARTING_WANDERER_PLACEMENT_BOX_MIN + lane) + static_cast<f32>(kit::as_signed(roll_mod(kit::reg(R_V0), extent))));
  }
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_HEADING, kit::reg(R_V0) & 0xFFFF);
  set(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY, 0.0f);
  set(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 4, 0.0f);
  set(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 8, 0.5f);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_TIMER, kit::reg(R_V0) & 31);
  psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_CLIMB_TIMER, 0);
  AREA_LEAF_STATE_SET(4, kit::reg(R_S0), DARTING_WANDERER_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccc690 area_darting_wanderer_update: a0 record. Outside its box it installs the outside
// state (and goes on); the speed phase, the turn block of its mode (through the game's table:
// 0x09ccc9ac choose, 0x09ccca00 straight, 0x09ccca20 / 0x09ccca78 turn 384 down / up,
// 0x09cccad0 / 0x09cccb28 turn 512 down / up) and the climb spell take their step (0x09cccb7c the
// turn blocks' join, 0x09cccb80 the climb); then it moves along its heading. 16-byte frame: s0
// (record) +0, s1 (a first roll) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_DARTING_WANDERER_UPDATE{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_darting_wanderer_update, inner(0x09ccc9ac), inner(0x09ccca00), inner(0x09ccca20), inner(0x09ccca78),
            inner(0x09cccad0), inner(0x09cccb28), inner(0x09cccb7c), inner(0x09cccb80));
KIT_BODY(area_darting_wanderer_update) {
  KIT_BEGIN(area_darting_wanderer_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_DARTING_WANDERER_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (outside_box(kit::reg(R_S0))) AREA_LEAF_STATE_SET(1, kit::reg(R_S0), DARTING_WANDERER_OUTSIDE_STATE);
  if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_PHASE) == 0) {
    if (timer_out(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_TIMER)) {
      psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_PHASE, 1);
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_TIMER, kit::add(roll_mod(kit::reg(R_V0), 6), 2));
    }
  } else if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_PHASE) == 1) {
    if (fl(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 8) < TOP_SPEED) {
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      set(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 8,
          fl(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 8) + ((kit::reg(R_V0) & 1) == 0 ? 0.5f : std::bit_cast<f32>(0x3E99999Au)));
    }
    if (timer_out(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_TIMER)) {
      psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_PHASE, 2);
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_TIMER, kit::add(kit::reg(R_V0) & 7, 3));
    }
  } else if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_PHASE) == 2) {
    if (timer_out(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_TIMER)) {
      psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_PHASE, 3);
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_TIMER, (kit::reg(R_V0) & 4) | 2);
    }
  } else if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_PHASE) == 3) {
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 8,
        fl(kit::reg(R_S0), AREA_DARTING_WANDERER_VELOCITY + 8) * ((kit::reg(R_V0) & 1) == 0 ? 0.5f : std::bit_cast<f32>(0x3ECCCCCDu)));
    if (timer_out(kit::reg(R_S0), AREA_DARTING_WANDERER_SPEED_TIMER)) {
      psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_PHASE, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_SPEED_TIMER, kit::add(roll_mod(kit::reg(R_V0), 20), 7));
    }
  }
  if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_TURN_MODE) >= AREA_DARTING_WANDERER_TURN_MODES) goto turned;
  KIT_JUMP(psp_load_u32(DARTING_WANDERER_TURN_TABLE + 4 * byte(kit::reg(R_S0), AREA_DARTING_WANDERER_TURN_MODE)));

  KIT_LABEL(0x09ccc9ac);  // choose a spell of 5 to 24 frames and a mode of 1 to 3
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_TURN_TIMER, kit::add(roll_mod(kit::reg(R_V0), 20), 5));
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_TURN_MODE, kit::add(roll_mod(kit::reg(R_V0), 3), 1));
  goto turned;
  KIT_LABEL(0x09ccca00);  // straight
  if (turn_out(kit::reg(R_S0))) psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_TURN_MODE, 0);
  goto turned;
  KIT_LABEL(0x09ccca20);
  DARTING_WANDERER_TURN(10, kit::neg(384));
  goto turned;
  KIT_LABEL(0x09ccca78);
  DARTING_WANDERER_TURN(11, 384);
  goto turned;
  KIT_LABEL(0x09cccad0);
  DARTING_WANDERER_TURN(12, kit::neg(512));
  goto turned;
  KIT_LABEL(0x09cccb28);
  DARTING_WANDERER_TURN(13, 512);

turned:
  KIT_LABEL(0x09cccb7c);
  kit::reg(R_V1) = byte(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_MODE);
  KIT_LABEL(0x09cccb80);
  if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_MODE) == 0) {
    KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_CLIMB_TIMER, kit::add(kit::reg(R_V0) & 15, 5));
    KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_CLIMB_MODE, kit::add(roll_mod(kit::reg(R_V0), 3), 1));
  } else if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_MODE) == 1) {
    if (timer_out(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_TIMER)) psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_CLIMB_MODE, 0);
  } else if (byte(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_MODE) <= 3) {
    kit::reg(R_S1) = byte(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_MODE);
    if (timer_out(kit::reg(R_S0), AREA_DARTING_WANDERER_CLIMB_TIMER)) {
      KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_DARTING_WANDERER_CLIMB_TIMER, kit::add(kit::reg(R_V0) & 15, 5));
      psp_store_u8(kit::reg(R_S0) + AREA_DARTING_WANDERER_CLIMB_MODE, 1);
    }
    if (kit::reg(R_S1) == 2) {
      set(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + 4, fl(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + 4) + 1.0f);
    } else if (fl(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + 4) > SINK_FLOOR) {
      set(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + 4, fl(kit::reg(R_S0), AREA_DARTING_WANDERER_POSITION + 4) - 1.0f);
    }
  }
  move(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cccda0 area_darting_wanderer_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_darting_wanderer_destruct) {
  KIT_ENTER(area_darting_wanderer_destruct);
  area_leaf_destruct(DARTING_WANDERER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
