// The set-up and per-frame step of the em75 monster's joint burst emitter (class 0x23): it rides
// on a joint of its owner and spawns an attached effect, a burst group and three streams on a
// fixed schedule of its own counter, until the owner's motion changes. Main thread only, while
// em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_joint_burst_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The set-up's 32-byte frame: the handler record at +0, s0 the object +24, ra +28.
constexpr u32 SETUP_FRAME = 32, SETUP_RECORD = 0, SETUP_S0 = 24, SETUP_RA = 28;
// The update's 160-byte frame: the spawners' stack words at +0, the zero rotation at +16, the
// scale at +32, the point at +48, the rolled rotation at +64, the handler record at +80; s1 the
// counter +148, s0 the object +152, ra +156.
constexpr u32 FRAME = 160, AT_ZERO = 16, AT_SCALE = 32, FRAME_AT_POINT = 48, AT_ROLL = 64, FRAME_AT_RECORD = 80, AT_S1 = 148,
              AT_S0 = 152, AT_RA = 156;

// The per-variant tables (v = the variant byte).
// The records handed on.
constexpr u32 ATTACH_RECORDS[2] = {0x09d520d8, 0x09d52100};
constexpr u32 BURST_RECORDS[2] = {0x09d52120, 0x09d52158};
constexpr u32 GROUND_RECORDS[2] = {0x09d52290, 0x09d522b8};
constexpr u32 RING_RECORDS[4][2] = {{0x09d522d8, 0x09d52398}, {0x09d52300, 0x09d523c0}, {0x09d52328, 0x09d523e8},
                                    {0x09d52360, 0x09d52410}};
constexpr u32 RING_TAIL[2] = {0x09d52438, 0x09d52470};
constexpr u32 STREAM1_RECORDS[2] = {0x09d52178, 0x09d521b0};
constexpr u32 STREAM2_RECORDS[2] = {0x09d521d0, 0x09d52208};

constexpr u32 EFFECT_ATTACHED = 4365, EFFECT_BURST = 4109, EFFECT_GROUND = 12, EFFECT_RING = 4205;
constexpr f32 GROUND_LIFT = 10.0f;

u32 variant(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT); }
u32 table_half(u32 table, u32 object) { return kit::sext16(psp_load_u16(table + 4 * variant(object))); }
f32 table_float(u32 table, u32 object) { return psp_load_float(table + 4 * variant(object)); }
s32 table_word(u32 table, u32 object) { return kit::as_signed(psp_load_u32(table + 4 * variant(object))); }
f32 size(u32 object) { return psp_load_float(object + EM75_JOINT_BURST_EMITTER_SIZE); }

void scale_by(u32 object, f32 factor) {
  const f32 s = size(object) * factor;
  store_quad(at_sp(AT_SCALE), s, s, s, 0.0f);
}

// Whether counter c is on a stream of period `period` that starts at `first` and has `length`
// steps (the quotient truncated as the guest's div does, so c = first - period counts as -1).
bool on_stream(u32 c, u32 first, u32 period, s32 length) {
  const s32 d = kit::as_signed(kit::sub(c, first));
  return d % static_cast<s32>(period) == 0 && d / static_cast<s32>(period) < length;
}

u32 common_a() { return kit::add(manager(), OBJECT_MANAGER_SET1_MODELS); }
u32 common_b() { return kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS); }

}  // namespace

// 0x09d1caa0 em75_class23_setup: a0 the object. The rotation and motion code kept, virtual slot
// +32 and the class's record.
constexpr kit::frame_layout EM75_CLASS23_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}}};
KIT_BODY(em75_class23_setup) {
  KIT_BEGIN(em75_class23_setup);
  KIT_FRAME_OPEN(EM75_CLASS23_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 owner = owner_of(reg(R_S0));
    store_quad(reg(R_S0) + EM75_JOINT_BURST_EMITTER_ROTATION, 0.0f, owner_yaw(owner), 0.0f, 0.0f);
    psp_store_u16(reg(R_S0) + EM75_JOINT_BURST_EMITTER_MOTION_CODE, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
  }
  EM75_START_HOOK_AND_STATE(1, reg(R_S0), EM75_CLASS23_STATE, at_sp(SETUP_RECORD));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cb98 em75_class23_update: a0 the object; s1 the counter at entry. The anchor joint plus
// the offset in its frame, the schedule, the count, then the motion test.
constexpr kit::frame_layout EM75_CLASS23_UPDATE_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S0, AT_S0}, {R_S1, AT_S1}}};
KIT_BODY(em75_class23_update) {
  KIT_BEGIN(em75_class23_update);
  KIT_FRAME_OPEN(EM75_CLASS23_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56));
  reg(R_A0) = owner_of(reg(R_S0));
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = table_half(ANCHOR_JOINTS, reg(R_S0));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = owner_of(reg(R_S0));
  reg(R_A1) = table_half(ANCHOR_JOINTS, reg(R_S0));
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  {
    const u32 o = reg(R_S0) + EM75_JOINT_BURST_EMITTER_OFFSET, m = reg(R_V0);
    const f32 ox = psp_load_float(o), oy = psp_load_float(o + 4), oz = psp_load_float(o + 8);
    for (u32 i = 0; i < 3; ++i) {
      const u32 at = reg(R_S0) + MANAGED_OBJECT_POSITION + 4 * i;
      const f32 moved = ox * psp_load_float(m + 4 * i) + oy * psp_load_float(m + 16 + 4 * i) +
                        oz * psp_load_float(m + 32 + 4 * i);
      psp_store_float(at, psp_load_float(at) + moved);
    }
  }
  store_quad(at_sp(AT_ZERO), 0.0f, 0.0f, 0.0f, 0.0f);
  scale_by(reg(R_S0), 1.0f);
  if (reg(R_S1) == 0) {  // the effect attached to the owner
    {
      const u32 base = ATTACH_OFFSETS + 16 * variant(reg(R_S0)), extra = reg(R_S0) + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET;
      store_quad(at_sp(FRAME_AT_POINT), psp_load_float(base) + psp_load_float(extra), psp_load_float(base + 4) + psp_load_float(extra + 4),
                 psp_load_float(base + 8) + psp_load_float(extra + 8), psp_load_float(base + 12));
    }
    stack_words({at_sp(AT_ZERO), at_sp(AT_SCALE), ATTACH_RECORDS[0], ATTACH_RECORDS[1]});
    reg(R_A0) = EFFECT_ATTACHED;
    reg(R_A1) = owner_of(reg(R_S0));
    reg(R_A2) = common_a();
    reg(R_A3) = common_b();
    reg(R_T0) = 92;
    reg(R_T1) = 8;
    reg(R_T2) = table_half(ATTACH_JOINTS, reg(R_S0));
    reg(R_T3) = at_sp(FRAME_AT_POINT);
    KIT_CALL_NOADDR(3, game_sub::model_effect_spawn_100c);
  }
  if (reg(R_S1) == 2) {  // the burst group: the burst, the ground effect, four ring pieces
    scale_by(reg(R_S0), table_float(BURST_SCALES, reg(R_S0)));
    stack_words({BURST_RECORDS[0], BURST_RECORDS[1]});
    effect_args(EFFECT_BURST, common_a(), common_b(), 88, 8, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(AT_ZERO),
                at_sp(AT_SCALE));
    KIT_CALL_NOADDR(4, game_sub::spawn_class21_b);
    scale_by(reg(R_S0), table_float(GROUND_SCALES, reg(R_S0)));
    reg(R_A0) = owner_of(reg(R_S0));
    reg(R_A1) = at_sp(FRAME_AT_POINT);
    reg(R_A2) = table_half(GROUND_JOINTS, reg(R_S0));
    KIT_CALL_NOADDR(5, eboot::model_joint_position_get);
    psp_store_float(at_sp(FRAME_AT_POINT) + 4, psp_load_float(owner_of(reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT) + GROUND_LIFT);
    stack_words({GROUND_RECORDS[0], GROUND_RECORDS[1]});
    effect_args(EFFECT_GROUND, common_a(), common_b(), 42, 8, at_sp(FRAME_AT_POINT), at_sp(AT_ZERO), at_sp(AT_SCALE));
    KIT_CALL_NOADDR(6, game_sub::spawn_class21_b);
    scale_by(reg(R_S0), table_float(RING_SCALES, reg(R_S0)));
    psp_store_float(at_sp(FRAME_AT_POINT) + 4, psp_load_float(owner_of(reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT));
    for (psp_store_u32(at_sp(FRAME_AT_RECORD), 0); psp_load_u32(at_sp(FRAME_AT_RECORD)) < 4;
         psp_store_u32(at_sp(FRAME_AT_RECORD), psp_load_u32(at_sp(FRAME_AT_RECORD)) + 1)) {
      const u32* pair = RING_RECORDS[psp_load_u32(at_sp(FRAME_AT_RECORD))];
      stack_words({pair[0], pair[1], RING_TAIL[0], RING_TAIL[1]});
      effect_args(EFFECT_RING, common_a(), common_b(), 132, 14, at_sp(FRAME_AT_POINT), at_sp(AT_ZERO), at_sp(AT_SCALE));
      KIT_CALL_NOADDR(7, game_sub::model_effect_spawn_17);
    }
  }
  if (on_stream(reg(R_S1), 6, 10, table_word(STREAM1_LENGTHS, reg(R_S0)))) {  // the 10-frame stream
    scale_by(reg(R_S0), table_float(BURST_SCALES, reg(R_S0)));
    stack_words({STREAM1_RECORDS[0], STREAM1_RECORDS[1]});
    effect_args(EFFECT_BURST, common_a(), common_b(), 88, 15, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(AT_ZERO),
                at_sp(AT_SCALE));
    KIT_CALL_NOADDR(8, game_sub::spawn_class21_b);
  }
  if (on_stream(reg(R_S1), 11, 10, table_word(STREAM2_LENGTHS, reg(R_S0)))) {  // the random-roll stream
    scale_by(reg(R_S0), table_float(BURST_SCALES, reg(R_S0)));
    MANAGED_RANDOM(9);
    store_quad(at_sp(AT_ROLL), 0.0f, psp_load_float(reg(R_S0) + EM75_JOINT_BURST_EMITTER_ROTATION + 4), drawn_angle(), 0.0f);
    stack_words({STREAM2_RECORDS[0], STREAM2_RECORDS[1]});
    effect_args(EFFECT_BURST, common_a(), common_b(), 35, 10, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(AT_ROLL),
                at_sp(AT_SCALE));
    KIT_CALL_NOADDR(10, game_sub::spawn_class21_b);
  }
  if (on_stream(reg(R_S1), 14, 20, table_word(STREAM3_LENGTHS, reg(R_S0)))) {  // the 20-frame stream
    scale_by(reg(R_S0), table_float(BURST_SCALES, reg(R_S0)));
    stack_words({STREAM3_FIRST, psp_load_u32(STREAM3_RECORDS + 4 * variant(reg(R_S0)))});
    effect_args(EFFECT_BURST, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                table_half(STREAM3_PARTS, reg(R_S0)), 20, reg(R_S0) + MANAGED_OBJECT_POSITION, at_sp(AT_ZERO), at_sp(AT_SCALE));
    KIT_CALL_NOADDR(11, game_sub::spawn_class21_b);
  }
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, kit::add(reg(R_S1), 1) & 0xFFFF);
  if (kit::sext16(psp_load_u16(reg(R_S0) + EM75_JOINT_BURST_EMITTER_MOTION_CODE)) !=
      psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID)) {
    MANAGED_STATE_SET(12, reg(R_S0), EM75_CLASS23_END_STATE, at_sp(FRAME_AT_RECORD));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
