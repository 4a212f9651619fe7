// The set-up and per-frame script of the em75 monster's motion effect emitter (class 0x25): the
// opening bursts by variant, then effects at frames of its owner's layer-0 motion (a fixed script
// for variants 0 and 1, four table-driven events for variants 0 to 2) until the motion changes.
// Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_motion_effect_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// Both routines' 128-byte frame: the spawners' stack words at +0, the point P at +16, the
// rotation at +32, the roll at +48, the scale at +64, the offset point at +80, the handler record
// at +96; s1 +116, s0 the object +120, ra +124.
constexpr u32 FRAME = 128, FRAME_AT_POINT = 16, AT_ROTATION = 32, AT_ROLL = 48, AT_SCALE = 64, AT_OFFSET = 80,
              AT_RECORD = 96, AT_S1 = 116, AT_S0 = 120, AT_RA = 124;

// The per-variant tables (v = the variant byte).
constexpr u32 T2_WORDS[3] = {0x09d532c0, 0x09d53370, 0x09d533c8},
              T3_WORDS[3] = {0x09d53418, 0x09d534c8, 0x09d53520};
constexpr u32 GROUND_RECORDS[3] = {0x09d53208, 0x09d53220, 0x09d53258};
constexpr u32 OFFSET_RECORDS[3] = {0x09d53198, 0x09d531d0, 0x09d531f8};
constexpr u32 E7_FIRSTS[3] = {0x09d530f0, 0x09d53128, 0x09d53160}, T1_FIRSTS[2] = {0x09d52e18, 0x09d52e40}, T4_RECORDS[2] = {0x09d53538, 0x09d53560};

constexpr u32 JOINT_2 = 2, JOINT_9 = 9, JOINT_15 = 15;
constexpr u32 EFFECT_BURST = 4397, EFFECT_GROUND = 4108, EFFECT_OFFSET = 4136, EFFECT_T1 = 4365;
constexpr f32 OFFSET_X = 37.0f, OFFSET_Y = 750.0f, OFFSET_Z = 340.0f, GROUND_LIFT = 5.0f;

u32 variant(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT); }
u32 half_of(u32 table, u32 object) { return kit::sext16(psp_load_u16(table + 2 * variant(object))); }
u32 word_of(u32 table, u32 object) { return psp_load_u32(table + 4 * variant(object)); }
u32 pair_a(u32 object) { return psp_load_u32(object + EM75_MOTION_EFFECT_EMITTER_TABLES_A + 4 * half_of(MOTION_EFFECT_EMITTER_PAIRS, object)); }
u32 pair_b(u32 object) { return psp_load_u32(object + EM75_MOTION_EFFECT_EMITTER_TABLES_B + 4 * half_of(MOTION_EFFECT_EMITTER_PAIRS, object)); }
f32 yaw_of(u32 object) { return psp_load_float(object + EM75_MOTION_EFFECT_EMITTER_ROTATION + 4); }
// A table frame (a signed halfword) as the frame test takes it.
f32 table_frame(u32 object, u32 table) {
  return speed_frame(owner_of(object), static_cast<f32>(kit::as_signed(half_of(table, object))));
}

// The offset point: the base +144 plus (37, 750, 340) turned by the kept yaw, the base's w kept.
void offset_point(u32 object) {
  const u32 base = object + EM75_MOTION_EFFECT_EMITTER_OFFSET_BASE;
  copy_quad(at_sp(AT_OFFSET), base);
  add_turned(at_sp(AT_OFFSET), OFFSET_X, OFFSET_Y, OFFSET_Z, yaw_of(object));
}

constexpr kit::frame_layout SAVED_FRAME{FRAME, {{R_RA, AT_RA}, {R_S0, AT_S0}, {R_S1, AT_S1}}};

}  // namespace

// The burst at POSITION: a fresh full random R, then a fresh roll of divisor DIVISOR, then
// SPAWNER(EFFECT, the variant's pair, its part, T0, POSITION, (0, yaw, R, 0), the scale) with the
// stack words (FIRST, the roll, THIRD, FOURTH). The object is in s0; N numbers the three calls.
#define EM75_BURST(N, SPAWNER, EFFECT, T0, POSITION, DIVISOR, FIRST, THIRD, FOURTH)                             \
  do {                                                                                                          \
    MANAGED_RANDOM(N##0);                                                                                       \
    store_quad(at_sp(AT_ROTATION), 0.0f, yaw_of(kit::reg(R_S0)), drawn_angle(), 0.0f);                          \
    MANAGED_RANDOM(N##1);                                                                                       \
    store_quad(at_sp(AT_ROLL), 0.0f, 0.0f, small_roll(DIVISOR), 0.0f);                                          \
    stack_words({(FIRST), at_sp(AT_ROLL), (THIRD), (FOURTH)});                                                  \
    effect_args((EFFECT), pair_a(kit::reg(R_S0)), pair_b(kit::reg(R_S0)), half_of(MOTION_EFFECT_EMITTER_PARTS, kit::reg(R_S0)), (T0),  \
                (POSITION), at_sp(AT_ROTATION), at_sp(AT_SCALE));                                               \
    KIT_CALL_NOADDR(N##2, game_sub::SPAWNER);                                                                   \
  } while (0)
// Whether layer 0 of the owner passes FRAME in this step (the low byte of v0 is 1).
#define EM75_CROSSED(N, FRAME) EM75_LAYER0_PASSES(N, owner_of(kit::reg(R_S0)), (FRAME))
#define EM75_WAS_CROSSED() ((kit::reg(R_V0) & 0xFF) == 1)
// The offset burst at the offset point, with a fresh full random yaw.
#define EM75_OFFSET_BURST(N)                                                                                  \
  do {                                                                                                        \
    offset_point(kit::reg(R_S0));                                                                             \
    MANAGED_RANDOM(N##0);                                                                                     \
    store_quad(at_sp(AT_ROTATION), 0.0f, drawn_angle(), 0.0f, 0.0f);                                          \
    stack_words({OFFSET_RECORDS[0], OFFSET_RECORDS[1], OFFSET_RECORDS[2]});                                   \
    effect_args(EFFECT_OFFSET, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS),                               \
                kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS), 139, 13, at_sp(AT_OFFSET), at_sp(AT_ROTATION), \
                at_sp(AT_SCALE));                                                                             \
    KIT_CALL_NOADDR(N##1, game_sub::managed_object_spawn_effect_c);                                           \
  } while (0)

// 0x09d1ee50 em75_class25_setup: a0 the object. The owner's motion, tables, yaw and position
// kept; by variant the ground burst (0), the joint burst and the offset burst (0 and 1); virtual
// slot +32 and the class's record. 0x09d1f1ac follows the offset burst's joint capture.
KIT_ENTRIES(em75_class25_setup, resume(0x09d1f1ac));
KIT_BODY(em75_class25_setup) {
  KIT_BEGIN(em75_class25_setup);
  KIT_FRAME_OPEN(SAVED_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0), owner = owner_of(o);
    psp_store_u16(o + EM75_MOTION_EFFECT_EMITTER_MOTION_CODE, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + EM75_MOTION_EFFECT_EMITTER_TABLES_A, psp_load_u32(o + MANAGED_OBJECT_MODEL));
    psp_store_u32(o + EM75_MOTION_EFFECT_EMITTER_TABLES_A + 4, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS));
    psp_store_u32(o + EM75_MOTION_EFFECT_EMITTER_TABLES_B, psp_load_u32(o + MANAGED_OBJECT_DRAW_RECORD));
    psp_store_u32(o + EM75_MOTION_EFFECT_EMITTER_TABLES_B + 4, kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS));
    store_quad(o + EM75_MOTION_EFFECT_EMITTER_ROTATION, 0.0f, owner_yaw(owner), 0.0f, 0.0f);
    copy_quad(o + MANAGED_OBJECT_POSITION, owner + GAME_ACTOR_POSITION);
  }
  unit_scale(at_sp(AT_SCALE));
  if (variant(reg(R_S0)) == 0) {  // the ground burst
    KIT_CALL_NOADDR_WITH(1, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                         at_sp(FRAME_AT_POINT), JOINT_2);
    psp_store_float(at_sp(FRAME_AT_POINT) + 4, psp_load_float(owner_of(reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT) + GROUND_LIFT);
    stack_words({GROUND_RECORDS[0], GROUND_RECORDS[1], GROUND_RECORDS[2]});
    effect_args(EFFECT_GROUND, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                6, 90, at_sp(FRAME_AT_POINT), reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_ROTATION, at_sp(AT_SCALE));
    KIT_CALL_NOADDR(2, game_sub::managed_object_spawn_effect_a);
  }
  if (variant(reg(R_S0)) <= 1) {  // the joint burst and the offset burst
    KIT_CALL_NOADDR_WITH(3, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                         reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_SETUP, JOINT_2);
    EM75_BURST(4, managed_object_spawn_effect_b, EFFECT_BURST, 15, reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_SETUP,
               46, MOTION_EFFECT_EMITTER_E1_FIRST, word_of(E12_THIRD, reg(R_S0)), E12_LAST);
    reg(R_A0) = owner_of(reg(R_S0));
    reg(R_A1) = reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_OFFSET_BASE;
    reg(R_A2) = JOINT_2;
    KIT_CALL(0x09d1f1a4, eboot::model_joint_position_get);
    EM75_OFFSET_BURST(5);
  }
  EM75_START_HOOK_AND_STATE(6, reg(R_S0), EM75_CLASS25_STATE, at_sp(AT_RECORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f428 em75_class25_update: a0 the object. Events E1 to E8 for variants 0 and 1, T1 to
// T4 for variants 0 to 2, then the motion test; s1 counts the repeated spawns of E7 and T1.
KIT_BODY(em75_class25_update) {
  KIT_BEGIN(em75_class25_update);
  KIT_FRAME_OPEN(SAVED_FRAME);
  reg(R_S0) = reg(R_A0);
  unit_scale(at_sp(AT_SCALE));
  if (variant(reg(R_S0)) <= 1) {
    // E1: at the set-up's joint capture, at frame 30 or else 60.
    EM75_CROSSED(1, 30.0f);
    if (!EM75_WAS_CROSSED()) EM75_CROSSED(2, 60.0f);
    if (EM75_WAS_CROSSED()) {
      EM75_BURST(93, managed_object_spawn_effect_b, EFFECT_BURST, 15, reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_SETUP, 46,
                 MOTION_EFFECT_EMITTER_E1_FIRST, word_of(E12_THIRD, reg(R_S0)), E12_LAST);
    }
    // E2: at frame 6, 36 or 66, at the joint captured when frame 6 was last crossed.
    EM75_CROSSED(4, 6.0f);
    if (!EM75_WAS_CROSSED()) EM75_CROSSED(5, 36.0f);
    if (!EM75_WAS_CROSSED()) EM75_CROSSED(6, 66.0f);
    if (EM75_WAS_CROSSED()) {
      EM75_CROSSED(7, 6.0f);
      if (EM75_WAS_CROSSED()) KIT_CALL_NOADDR_WITH(8, eboot::model_joint_position_get,
                                                   owner_of(kit::reg(R_S0)),
                                                   reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_FRAME6,
                                                   JOINT_2);
      EM75_BURST(94, managed_object_spawn_effect_b, EFFECT_BURST, 15, reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_FRAME6, 46,
                 E2_FIRST, word_of(E12_THIRD, reg(R_S0)), E12_LAST);
    }
    // E3 to E6: at joints 9 and 15.
    EM75_CROSSED(10, 132.0f);
    if (EM75_WAS_CROSSED()) {
      KIT_CALL_NOADDR_WITH(11, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_9);
      EM75_BURST(95, managed_object_spawn_effect_b, EFFECT_BURST, 15, at_sp(FRAME_AT_POINT), 46, E3_FIRST,
                 word_of(E34_THIRD, reg(R_S0)), E34_LAST);
    }
    EM75_CROSSED(13, 274.0f);
    if (EM75_WAS_CROSSED()) {
      KIT_CALL_NOADDR_WITH(14, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_9);
      EM75_BURST(96, managed_object_spawn_effect_b, EFFECT_BURST, 15, at_sp(FRAME_AT_POINT), 46, E4_FIRST,
                 word_of(E34_THIRD, reg(R_S0)), E34_LAST);
    }
    EM75_CROSSED(16, 154.0f);
    if (EM75_WAS_CROSSED()) {
      KIT_CALL_NOADDR_WITH(17, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_15);
      EM75_BURST(97, managed_object_spawn_effect_b, EFFECT_BURST, 15, at_sp(FRAME_AT_POINT), 46, E5_FIRST,
                 word_of(E56_THIRD, reg(R_S0)), E56_LAST);
    }
    EM75_CROSSED(19, 328.0f);
    if (EM75_WAS_CROSSED()) {
      KIT_CALL_NOADDR_WITH(20, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_15);
      EM75_BURST(98, managed_object_spawn_effect_b, EFFECT_BURST, 15, at_sp(FRAME_AT_POINT), 46, E6_FIRST,
                 word_of(E56_THIRD, reg(R_S0)), E56_LAST);
    }
    // E7: three bursts at joint 2.
    EM75_CROSSED(22, 170.0f);
    if (EM75_WAS_CROSSED()) {
      KIT_CALL_NOADDR_WITH(23, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_2);
      for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) = reg(R_S1) + 1) {
        EM75_BURST(99, managed_object_spawn_effect_b, EFFECT_BURST, 30, at_sp(FRAME_AT_POINT), 90, E7_FIRSTS[reg(R_S1)],
                   word_of(MOTION_EFFECT_EMITTER_E7_THIRD, reg(R_S0)), MOTION_EFFECT_EMITTER_E7_LAST);
      }
    }
    // E8: the offset burst at frame 30.
    EM75_CROSSED(25, 30.0f);
    if (EM75_WAS_CROSSED()) EM75_OFFSET_BURST(26);
  }
  if (variant(reg(R_S0)) <= 2) {
    EM75_CROSSED(27, table_frame(reg(R_S0), T1_FRAMES));
    if (EM75_WAS_CROSSED()) {  // T1: two bursts at joint 2
      KIT_CALL_NOADDR_WITH(28, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_2);
      for (reg(R_S1) = 0; reg(R_S1) < 2; reg(R_S1) = reg(R_S1) + 1) {
        EM75_BURST(89, spawn_class21, EFFECT_T1, 30, at_sp(FRAME_AT_POINT), 30, T1_FIRSTS[reg(R_S1)], word_of(T1_THIRD, reg(R_S0)),
                   word_of(T1_FOURTH, reg(R_S0)));
      }
    }
    EM75_CROSSED(30, table_frame(reg(R_S0), T2_FRAMES));
    if (EM75_WAS_CROSSED()) {  // T2: a ground effect at joint 2 after an unused draw
      KIT_CALL_NOADDR_WITH(31, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_2);
      MANAGED_RANDOM(32);
      stack_words({word_of(T2_WORDS[0], reg(R_S0)), word_of(T2_WORDS[1], reg(R_S0)), word_of(T2_WORDS[2], reg(R_S0))});
      effect_args(EFFECT_GROUND, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  half_of(T2_PARTS, reg(R_S0)), 18, at_sp(FRAME_AT_POINT), reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_ROTATION,
                  at_sp(AT_SCALE));
      KIT_CALL_NOADDR(33, game_sub::managed_object_spawn_effect_a);
    }
    EM75_CROSSED(34, table_frame(reg(R_S0), T3_FRAMES));
    if (EM75_WAS_CROSSED()) {  // T3: the same with its own words
      KIT_CALL_NOADDR_WITH(35, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_2);
      MANAGED_RANDOM(36);
      stack_words({word_of(T3_WORDS[0], reg(R_S0)), word_of(T3_WORDS[1], reg(R_S0)), word_of(T3_WORDS[2], reg(R_S0))});
      effect_args(EFFECT_GROUND, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  half_of(T3_PARTS, reg(R_S0)), 18, at_sp(FRAME_AT_POINT), reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_ROTATION,
                  at_sp(AT_SCALE));
      KIT_CALL_NOADDR(37, game_sub::managed_object_spawn_effect_a);
    }
    EM75_CROSSED(38, table_frame(reg(R_S0), T4_FRAMES));
    if (EM75_WAS_CROSSED()) {  // T4: on the common tables, no draw
      KIT_CALL_NOADDR_WITH(39, eboot::model_joint_position_get, owner_of(kit::reg(R_S0)),
                           at_sp(FRAME_AT_POINT), JOINT_2);
      stack_words({T4_RECORDS[0], T4_RECORDS[1], word_of(T4_THIRD, reg(R_S0))});
      effect_args(EFFECT_GROUND, psp_load_u32(reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_TABLES_A + 4),
                  psp_load_u32(reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_TABLES_B + 4), 85, 12, at_sp(FRAME_AT_POINT),
                  reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_ROTATION, at_sp(AT_SCALE));
      KIT_CALL_NOADDR(40, game_sub::managed_object_spawn_effect_a);
    }
  }
  if (psp_load_u16(reg(R_S0) + EM75_MOTION_EFFECT_EMITTER_MOTION_CODE) != psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID)) {
    MANAGED_STATE_SET(41, reg(R_S0), EM75_CLASS25_END_STATE, at_sp(AT_RECORD));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
