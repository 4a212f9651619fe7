// The set-up and per-frame step of the em75 monster's frame script emitter (class 0x24): while
// its owner plays motion 1091 it spawns three streams of eight effects and a script of single
// events at frames of layer 0. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_frame_script_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The set-up's 32-byte frame: the handler record at +0, s0 the object +24, ra +28.
constexpr u32 SETUP_FRAME = 32, SETUP_RECORD = 0, SETUP_S0 = 24, SETUP_RA = 28;
// The update's 160-byte frame: the spawners' stack words at +0, the scale at +16, the rolled
// rotation T at +32, the tilt U at +48, the point P at +64, the turned rotation at +80, the
// handler record at +96; s1 the stream +148, s0 the object +152, ra +156.
constexpr u32 FRAME = 160, AT_SCALE = 16, AT_ROLL = 32, AT_TILT = 48, FRAME_AT_POINT = 64, AT_TURN = 80, AT_RECORD = 96,
              AT_S1 = 148, AT_S0 = 152, AT_RA = 156;

constexpr u32 STREAMS = 3, STREAM_STEPS = 8, STREAM_HALF = 4;
constexpr u32 STREAM_FIRST[STREAMS] = {34, 44, 40};
constexpr u32 STREAM_RECORDS[STREAMS] = {0x09d52680, 0x09d526a8, 0x09d526d0};
constexpr f32 STREAM_PERIOD = 34.0f;

// The per-variant tables (v = the variant byte).
constexpr u32 E2_RECORDS[3] = {0x09d52720, 0x09d52758, 0x09d52780},
              E5_RECORDS[2] = {0x09d529e0, 0x09d52a28}, E6_RECORDS[3] = {0x09d52aa8, 0x09d52ae0, 0x09d52b18};

constexpr u32 JOINT_35 = 35, JOINT_28 = 28, JOINT_48 = 48;
constexpr u32 EFFECT_STREAM = 4397, EFFECT_LATE = 4365, EFFECT_FORWARD = 4136, EFFECT_GROUND = 4108,
              EFFECT_E5 = 4365, EFFECT_E6 = 32;
constexpr u32 MOTION_1091 = 1091;
constexpr f32 FORWARD_X = 80.0f, FORWARD_Y = 160.0f, FORWARD_Z = 150.0f, GROUND_LIFT = 5.0f;

u32 variant(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT); }
u32 half_of(u32 table, u32 object) { return kit::sext16(psp_load_u16(table + 2 * variant(object))); }
u32 word_of(u32 table, u32 object) { return psp_load_u32(table + 4 * variant(object)); }
// Pair p of the table words: the kind's (0) or the manager's common ones (1).
u32 pair_a(u32 object) { return psp_load_u32(object + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + 4 * half_of(FRAME_SCRIPT_EMITTER_PAIRS, object)); }
u32 pair_b(u32 object) { return psp_load_u32(object + EM75_FRAME_SCRIPT_EMITTER_TABLES_B + 4 * half_of(FRAME_SCRIPT_EMITTER_PAIRS, object)); }

// A stream's or event 3's frame at the owner's motion speed.
f32 adjusted(u32 object, f32 frame) { return speed_frame(owner_of(object), frame); }

u32 stream_anchor(u32 object, u32 stream) { return object + EM75_FRAME_SCRIPT_EMITTER_STREAM_ANCHORS + 16 * stream; }
u32 stream_step_at(u32 object, u32 stream) { return object + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + stream; }

// The tilt U from the second draw: 0 to 3.9 degrees.
void store_tilt() {
  store_quad(at_sp(AT_TILT), 0.0f, 0.0f, static_cast<f32>((reg(R_V0) & 0xFFFF) % 40) * 0.1f / 360.0f * TWO_PI, 0.0f);
}

}  // namespace

// The frame test of layer 0 at FRAME (a float), leaving v0 = 1 when this step passes it. The
// object stays in s0.
#define EM75_FRAME_PASSES(N, FRAME) EM75_LAYER0_PASSES(N, owner_of(kit::reg(R_S0)), (FRAME))
// T = (0, the set-up yaw, a full random roll, 0) and the tilt U, two draws (N0, N1).
#define EM75_ROLL_AND_TILT(N)                                                                             \
  do {                                                                                                    \
    MANAGED_RANDOM(N##0);                                                                                 \
    store_quad(at_sp(AT_ROLL), 0.0f, psp_load_float(kit::reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4), \
               drawn_angle(), 0.0f);                                                                      \
    MANAGED_RANDOM(N##1);                                                                                 \
    store_tilt();                                                                                         \
  } while (0)
// Events 3 and 4: joint 35 on the lower of the floor under it and the owner's ground, raised by
// LIFT, then the ground effect.
#define EM75_GROUND_EVENT(N, LIFT, A3, T0, SECOND, THIRD)                                                        \
  do {                                                                                                           \
    KIT_CALL_NOADDR_WITH(N##0, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),                        \
                         at_sp(FRAME_AT_POINT), JOINT_35);                                                       \
    kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                                                            \
    kit::reg(R_A1) = at_sp(FRAME_AT_POINT);                                                                            \
    KIT_CALL_NOADDR(N##1, game_sub::collision_floor_height_below);                                               \
    {                                                                                                            \
      const f32 ground = psp_load_float(owner_of(kit::reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT);                    \
      const f32 floor = guest_regs.f[0];                                                                         \
      psp_store_float(at_sp(FRAME_AT_POINT) + 4, (floor < ground ? floor : ground) + (LIFT));                         \
    }                                                                                                            \
    stack_words({word_of(E34_FIRST, kit::reg(R_S0)), word_of(SECOND, kit::reg(R_S0)), word_of(THIRD, kit::reg(R_S0))}); \
    effect_args(EFFECT_GROUND, psp_load_u32(kit::reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_TABLES_A),                \
                psp_load_u32(kit::reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_TABLES_B), (A3), (T0), at_sp(FRAME_AT_POINT),  \
                kit::reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_ROTATION, at_sp(AT_SCALE));                          \
    KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_effect_a);                                              \
  } while (0)

// 0x09d1d5b8 em75_class24_setup: a0 the object. The rotation, the stream steps cleared, the two
// table pairs, virtual slot +32 and the class's record.
constexpr kit::frame_layout EM75_CLASS24_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}}};
KIT_BODY(em75_class24_setup) {
  KIT_BEGIN(em75_class24_setup);
  KIT_FRAME_OPEN(EM75_CLASS24_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0);
    store_quad(o + EM75_FRAME_SCRIPT_EMITTER_ROTATION, 0.0f, owner_yaw(owner_of(o)), 0.0f, 0.0f);
    for (u32 i = 0; i < STREAMS; ++i) psp_store_u8(stream_step_at(o, i), 0);
    psp_store_u32(o + EM75_FRAME_SCRIPT_EMITTER_TABLES_A, psp_load_u32(o + MANAGED_OBJECT_MODEL));
    psp_store_u32(o + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + 4, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS));
    psp_store_u32(o + EM75_FRAME_SCRIPT_EMITTER_TABLES_B, psp_load_u32(o + MANAGED_OBJECT_DRAW_RECORD));
    psp_store_u32(o + EM75_FRAME_SCRIPT_EMITTER_TABLES_B + 4, kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS));
  }
  EM75_START_HOOK_AND_STATE(1, reg(R_S0), EM75_CLASS24_STATE, at_sp(SETUP_RECORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d6f0 em75_class24_update: a0 the object. The three streams (s1 the stream), the seven
// script events in their order, then the motion test.
constexpr kit::frame_layout EM75_CLASS24_UPDATE_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S0, AT_S0}, {R_S1, AT_S1}}};
KIT_BODY(em75_class24_update) {
  KIT_BEGIN(em75_class24_update);
  KIT_FRAME_OPEN(EM75_CLASS24_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < STREAMS; reg(R_S1) = reg(R_S1) + 1) {
    if (psp_load_u8(stream_step_at(reg(R_S0), reg(R_S1))) >= STREAM_STEPS) continue;
    EM75_FRAME_PASSES(1, adjusted(reg(R_S0), STREAM_PERIOD * static_cast<f32>(psp_load_u8(stream_step_at(reg(R_S0), reg(R_S1)))) +
                                                 static_cast<f32>(STREAM_FIRST[reg(R_S1)])));
    if (reg(R_V0) != 1) continue;
    unit_scale(at_sp(AT_SCALE));
    EM75_ROLL_AND_TILT(90);
    if (psp_load_u8(stream_step_at(reg(R_S0), reg(R_S1))) < STREAM_HALF) {
      if (psp_load_u8(stream_step_at(reg(R_S0), reg(R_S1))) == 0) {
        reg(R_A0) = owner_of(reg(R_S0));
        reg(R_A1) = stream_anchor(reg(R_S0), reg(R_S1));
        reg(R_A2) = JOINT_35;
        KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
      }
      stack_words({STREAM_RECORDS[reg(R_S1)], at_sp(AT_TILT), word_of(STREAM_WORDS, reg(R_S0)), STREAM_LAST});
      effect_args(EFFECT_STREAM, pair_a(reg(R_S0)), pair_b(reg(R_S0)), half_of(FRAME_SCRIPT_EMITTER_PARTS, reg(R_S0)), 17,
                  stream_anchor(reg(R_S0), reg(R_S1)), at_sp(AT_ROLL), at_sp(AT_SCALE));
      KIT_CALL_NOADDR(4, game_sub::managed_object_spawn_effect_b);
    } else {
      {
        const u32 k = psp_load_u8(stream_step_at(reg(R_S0), reg(R_S1)));
        const f32 s = k == 6 ? 0.8f : (k == 7 ? 0.6f : 1.0f);
        if (k == 6 || k == 7) store_quad(at_sp(AT_SCALE), s, s, s, 0.0f);
      }
      stack_words({STREAM_RECORDS[reg(R_S1)], at_sp(AT_TILT), word_of(STREAM_WORDS, reg(R_S0)), word_of(LATE_WORDS, reg(R_S0))});
      effect_args(EFFECT_LATE, pair_a(reg(R_S0)), pair_b(reg(R_S0)), half_of(FRAME_SCRIPT_EMITTER_PARTS, reg(R_S0)), 17,
                  stream_anchor(reg(R_S0), reg(R_S1)), at_sp(AT_ROLL), at_sp(AT_SCALE));
      KIT_CALL_NOADDR(5, game_sub::spawn_class21);
    }
    psp_store_u8(stream_step_at(reg(R_S0), reg(R_S1)), kit::add(psp_load_u8(stream_step_at(reg(R_S0), reg(R_S1))), 1) & 0xFF);
  }
  unit_scale(at_sp(AT_SCALE));
  // Event 1: an effect at joint 35 at frame 74.
  EM75_FRAME_PASSES(6, 74.0f);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(7, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                         at_sp(FRAME_AT_POINT), JOINT_35);
    EM75_ROLL_AND_TILT(8);
    stack_words({FRAME_SCRIPT_EMITTER_E1_FIRST, at_sp(AT_TILT), word_of(STREAM_WORDS, reg(R_S0)), STREAM_LAST});
    effect_args(EFFECT_STREAM, pair_a(reg(R_S0)), pair_b(reg(R_S0)), half_of(FRAME_SCRIPT_EMITTER_PARTS, reg(R_S0)), 17, at_sp(FRAME_AT_POINT),
                at_sp(AT_ROLL), at_sp(AT_SCALE));
    KIT_CALL_NOADDR(9, game_sub::managed_object_spawn_effect_b);
  }
  // Event 2: the forward effect at frame 50 (which places its point), or else at 110, 160 or 210.
  EM75_FRAME_PASSES(10, 50.0f);
  if (reg(R_V0) == 1) {
    reg(R_A0) = owner_of(reg(R_S0));
    reg(R_A1) = reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_FORWARD_ANCHOR;
    reg(R_A2) = JOINT_35;
    KIT_CALL_NOADDR(11, eboot::model_joint_position_get);
    add_turned(reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_FORWARD_ANCHOR, FORWARD_X, FORWARD_Y, FORWARD_Z,
               psp_load_float(reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4));
  } else {
    EM75_FRAME_PASSES(12, 110.0f);
    if (reg(R_V0) != 1) {
      EM75_FRAME_PASSES(13, 160.0f);
      if (reg(R_V0) != 1) {
        EM75_FRAME_PASSES(14, 210.0f);
      }
    }
  }
  if (reg(R_V0) == 1) {
    MANAGED_RANDOM(15);
    store_quad(at_sp(AT_TURN), 0.0f, drawn_angle(), 0.0f, 0.0f);
    stack_words({E2_RECORDS[0], E2_RECORDS[1], E2_RECORDS[2]});
    effect_args(EFFECT_FORWARD, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                139, 15, reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_FORWARD_ANCHOR, at_sp(AT_TURN), at_sp(AT_SCALE));
    KIT_CALL_NOADDR(16, game_sub::managed_object_spawn_effect_c);
  }
  // Event 3: the ground effect at the variant's frame, 5 above the ground.
  EM75_FRAME_PASSES(17, adjusted(reg(R_S0), psp_load_float(E3_FRAMES + 4 * variant(reg(R_S0)))));
  if (reg(R_V0) == 1) {
    EM75_GROUND_EVENT(18, GROUND_LIFT, 6, psp_load_u16(E3_LIFETIMES + 2 * variant(reg(R_S0))), E3_SECOND, E3_THIRD);
  }
  // Event 4: the same on the ground at frame 110.
  EM75_FRAME_PASSES(19, 110.0f);
  if (reg(R_V0) == 1) {
    EM75_GROUND_EVENT(20, 0.0f, half_of(E4_PARTS, reg(R_S0)), 18, E4_SECOND, E4_THIRD);
  }
  // Event 5: at joint 28 at frame 120, or else 220.
  EM75_FRAME_PASSES(21, 120.0f);
  if (reg(R_V0) != 1) {
    EM75_FRAME_PASSES(22, 220.0f);
  }
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(23, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                         at_sp(FRAME_AT_POINT), JOINT_28);
    stack_words({E5_RECORDS[0], E5_RECORDS[1], word_of(E5_THIRD, reg(R_S0))});
    effect_args(EFFECT_E5, psp_load_u32(reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + 4),
                psp_load_u32(reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_TABLES_B + 4), 85, 20, at_sp(FRAME_AT_POINT),
                reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_ROTATION, at_sp(AT_SCALE));
    KIT_CALL_NOADDR(24, game_sub::managed_object_spawn_effect_a);
  }
  // Event 6: at joint 35 at frame 68.
  EM75_FRAME_PASSES(25, 68.0f);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(26, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                         at_sp(FRAME_AT_POINT), JOINT_35);
    stack_words({E6_RECORDS[0], E6_RECORDS[1], E6_RECORDS[2]});
    effect_args(EFFECT_E6, psp_load_u32(reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + 4),
                psp_load_u32(reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_TABLES_B + 4), 139, 20, at_sp(FRAME_AT_POINT),
                reg(R_S0) + EM75_FRAME_SCRIPT_EMITTER_ROTATION, at_sp(AT_SCALE));
    KIT_CALL_NOADDR(27, game_sub::managed_object_spawn_effect_c);
  }
  // Event 7: at joint 48 at frame 286.
  EM75_FRAME_PASSES(28, 286.0f);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(29, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                         at_sp(FRAME_AT_POINT), JOINT_48);
    EM75_ROLL_AND_TILT(30);
    stack_words({E7_FIRST, at_sp(AT_TILT), word_of(FRAME_SCRIPT_EMITTER_E7_THIRD, reg(R_S0)), FRAME_SCRIPT_EMITTER_E7_LAST});
    effect_args(EFFECT_STREAM, pair_a(reg(R_S0)), pair_b(reg(R_S0)), half_of(E7_PARTS, reg(R_S0)), 25, at_sp(FRAME_AT_POINT),
                at_sp(AT_ROLL), at_sp(AT_SCALE));
    KIT_CALL_NOADDR(31, game_sub::managed_object_spawn_effect_b);
  }
  if (psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID) != MOTION_1091) {
    MANAGED_STATE_SET(32, reg(R_S0), EM75_CLASS24_END_STATE, at_sp(AT_RECORD));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
