// The wandering area prop (kind 34): it roams a circle about its placement's home point,
// standing, walking, dashing or turning on the spot by the chances of the choice table, flips
// between two model parts while it moves and, when its creator asked for it, gives a positioned
// sound now and then. One prop per area may be the variant drawn with other parts. Its initialiser,
// start and run handlers, the behaviour choice and set-ups, the step handlers, its queueing,
// draw and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/area_prop_wanderer.h"
#include "game_records/lobby_task/wanderer_placement.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 5;
constexpr u32 FIRST_PART = 31;
constexpr u32 VARIANT_FIRST_PART = 33;

u32 half(u32 self, u32 offset) { return psp_load_u16(self + offset); }
u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
u32 placement(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
f32 heading_radians(u32 self) {
  return game_sub::turn::radians(static_cast<f32>(half(self, AREA_PROP_WANDERER_HEADING)));
}
// A 16-bit count down; true when it reaches 0.
bool count_down(u32 self, u32 offset) {
  psp_store_u16(self + offset, kit::sub(half(self, offset), 1) & 0xFFFF);
  return half(self, offset) == 0;
}
void turn_by(u32 self, u32 change) {
  psp_store_u16(self + AREA_PROP_WANDERER_HEADING, kit::add(half(self, AREA_PROP_WANDERER_HEADING), change) & 0xFFFF);
}
// 90 to 240 frames to the next sound.
u32 sound_wait(u32 roll) { return kit::add(90, kit::mul(30, area_prop::roll_mod(roll, 6))); }

}  // namespace

// A behaviour's set-up: a0 record, kept in s0 (16-byte frame: s0 +0, ra +12); BODY stores the
// behaviour and draws its numbers, then the step record is installed.
constexpr kit::frame_layout WANDERER_BEGIN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
#define WANDERER_BEGIN(F, BODY, STEP)                                                         \
  KIT_ENTRIES(F);                                                                             \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(WANDERER_BEGIN_FRAME);                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                          \
    BODY                                                                                      \
    AREA_PROP_COPY_HANDLER(9, kit::reg(R_S0) + AREA_PROP_WANDERER_STEP_HANDLER, (STEP));      \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

// The behaviour's frames: BASE + (r mod SPAN).
#define WANDERER_FRAMES(N, BEHAVIOUR, BASE, SPAN)                                             \
  psp_store_u32(kit::reg(R_S0) + AREA_PROP_WANDERER_BEHAVIOUR, (BEHAVIOUR));                  \
  MANAGED_RANDOM(N);                                                                          \
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_WANDERER_BEHAVIOUR_TIMER,                          \
                kit::add((BASE), area_prop::roll_mod(kit::reg(R_V0), (SPAN))));
// The heading lowered by LOWER less (r mod SPAN).
#define WANDERER_TURN(N, SPAN, LOWER)                                                          \
  MANAGED_RANDOM(N);                                                                          \
  turn_by(kit::reg(R_S0), kit::sub(area_prop::roll_mod(kit::reg(R_V0), (SPAN)), (LOWER)));
// The heading change per frame: r & MASK.
#define WANDERER_STEP(N, MASK)                                                                 \
  MANAGED_RANDOM(N);                                                                          \
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_WANDERER_HEADING_STEP, kit::reg(R_V0) & (MASK));

// 0x09af8348 area_rec_init_b: a0 record, a1 the flag word, a2 the placement record.
KIT_ENTRIES(area_rec_init_b);
KIT_BODY(area_rec_init_b) {
  KIT_BEGIN(area_rec_init_b);
  AREA_LEAF_INIT_OPEN(WANDERER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_INIT_FLAGS, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S2));
  AREA_LEAF_INIT_CLOSE();
  KIT_END();
}

// 0x09af83e8 wanderer_prop_draw: a0 record; turned to its heading at its scale at its position,
// model part 31 or 32 (33 or 34 for the variant). 80-byte frame: the matrix at +0, s0 (record)
// +64, ra +68.
constexpr kit::frame_layout WANDERER_PROP_DRAW_FRAME{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(wanderer_prop_draw);
KIT_BODY(wanderer_prop_draw) {
  KIT_BEGIN(wanderer_prop_draw);
  KIT_FRAME_OPEN(WANDERER_PROP_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    const mm::mat4 r = mm::rot_y(heading_radians(self));
    const f32 s = fl(self, AREA_PROP_WANDERER_SCALE);
    mm::mat4 m = mm::identity();
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) m.at(i, j) = s * r.at(i, j);
      m.at(3, i) = fl(self, AREA_PROP_WANDERER_POSITION + 4 * i);
    }
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = kit::add(byte(kit::reg(R_S0), AREA_PROP_WANDERER_PHASE),
                            byte(kit::reg(R_S0), AREA_PROP_WANDERER_VARIANT) == 1 ? VARIANT_FIRST_PART : FIRST_PART) &
                   0xFF;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8588 wanderer_prop_queue: a0 record; into pass 5 at its position while the draw-state
// record is installed (a point behind the camera is dropped).
KIT_ENTRIES(wanderer_prop_queue);
KIT_BODY(wanderer_prop_queue) {
  KIT_BEGIN(wanderer_prop_queue);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(WANDERER_DRAW_STATE, PASS, kit::reg(R_S0) + AREA_PROP_WANDERER_POSITION, 0);
  KIT_END();
}

// 0x09af8610 wanderer_prop_spawn: a0 record; the variant chance, a random point about the home
// point, the sound timer, heading and scale, the first behaviour, then the run record. The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout WANDERER_PROP_SPAWN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(wanderer_prop_spawn);
KIT_BODY(wanderer_prop_spawn) {
  KIT_BEGIN(wanderer_prop_spawn);
  KIT_FRAME_OPEN(WANDERER_PROP_SPAWN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_PHASE, 0);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_VARIANT, 0);
  if (psp_load_u8(WANDERER_VARIANT_PRESENT) == 0) {
    MANAGED_RANDOM(1);
    if ((kit::reg(R_V0) & 15) < 2) {
      psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_VARIANT, 1);
      psp_store_u8(WANDERER_VARIANT_PRESENT, 1);
    }
  }
  MANAGED_RANDOM(2);
  {
    const u32 self = kit::reg(R_S0), place = placement(self);
    const f32 u = static_cast<f32>(area_prop::roll16(kit::reg(R_V0))) / 65535.0f;
    const f32 d = psp_load_float(place + WANDERER_PLACEMENT_RADIUS) * (std::bit_cast<f32>(0x3ECCCCCDu) * (u - 0.5f));
    psp_store_float(self + AREA_PROP_WANDERER_POSITION, psp_load_float(place + WANDERER_PLACEMENT_HOME) + d);
    psp_store_float(self + AREA_PROP_WANDERER_POSITION + 4, psp_load_float(place + WANDERER_PLACEMENT_HOME + 4) + 0.0f);
    psp_store_float(self + AREA_PROP_WANDERER_POSITION + 8, psp_load_float(place + WANDERER_PLACEMENT_HOME + 8) + d);
    psp_store_u32(self + AREA_PROP_WANDERER_POSITION + 12, psp_load_u32(place + WANDERER_PLACEMENT_HOME + 12));
  }
  MANAGED_RANDOM(3);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_WANDERER_SOUND_TIMER, sound_wait(kit::reg(R_V0)));
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_SOUND_REPEAT, 0);
  MANAGED_RANDOM(4);
  psp_store_u16(kit::reg(R_S0) + AREA_PROP_WANDERER_HEADING, kit::reg(R_V0) & 0xFFFF);
  MANAGED_RANDOM(5);
  psp_store_float(kit::reg(R_S0) + AREA_PROP_WANDERER_SCALE,
                  1.0f + static_cast<f32>(kit::as_signed(kit::sub(area_prop::roll_mod(kit::reg(R_V0), 30), 20))) * 0.01f);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, wanderer_prop_choose);
  AREA_PROP_COPY_HANDLER(7, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, WANDERER_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8838 wanderer_prop_tick: a0 record; the behaviour's count down, the sound timer while
// the prop gives sounds and the lobby's scene mode is 0, then the behaviour's step. The record
// lives in s0 (32-byte frame: the request's further words at +0..+8, s0 +16, ra +28).
constexpr kit::frame_layout WANDERER_PROP_TICK_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(wanderer_prop_tick);
KIT_BODY(wanderer_prop_tick) {
  KIT_BEGIN(wanderer_prop_tick);
  KIT_FRAME_OPEN(WANDERER_PROP_TICK_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (count_down(kit::reg(R_S0), AREA_PROP_WANDERER_BEHAVIOUR_TIMER)) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, wanderer_prop_choose);
  }
  if ((psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_INIT_FLAGS) & AREA_PROP_WANDERER_GIVES_SOUNDS) != 0) {
    kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(2, game_sub::object_get_word108);
    if (kit::reg(R_V0) == 0 && count_down(kit::reg(R_S0), AREA_PROP_WANDERER_SOUND_TIMER)) {
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, 0);
      kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      kit::reg(R_A1) = 3;
      kit::reg(R_A2) = 68;
      kit::reg(R_A3) = 0;
      kit::reg(R_T0) = 128;
      kit::reg(R_T1) = byte(kit::reg(R_S0), AREA_SUB_RECORD_KIND);
      kit::reg(R_T2) = kit::reg(R_S0) + AREA_PROP_WANDERER_POSITION;
      kit::reg(R_T3) = 2;
      KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
      MANAGED_RANDOM(4);
      if ((kit::reg(R_V0) & 7) == 0 && byte(kit::reg(R_S0), AREA_PROP_WANDERER_SOUND_REPEAT) == 0) {
        psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_SOUND_REPEAT, 1);
        psp_store_u16(kit::reg(R_S0) + AREA_PROP_WANDERER_SOUND_TIMER, 9);
      } else {
        psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_SOUND_REPEAT, 0);
        MANAGED_RANDOM(5);
        psp_store_u16(kit::reg(R_S0) + AREA_PROP_WANDERER_SOUND_TIMER, sound_wait(kit::reg(R_V0)));
      }
    }
  }
  // No step is run before a behaviour has installed its record (a choice table with unassigned
  // chances can leave it all zero).
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_PROP_WANDERER_STEP_HANDLER;
  KIT_CALL_NOADDR(6, eboot::member_pointer_is_set);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_T9) = kit::reg(R_S0) + AREA_PROP_WANDERER_STEP_HANDLER;
    KIT_CALL_NOADDR(7, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8978 wanderer_prop_choose: a0 record; p = r mod 100 picks the first behaviour whose
// cumulative chance in the current behaviour's row exceeds p; none leaves things as they are.
// The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout WANDERER_PROP_CHOOSE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(wanderer_prop_choose);
KIT_BODY(wanderer_prop_choose) {
  KIT_BEGIN(wanderer_prop_choose);
  KIT_FRAME_OPEN(WANDERER_PROP_CHOOSE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MANAGED_RANDOM(1);
  kit::reg(R_V1) = WANDERER_CHOICE_TABLE + kit::mul(4, psp_load_u32(kit::reg(R_S0) + AREA_PROP_WANDERER_BEHAVIOUR));
  kit::reg(R_V0) = area_prop::roll_mod(kit::reg(R_V0), 100);
  kit::reg(R_A0) = kit::reg(R_S0);
  if (kit::reg(R_V0) < psp_load_u8(kit::reg(R_V1))) {
    KIT_CALL_NOADDR(2, wanderer_prop_begin_stand);
  } else if (kit::reg(R_V0) < psp_load_u8(kit::reg(R_V1) + 1)) {
    KIT_CALL_NOADDR(3, wanderer_prop_begin_walk);
  } else if (kit::reg(R_V0) < psp_load_u8(kit::reg(R_V1) + 2)) {
    KIT_CALL_NOADDR(4, wanderer_prop_begin_dash);
  } else if (kit::reg(R_V0) < psp_load_u8(kit::reg(R_V1) + 3)) {
    KIT_CALL_NOADDR(5, wanderer_prop_begin_turn);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af8a78 wanderer_prop_begin_stand: a0 record; 30 to 59 frames still.
WANDERER_BEGIN(wanderer_prop_begin_stand, WANDERER_FRAMES(1, 0, 30, 30), WANDERER_STAND_STEP)

// 0x09af8b10 wanderer_prop_stand_step: a0 record; standing does nothing.
KIT_BODY(wanderer_prop_stand_step) {
  KIT_ENTER(wanderer_prop_stand_step);
  KIT_RETURN();
}

// 0x09af8b18 wanderer_prop_begin_walk: a0 record; 15 to 74 frames, the heading lowered by 4193
// to 8192 units, then raised by 0 or 128 a frame.
WANDERER_BEGIN(wanderer_prop_begin_walk,
               WANDERER_FRAMES(1, 1, 15, 60) WANDERER_TURN(2, 4000, 8192) WANDERER_STEP(3, 0x80),
               WANDERER_WALK_STEP)

// One move of SPEED along the heading, kept inside the placement's circle (a move that would
// leave it stays put and chooses again); then the heading's change and the model part's phase,
// which flips as bit PHASE_BIT of the behaviour's frames does. The record lives in s0 (16-byte
// frame: s0 +0, ra +12).
constexpr kit::frame_layout WANDERER_MOVE_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
#define WANDERER_MOVE_STEP(F, SPEED, PHASE_BIT)                                               \
  KIT_ENTRIES(F);                                                                             \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(WANDERER_MOVE_STEP_FRAME);                                                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                                          \
    kit::reg(R_V0) = wanderer_try_move(kit::reg(R_S0), (SPEED));                              \
    if (kit::reg(R_V0) == 0) {                                                                \
      kit::reg(R_A0) = kit::reg(R_S0);                                                        \
      KIT_CALL_NOADDR(1, wanderer_prop_choose);                                               \
    }                                                                                         \
    turn_by(kit::reg(R_S0), half(kit::reg(R_S0), AREA_PROP_WANDERER_HEADING_STEP));           \
    psp_store_u8(kit::reg(R_S0) + AREA_PROP_WANDERER_PHASE,                                   \
                 (half(kit::reg(R_S0), AREA_PROP_WANDERER_BEHAVIOUR_TIMER) & (PHASE_BIT)) == 0 ? 1 : 0); \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

namespace {
// The move itself: 1 when the candidate stays inside the circle (an unordered distance counts as
// inside) and was taken, 0 when the prop stays put.
u32 wanderer_try_move(u32 self, f32 speed) {
  const f32 a = heading_radians(self);
  const f32 s = mm::sin(a), c = mm::cos(a);
  const f32 x = fl(self, AREA_PROP_WANDERER_POSITION) + speed * s;
  const f32 y = fl(self, AREA_PROP_WANDERER_POSITION + 4) + 0.0f;
  const f32 z = fl(self, AREA_PROP_WANDERER_POSITION + 8) + speed * c;
  const u32 place = placement(self);
  const f32 dx = x - psp_load_float(place + WANDERER_PLACEMENT_HOME);
  const f32 dy = y - psp_load_float(place + WANDERER_PLACEMENT_HOME + 4);
  const f32 dz = z - psp_load_float(place + WANDERER_PLACEMENT_HOME + 8);
  const f32 radius = psp_load_float(place + WANDERER_PLACEMENT_RADIUS);
  if (dx * dx + dy * dy + dz * dz > radius * radius) return 0;
  psp_store_float(self + AREA_PROP_WANDERER_POSITION, x);
  psp_store_float(self + AREA_PROP_WANDERER_POSITION + 4, y);
  psp_store_float(self + AREA_PROP_WANDERER_POSITION + 8, z);
  return 1;
}
}  // namespace

// 0x09af8c00 wanderer_prop_walk_step: a0 record; 2.0 a frame, the part flipping every 4 frames.
WANDERER_MOVE_STEP(wanderer_prop_walk_step, 2.0f, 4)

// 0x09af8d90 wanderer_prop_begin_dash: a0 record; 30 to 44 frames, the heading lowered by 2097
// to 4096 units, then raised by 0 or 64 a frame.
WANDERER_BEGIN(wanderer_prop_begin_dash,
               WANDERER_FRAMES(1, 2, 30, 15) WANDERER_TURN(2, 2000, 4096) WANDERER_STEP(3, 0x40),
               WANDERER_DASH_STEP)

// 0x09af8e80 wanderer_prop_dash_step: a0 record; 4.0 a frame, the part flipping every 2 frames.
WANDERER_MOVE_STEP(wanderer_prop_dash_step, 4.0f, 2)

// 0x09af9010 wanderer_prop_begin_turn: a0 record; 20 to 39 frames turning by 0, 32, 64 or 96
// units a frame.
WANDERER_BEGIN(wanderer_prop_begin_turn, WANDERER_FRAMES(1, 3, 20, 20) WANDERER_STEP(2, 0x60), WANDERER_TURN_STEP)

// 0x09af90c8 wanderer_prop_turn_step: a0 record; the heading turns by its change (16-bit wrap).
KIT_BODY(wanderer_prop_turn_step) {
  KIT_ENTER(wanderer_prop_turn_step);
  turn_by(kit::reg(R_A0), half(kit::reg(R_A0), AREA_PROP_WANDERER_HEADING_STEP));
  KIT_RETURN();
}

// 0x09af90e0 wanderer_prop_destruct: a0 record or 0 (a1 ignored); frees the area's variant slot;
// v0 = a0.
KIT_BODY(wanderer_prop_destruct) {
  KIT_ENTER(wanderer_prop_destruct);
  if (kit::reg(R_A0) != 0) {
    psp_store_u32(kit::reg(R_A0) + AREA_SUB_RECORD_VTABLE, WANDERER_PROP_VTABLE);
    if (psp_load_u8(WANDERER_VARIANT_PRESENT) == 1) psp_store_u8(WANDERER_VARIANT_PRESENT, 0);
  }
  area_prop::destruct(0);
  KIT_RETURN();
}

}  // namespace game::lobby_task
