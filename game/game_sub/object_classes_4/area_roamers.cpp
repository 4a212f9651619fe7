// Two area records that roam their area with one part of its model: the roaming flyer (kind 48)
// flies legs between random points of a list, bending its course now and then through the
// game's steering table; the box wanderer (kind 49) drifts inside a box in random turn and rise
// spells. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_roaming_flyer.h"
#include "game_records/game_sub/area_roaming_flyer_placement.h"
#include "game_records/game_sub/area_box_wanderer.h"
#include "game_records/game_sub/area_box_wanderer_placement.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 params() { return psp_load_u32(self() + AREA_SUB_RECORD_PLACEMENT); }
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
f32 radians(u32 units) { return static_cast<f32>(units) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }
// The remainder of the guest's signed division (the hardware's for a zero divisor).
u32 remainder(u32 dividend, u32 divisor) {
  kit::div(dividend, divisor);
  return guest_regs.hi;
}
void half_add(u32 a, u32 by) { psp_store_u16(a, kit::add(psp_load_u16(a), by)); }

// The roaming flyer's turn step and scale.
constexpr u32 ROAMING_TURN_STEP = 32;
constexpr f32 ROAMING_SCALE = 1.5f;

// The box wanderer's turn step and lowest height.
constexpr u32 BOX_TURN_STEP = 288;
constexpr f32 BOX_SINK_FLOOR = 50.0f;

// The flyer's rotation: about x by the tilt, then y by the heading, then z by the roll.
mm::mat4 roaming_rotation(u32 record) {
  const f32 ax = radians(psp_load_u16(record + AREA_ROAMING_FLYER_TILT));
  const f32 ay = radians(psp_load_u16(record + AREA_ROAMING_FLYER_HEADING));
  const f32 az = radians(psp_load_u16(record + AREA_ROAMING_FLYER_ROLL));
  const f32 sx = mm::sin(ax), cx = mm::cos(ax), sy = mm::sin(ay), cy = mm::cos(ay), sz = mm::sin(az),
            cz = mm::cos(az);
  mm::mat4 m = mm::identity();
  const f32 rows[3][3] = {{cy * cz, cy * sz, -sy},
                          {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy},
                          {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy}};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) m.at(i, j) = rows[i][j];
  }
  return m;
}

// The position moves by the own-frame velocity turned through rows 0-2 of M.
void move_through(u32 record, u32 velocity, u32 position, const mm::mat4& m) {
  const f32 v[3] = {ld(record + velocity), ld(record + velocity + 4), ld(record + velocity + 8)};
  for (u32 j = 0; j < 3; ++j) {
    const f32 d = v[0] * m.at(0, j) + v[1] * m.at(1, j) + v[2] * m.at(2, j);
    st(record + position + 4 * j, ld(record + position + 4 * j) + d);
  }
}

bool outside_the_box(u32 record) {
  const u32 box = psp_load_u32(record + AREA_SUB_RECORD_PLACEMENT);
  for (u32 i = 0; i < 12; i += 4) {
    const f32 p = ld(record + AREA_BOX_WANDERER_POSITION + i), low = ld(box + AREA_BOX_WANDERER_PLACEMENT_CORNER + i);
    if (low > p || p > low + ld(box + AREA_BOX_WANDERER_PLACEMENT_EXTENT + i)) return true;
  }
  return false;
}

// Counts a halfword down (wrapping); true when it reaches 0.
bool count_out(u32 a) {
  psp_store_u16(a, kit::sub(psp_load_u16(a), 1));
  return psp_load_u16(a) == 0;
}

}  // namespace

// Draws the part of the record in s0 with the world matrix at sp + MATRIX (its creation record's
// byte PART the mesh group), between the alpha tests OPEN and 0xDBFF8007.
#define ROAMER_DRAW(PART, MATRIX)                                            \
  do {                                                                       \
    reg(R_A0) = (MATRIX);                                                    \
    reg(R_A1) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE; \
    KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);                     \
    reg(R_A0) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL);                \
    reg(R_A1) = 0;                                                           \
    reg(R_A2) = psp_load_u32(self() + AREA_SUB_RECORD_SET_RECORD);           \
    reg(R_A3) = psp_load_u8(params() + (PART));                              \
    KIT_CALL_NOADDR(2, eboot::model_draw);                                   \
    ge_emit(0xDBFF8007);                                                     \
  } while (0)

// 0x09ccdc68 area_roaming_flyer_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_roaming_flyer_init);
KIT_BODY(area_roaming_flyer_init) {
  KIT_BEGIN(area_roaming_flyer_init);
  AREA_LEAF_INIT_OPEN(ROAMING_FLYER_FIRST);
  psp_store_u32(self() + AREA_SUB_RECORD_PLACEMENT, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccdcf8 area_roaming_flyer_draw: a0 record; turned by its angles at 1.5 times its size, at
// its position; any alpha passes while it draws. 80-byte frame: the matrix +0, s0 (record) +64,
// ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_ROAMING_FLYER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_roaming_flyer_draw);
KIT_BODY(area_roaming_flyer_draw) {
  KIT_BEGIN(area_roaming_flyer_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ROAMING_FLYER_DRAW);
  reg(R_S0) = reg(R_A0);
  ge_emit(0xDBFF0007);
  {
    mm::mat4 m = mm::mul(roaming_rotation(self()), mm::scale(ROAMING_SCALE, ROAMING_SCALE, ROAMING_SCALE));
    for (u32 j = 0; j < 3; ++j) m.at(3, j) = ld(self() + AREA_ROAMING_FLYER_POSITION + 4 * j);
    m.at(3, 3) = 1.0f;
    mm::store(reg(R_SP), m);
  }
  ROAMER_DRAW(AREA_ROAMING_FLYER_PLACEMENT_PART, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccdfd8 area_roaming_flyer_submit: a0 record; into layer 5 at its position while the running
// state is installed.
KIT_ENTRIES(area_roaming_flyer_submit);
KIT_BODY(area_roaming_flyer_submit) {
  KIT_BEGIN(area_roaming_flyer_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(ROAMING_FLYER_RUNNING, 5, reg(R_S0) + AREA_ROAMING_FLYER_POSITION, 0);
  KIT_END();
}

// 0x09cce060 area_roaming_flyer_start: a0 record; a new leg from a random point of the list
// toward another one, tilted a little, at a random speed. 32-byte frame: s0 (record) +0, s1
// (the start point) +4, ra +12, the direction's x +16 and z +20.
constexpr kit::frame_layout FRAME_OF_AREA_ROAMING_FLYER_START{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_roaming_flyer_start);
KIT_BODY(area_roaming_flyer_start) {
  KIT_BEGIN(area_roaming_flyer_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ROAMING_FLYER_START);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S1) = remainder(reg(R_V0), kit::sext16(psp_load_u16(params() + AREA_ROAMING_FLYER_PLACEMENT_POINT_COUNT))) & 0xFF;
  psp_store_u8(self() + AREA_ROAMING_FLYER_START_POINT, reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const u32 m = remainder(reg(R_V0), kit::sub(kit::sext16(psp_load_u16(params() + AREA_ROAMING_FLYER_PLACEMENT_POINT_COUNT)), 1));
    const u32 target = (kit::slt(m, reg(R_S1)) ? m : kit::add(m, 1)) & 0xFF;
    psp_store_u8(self() + AREA_ROAMING_FLYER_STEER, 0);
    psp_store_u8(self() + AREA_ROAMING_FLYER_TURNS, 0);
    psp_store_u16(self() + AREA_ROAMING_FLYER_UPDATES, 0);
    const u32 points = psp_load_u32(params() + AREA_ROAMING_FLYER_PLACEMENT_POINTS);
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(self() + AREA_ROAMING_FLYER_POSITION + k, psp_load_u32(points + 16 * reg(R_S1) + k));
    }
    // The leg's direction waits in the frame's words +16 and +20 across the next draw.
    st(reg(R_SP) + 16, ld(points + 16 * target) - ld(self() + AREA_ROAMING_FLYER_POSITION));
    st(reg(R_SP) + 20, ld(points + 16 * target + 8) - ld(self() + AREA_ROAMING_FLYER_POSITION + 8));
  }
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(self() + AREA_ROAMING_FLYER_TILT, kit::sub(reg(R_V0) & 0xFF, 239));
  {
    constexpr eboot::vfpu_scalar::Scratch V{0x01, 0x03};
    const f32 a = eboot::vfpu_scalar::atan2_radians(V, ld(reg(R_SP) + 16), ld(reg(R_SP) + 20));
    psp_store_u16(self() + AREA_ROAMING_FLYER_HEADING, kit::trunc_w(a * 65536.0f / TWO_PI + 0.5f));
  }
  psp_store_u16(self() + AREA_ROAMING_FLYER_ROLL, 0);
  st(self() + AREA_ROAMING_FLYER_VELOCITY, 0.0f);
  st(self() + AREA_ROAMING_FLYER_VELOCITY + 4, 0.0f);
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  st(self() + AREA_ROAMING_FLYER_VELOCITY + 8,
     static_cast<f32>(reg(R_V0) & 0x3FF) * std::bit_cast<f32>(0x3B03126Fu) + 6.0f);
  psp_store_u16(self() + AREA_ROAMING_FLYER_MODE, 0);
  psp_store_u16(self() + AREA_ROAMING_FLYER_COUNTDOWN, 0);
  reg(R_A0) = self();
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(self() + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(6, self(), ROAMING_FLYER_LEG);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cce3b8 area_roaming_flyer_update: a0 record; one update of the leg. The steering state
// picks its step through the game's table (0x09cce468 choose, 0x09cce4b8 / 0x09cce4e4 turn by
// -32 / +32, 0x09cce50c straight); they join at the common step 0x09cce510 and the move. 16-byte
// frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_ROAMING_FLYER_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_roaming_flyer_update, inner(0x09cce468), inner(0x09cce4b8), inner(0x09cce4e4),
            inner(0x09cce50c), inner(0x09cce510), inner(0x09cce808), inner(0x09cce80c));
KIT_BODY(area_roaming_flyer_update) {
  KIT_BEGIN(area_roaming_flyer_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ROAMING_FLYER_UPDATE);
  reg(R_S0) = reg(R_A0);
  half_add(self() + AREA_ROAMING_FLYER_UPDATES, 1);
  if (!(psp_load_u16(self() + AREA_ROAMING_FLYER_UPDATES) < psp_load_u16(params() + AREA_ROAMING_FLYER_PLACEMENT_LEG_LENGTH))) {
    AREA_LEAF_STATE_SET(1, self(), ROAMING_FLYER_LEG_END);
    goto roaming_done;
  }
  if (psp_load_u8(self() + AREA_ROAMING_FLYER_STEER) >= AREA_ROAMING_FLYER_STEERING_STATES) goto roaming_straight;
  KIT_JUMP(psp_load_u32(ROAMING_FLYER_STEERING + 4 * psp_load_u8(self() + AREA_ROAMING_FLYER_STEER)));

  KIT_LABEL(0x09cce468);  // choose: states 6 and 7 turn for 10 to 25 updates
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(self() + AREA_ROAMING_FLYER_STEER, reg(R_V0) & 7);
  if ((reg(R_V0) & 7) >= 6) {
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(self() + AREA_ROAMING_FLYER_TURNS, kit::add(reg(R_V0) & 15, 10));
  }
  goto roaming_common;

  KIT_LABEL(0x09cce4b8);
  psp_store_u8(self() + AREA_ROAMING_FLYER_TURNS, kit::sub(psp_load_u8(self() + AREA_ROAMING_FLYER_TURNS), 1));
  half_add(self() + AREA_ROAMING_FLYER_HEADING, kit::neg(ROAMING_TURN_STEP));
  if (psp_load_u8(self() + AREA_ROAMING_FLYER_TURNS) == 0) psp_store_u8(self() + AREA_ROAMING_FLYER_STEER, 0);
  goto roaming_common;

  KIT_LABEL(0x09cce4e4);
  psp_store_u8(self() + AREA_ROAMING_FLYER_TURNS, kit::sub(psp_load_u8(self() + AREA_ROAMING_FLYER_TURNS), 1));
  half_add(self() + AREA_ROAMING_FLYER_HEADING, ROAMING_TURN_STEP);
  if (psp_load_u8(self() + AREA_ROAMING_FLYER_TURNS) == 0) psp_store_u8(self() + AREA_ROAMING_FLYER_STEER, 0);
  goto roaming_common;

roaming_straight:
roaming_common:
  KIT_LABEL(0x09cce50c, 0x09cce510);  // straight: nothing but the common step
  // Mode 0 only counts down: the halfword is read zero-extended, so the guest's test for a
  // count below zero (and with it the other modes) never comes into play.
  if (psp_load_u16(self() + AREA_ROAMING_FLYER_MODE) == 0) half_add(self() + AREA_ROAMING_FLYER_COUNTDOWN, kit::neg(1));
  move_through(self(), AREA_ROAMING_FLYER_VELOCITY, AREA_ROAMING_FLYER_POSITION, roaming_rotation(self()));

roaming_done:
  KIT_LABEL(0x09cce808);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cce80c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09cce818 area_roaming_flyer_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_roaming_flyer_destruct) {
  KIT_ENTER(area_roaming_flyer_destruct);
  area_leaf_destruct(ROAMING_FLYER_VTABLE);
  KIT_RETURN();
}

// 0x09cce858 area_box_wanderer_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_box_wanderer_init);
KIT_BODY(area_box_wanderer_init) {
  KIT_BEGIN(area_box_wanderer_init);
  AREA_LEAF_INIT_OPEN(BOX_WANDERER_FIRST);
  psp_store_u32(self() + AREA_SUB_RECORD_PLACEMENT, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cce8e8 area_box_wanderer_draw: a0 record; its own matrix with the position as row 3. 16-byte
// frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_BOX_WANDERER_DRAW{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_box_wanderer_draw);
KIT_BODY(area_box_wanderer_draw) {
  KIT_BEGIN(area_box_wanderer_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_BOX_WANDERER_DRAW);
  reg(R_S0) = reg(R_A0);
  ge_emit(0xDBFF0006);
  for (u32 j = 0; j < 12; j += 4) {
    psp_store_u32(self() + AREA_BOX_WANDERER_MATRIX + 48 + j, psp_load_u32(self() + AREA_BOX_WANDERER_POSITION + j));
  }
  ROAMER_DRAW(AREA_BOX_WANDERER_PLACEMENT_PART, self() + AREA_BOX_WANDERER_MATRIX);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cce998 area_box_wanderer_submit: a0 record; into layer 5 at its position while the running
// state is installed.
KIT_ENTRIES(area_box_wanderer_submit);
KIT_BODY(area_box_wanderer_submit) {
  KIT_BEGIN(area_box_wanderer_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(BOX_WANDERER_RUNNING, 5, reg(R_S0) + AREA_BOX_WANDERER_POSITION, 0);
  KIT_END();
}

// 0x09ccea20 area_box_wanderer_start: a0 record; at a random whole-unit point of its box, spells
// reset, the heading kept. 16-byte frame: s0 (record) +0, s1 (the axis' byte offset) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_BOX_WANDERER_START{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_box_wanderer_start);
KIT_BODY(area_box_wanderer_start) {
  KIT_BEGIN(area_box_wanderer_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_BOX_WANDERER_START);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(self() + AREA_BOX_WANDERER_TURN_MODE, 0);
  psp_store_u8(self() + AREA_BOX_WANDERER_RISE_MODE, 0);
  psp_store_u16(self() + AREA_BOX_WANDERER_RISE_COUNT, 0);
  psp_store_u16(self() + AREA_BOX_WANDERER_TURN_COUNT, 0);
  for (u32 k = 0; k < 16; k += 4) {
    st(self() + AREA_BOX_WANDERER_VELOCITY + k, k == 8 ? 5.0f : 0.0f);
    st(self() + AREA_BOX_WANDERER_POSITION + k, 0.0f);
  }
  for (reg(R_S1) = 0; reg(R_S1) < 12; reg(R_S1) = kit::add(reg(R_S1), 4)) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    {
      const u32 n = kit::trunc_w(ld(params() + AREA_BOX_WANDERER_PLACEMENT_EXTENT + reg(R_S1))) & 0xFFFF;
      const u32 r = n == 0 ? reg(R_V0) : reg(R_V0) % n;
      st(self() + AREA_BOX_WANDERER_POSITION + reg(R_S1),
         ld(params() + AREA_BOX_WANDERER_PLACEMENT_CORNER + reg(R_S1)) + static_cast<f32>(kit::as_signed(r)));
    }
  }
  reg(R_A0) = self();
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(self() + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(3, self(), BOX_WANDERER_RUN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccec50 area_box_wanderer_update: a0 record. Outside its box it installs the outside state
// and stops; otherwise a step of the turn and rise spells, its matrix from the heading and a move
// of 5 along it. 16-byte frame: s0 (record) +0, s1 (the rise mode) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_BOX_WANDERER_UPDATE{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_box_wanderer_update);
KIT_BODY(area_box_wanderer_update) {
  KIT_BEGIN(area_box_wanderer_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_BOX_WANDERER_UPDATE);
  reg(R_S0) = reg(R_A0);
  if (outside_the_box(self())) {
    AREA_LEAF_STATE_SET(1, self(), BOX_WANDERER_OUTSIDE);
    goto box_done;
  }
  if (psp_load_u8(self() + AREA_BOX_WANDERER_TURN_MODE) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(self() + AREA_BOX_WANDERER_TURN_COUNT, (reg(R_V0) & 0xFFFF) % 40 + 10);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(self() + AREA_BOX_WANDERER_TURN_MODE, (reg(R_V0) & 0xFFFF) % 3 + 1);
  } else if (psp_load_u8(self() + AREA_BOX_WANDERER_TURN_MODE) == 1) {
    if (count_out(self() + AREA_BOX_WANDERER_TURN_COUNT)) psp_store_u8(self() + AREA_BOX_WANDERER_TURN_MODE, 0);
  } else if (psp_load_u8(self() + AREA_BOX_WANDERER_TURN_MODE) <= 3) {
    const u32 step = psp_load_u8(self() + AREA_BOX_WANDERER_TURN_MODE) == 2 ? kit::neg(BOX_TURN_STEP) : BOX_TURN_STEP;
    if (count_out(self() + AREA_BOX_WANDERER_TURN_COUNT)) psp_store_u8(self() + AREA_BOX_WANDERER_TURN_MODE, 1);
    half_add(self() + AREA_BOX_WANDERER_HEADING, step);
  }
  reg(R_S1) = psp_load_u8(self() + AREA_BOX_WANDERER_RISE_MODE);
  if (reg(R_S1) == 0) {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(self() + AREA_BOX_WANDERER_RISE_COUNT, kit::add(reg(R_V0) & 15, 5));
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(self() + AREA_BOX_WANDERER_RISE_MODE, kit::add(reg(R_V0) & 1, 1));
  } else if (reg(R_S1) == 1) {
    if (count_out(self() + AREA_BOX_WANDERER_RISE_COUNT)) psp_store_u8(self() + AREA_BOX_WANDERER_RISE_MODE, 0);
  } else if (reg(R_S1) <= 3) {
    // Mode 3 (which nothing sets) sinks down to 50 instead of rising.
    if (count_out(self() + AREA_BOX_WANDERER_RISE_COUNT)) {
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(self() + AREA_BOX_WANDERER_RISE_COUNT, kit::add(reg(R_V0) & 15, 5));
      psp_store_u8(self() + AREA_BOX_WANDERER_RISE_MODE, 1);
    }
    if (reg(R_S1) == 2) {
      st(self() + AREA_BOX_WANDERER_POSITION + 4, ld(self() + AREA_BOX_WANDERER_POSITION + 4) + 1.0f);
    } else if (ld(self() + AREA_BOX_WANDERER_POSITION + 4) > BOX_SINK_FLOOR) {
      st(self() + AREA_BOX_WANDERER_POSITION + 4, ld(self() + AREA_BOX_WANDERER_POSITION + 4) - 1.0f);
    }
  }
  {
    const f32 a = radians(psp_load_u16(self() + AREA_BOX_WANDERER_HEADING));
    mm::mat4 m = mm::identity();
    const f32 c = mm::cos(a), s = mm::sin(a);
    m.at(0, 0) = c;
    m.at(0, 2) = -s;
    m.at(2, 0) = s;
    m.at(2, 2) = c;
    mm::store(self() + AREA_BOX_WANDERER_MATRIX, m);
    move_through(self(), AREA_BOX_WANDERER_VELOCITY, AREA_BOX_WANDERER_POSITION, m);
  }
box_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccf0c0 area_box_wanderer_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_box_wanderer_destruct) {
  KIT_ENTER(area_box_wanderer_destruct);
  area_leaf_destruct(BOX_WANDERER_VTABLE);
  KIT_RETURN();
}

#undef ROAMER_DRAW

}  // namespace game::game_sub
