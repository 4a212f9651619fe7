// The class-0x14 effect's per-frame update: it ages the effect and ends its drawing after its
// life, ties variants 16 and 25 to the owner's joint 36, and animates every part (time, key
// tracks, the variant's offset case, the slot's point); and the release of its slots. The
// blocks from class14_update to its return are one activation of its frame. Game thread only.
//
// Registers across the blocks: s4 the object, s3 the part, s0 the part index k (s16), s6 the part
// count, s2 the next track row (s16), s5 the rows per part, s7 the duration list, s1 the part's
// duration (u16), fp the mask that shows a slot; f20..f28 the cases' constants.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/globals.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_2/class14.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class14;
namespace pulse = eboot::pulse;

constexpr u32 OWNER_RELEASED = 3;         // the owner's state byte +468
constexpr u32 FOLLOW_JOINT = 36;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 SHOW_MASK = ~MANAGED_SLOT_HIDDEN;
constexpr f32 SINK_STEP = 10.25f, FAR_Z = -1000.0f, SWEEP = 50.0f, SIDE = 100.0f, JITTER = 0.05f;
constexpr f32 FOLLOW_REACH = 80.0f;
constexpr u32 RING5 = 0x3333, RING6 = 0x2AAA, RING6_SHIFTED = 0x2AAB;

// update's frame (320 bytes): the offset +16, the handler record +32, f20..f28 +240..+272, s0..s7
// +280..+308, fp +312, ra +316.
constexpr u32 UPDATE_FRAME = 320, UPDATE_OFFSET = 16, UPDATE_RECORD = 32, UPDATE_F20 = 240, UPDATE_S0 = 280,
              UPDATE_FP = 312, UPDATE_RA = 316;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S4); }
u32 part() { return kit::reg(R_S3); }
u32 k() { return kit::reg(R_S0); }
u32 variant() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
u32 flags_byte() { return psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS); }
u32 part_time() { return kit::sext16(psp_load_u16(part() + EFFECT_PART_COLOUR_TIME)); }
f32 time_f() { return static_cast<f32>(kit::as_signed(part_time())); }
u32 track(u32 row) { return psp_load_u32(TRACKS + 4 * kit::sext16(row)); }
u32 off(u32 i) { return sp() + UPDATE_OFFSET + 4 * i; }
f32 ox(u32 i) { return psp_load_float(off(i)); }
void set_o(u32 i, f32 v) { psp_store_float(off(i), v); }
u32 heading() { return kit::sext16(psp_load_u16(o() + MANAGED_CLASS14_HEADING)); }
void set_flag(u32 bit, bool on) {
  const u32 f = psp_load_u32(o() + MANAGED_OBJECT_FLAGS);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, on ? f | bit : f & ~bit);
}

// The offset's x and z turned about the vertical axis by the angle A (signed, 16-bit units).
void turn(u32 a) {
  const f32 theta =
      static_cast<f32>(kit::as_signed(a)) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu);
  const f32 c = pulse::vfpu_trig(pulse::VCOS, theta), s = pulse::vfpu_trig(pulse::VSIN, theta);
  const f32 x = ox(0), z = ox(2);
  set_o(0, x * c + z * s);
  set_o(2, z * c - x * s);
}
void scale_xyz() {
  const f32 s = psp_load_float(o() + MANAGED_OBJECT_SIZE);
  for (u32 i = 0; i < 3; ++i) set_o(i, ox(i) * s);
}
void spin() { psp_store_u16(part() + EFFECT_PART_ANGLE, kit::add(psp_load_u16(part() + EFFECT_PART_ANGLE), psp_load_u16(part() + EFFECT_PART_ANGLE_STEP))); }
void mirror_x(bool on) {
  if (on) set_o(0, -ox(0));
}
// Row 2 of the camera's facing matrix.
f32 camera_z(u32 i) { return psp_load_float(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD + 32 + 4 * i); }
// The part's duration against its new time: false when it is not running.
bool running(u32 time) { return kit::as_signed(time) >= 1 && !((reg(R_S1) & 0xFFFF) < time); }

}  // namespace

// A key track sample of row s2 at the part's time into OUT, and the next row. N numbers the call.
#define C14_TRACK(N, F, OUT)                                \
  do {                                                      \
    reg(R_A1) = track(reg(R_S2));                           \
    guest_regs.f[12] = time_f();                            \
    reg(R_A2) = (OUT);                                      \
    KIT_CALL_NOADDR(N, eboot::F);                           \
    reg(R_S2) = kit::add(reg(R_S2), 1);                     \
  } while (0)
#define C14_OFFSET_TRACK(N) C14_TRACK(N, key_lerp_vec3, off(0))

// The end of an effect: no more drawing, and the handler record HANDLER when the data has one;
// then the update's return.
#define C14_END_WITH(N, HANDLER)                                    \
  do {                                                              \
    set_flag(MANAGED_OBJECT_FLAG_DRAWN, false);                            \
    MANAGED_STATE_SET(N, o(), (HANDLER), sp() + UPDATE_RECORD);     \
    goto class14_update_return;                                     \
  } while (0)

// A ring of parts a fifth of a turn apart: three copies in the game.
#define C14_RING5(N)                               \
  C14_OFFSET_TRACK(N);                             \
  scale_xyz();                                     \
  turn(kit::add(kit::mul(k(), RING5), heading())); \
  spin()

// 0x09c8e398 class14_update: a0 the object. The variant's tables, its part duration, the age
// and the life test, then variant 16's and 25's owner steps or straight the part loop.
constexpr kit::frame_layout CLASS14_UPDATE_FRAME{
    UPDATE_FRAME, {{R_S0, UPDATE_S0}, {R_S1, UPDATE_S0 + 4}, {R_S2, UPDATE_S0 + 8}, {R_S3, UPDATE_S0 + 12},
         {R_S4, UPDATE_S0 + 16}, {R_S5, UPDATE_S0 + 20}, {R_S6, UPDATE_S0 + 24}, {R_S7, UPDATE_S0 + 28},
         {R_FP, UPDATE_FP}, {R_RA, UPDATE_RA}}};
KIT_ENTRIES(class14_update, inner(0x09c8e6a8), inner(0x09c8e6e0), inner(0x09c8e6e4), inner(0x09c8e6f8),
            inner(0x09c8e720), inner(0x09c8ea34), inner(0x09c8ea38), inner(0x09c8ea90), inner(0x09c8ead4),
            inner(0x09c8eae8), inner(0x09c8eafc), inner(0x09c8eb00), inner(0x09c8ec90), inner(0x09c8ed7c),
            inner(0x09c8ee68), inner(0x09c8efb0), inner(0x09c8f090), inner(0x09c8f174), inner(0x09c8f22c),
            inner(0x09c8f268), inner(0x09c8f308), inner(0x09c8f3f4), inner(0x09c8f410), inner(0x09c8f4e0),
            inner(0x09c8f5c0), inner(0x09c8f6ac), inner(0x09c8f77c), inner(0x09c8f860), inner(0x09c8f960),
            inner(0x09c8fa44), inner(0x09c8fa48), inner(0x09c8fae8), inner(0x09c8faec), inner(0x09c8fb00),
            inner(0x09c8fb04));
KIT_BODY(class14_update) {
  KIT_BEGIN(class14_update);
  KIT_FRAME_OPEN(CLASS14_UPDATE_FRAME);
  for (u32 i = 0; i < 9; ++i) psp_store_u32(sp() + UPDATE_F20 + 4 * i, std::bit_cast<u32>(guest_regs.f[20 + i]));
  reg(R_S4) = reg(R_A0);
  {
    const u32 v = variant();
    const u32 life = psp_load_u16(LIVES + 2 * v);
    reg(R_S6) = kit::sext16(psp_load_u16(PART_COUNTS + 2 * v));
    reg(R_S7) = psp_load_u32(DURATIONS + 4 * v);
    reg(R_S2) = kit::sext16(psp_load_u16(FIRST_ROWS + 2 * v));
    reg(R_S5) = kit::sext16(psp_load_u16(ROWS_PER_PART + 2 * v));
    set_flag(MANAGED_OBJECT_FLAG_DRAWN, true);
    reg(R_S3) = part_at(o(), 0);
    // The variants the game names no duration for take the effect's life (the game leaves the
    // register as its caller had it).
    reg(R_S1) = life;
    if (v == 33 || v == 21) reg(R_S1) = 45;
    if (v == 29) reg(R_S1) = 19;
    if (v == 18) reg(R_S1) = 38;
    if (v == 16) reg(R_S1) = 24;
    if (v == 11) reg(R_S1) = 66;
    if (v == 1) reg(R_S1) = 36;
    if (v == 0) reg(R_S1) = 65;
    if (v == 25) reg(R_S2) = kit::add(reg(R_S2), kit::mul(4, kit::sext16(flags_byte() >> 1)));
    psp_store_u16(o() + MANAGED_CLASS14_EFFECT_AGE, kit::add(psp_load_u16(o() + MANAGED_CLASS14_EFFECT_AGE), 1));
    if (kit::slt(life, kit::sext16(psp_load_u16(o() + MANAGED_CLASS14_EFFECT_AGE))) != 0) C14_END_WITH(1, END_HANDLER);
  }
  if (variant() == 16) {
    if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0 ||
        psp_load_u8(owner() + MODEL_OBJECT_STATE468) == OWNER_RELEASED) {
      goto class14_update_parts_off;
    }
  }
  if (variant() == 25) goto class14_update_follow_joint;
  goto class14_part_loop;

  // 0x09c8e6a8 class14_update_parts_off: variant 16 with its owner released: no part that has
  // not started ever will (eight at a time, then one at a time; t0 the index, t1 the part). Then
  // variant 25's owner steps, the part loop's set-up, its head and the first switch's cases.
class14_update_parts_off:
  KIT_LABEL(0x09c8e6a8);
  reg(R_T0) = 0;
  reg(R_T1) = part();
  KIT_LABEL(0x09c8e6e0);  // the eight-at-a-time loop's test
  reg(R_T2) = kit::add(reg(R_T0), 8);
  KIT_LABEL(0x09c8e6e4);
  while (kit::slt(reg(R_S6), reg(R_T2)) == 0) {
    for (u32 i = 0; i < 8; ++i) psp_store_u8(reg(R_T1) + EFFECT_PART_SIZE * i + EFFECT_PART_SUB_KIND, 0xFF);
    reg(R_T0) = reg(R_T2);
    reg(R_T1) = kit::add(reg(R_T1), 8 * EFFECT_PART_SIZE);
    reg(R_T2) = kit::add(reg(R_T0), 8);
  }
  KIT_LABEL(0x09c8e6f8);  // one at a time
  for (; kit::slt(reg(R_T0), reg(R_S6)) != 0; reg(R_T0) = kit::add(reg(R_T0), 1)) {
    psp_store_u8(reg(R_T1) + EFFECT_PART_SUB_KIND, 0xFF);
    reg(R_T1) = kit::add(reg(R_T1), EFFECT_PART_SIZE);
  }
  goto loop;

class14_update_follow_joint:
  KIT_LABEL(0x09c8e720);  // class14_update_follow_joint: variant 25
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0 ||
      psp_load_u8(owner() + MODEL_OBJECT_STATE468) == OWNER_RELEASED) {
    C14_END_WITH(1001, RELEASED_HANDLER);
  }
  if ((flags_byte() >> 1) != 3) {
    reg(R_A0) = owner();
    reg(R_A1) = FOLLOW_JOINT;
    KIT_CALL_NOADDR(1002, eboot::actor_joint_plus208);
    {
      const u32 m = reg(R_V0);
      psp_store_float(o() + MANAGED_OBJECT_POSITION, psp_load_float(m + 48) + FOLLOW_REACH * psp_load_float(m + 32));
      psp_store_float(o() + MANAGED_OBJECT_POSITION + 8, psp_load_float(m + 56) + FOLLOW_REACH * psp_load_float(m + 40));
      psp_store_u16(o() + MANAGED_CLASS14_HEADING, class0d_points::joint_axis_yaw(m, QUARTER_TURN));
    }
  }

loop:
class14_part_loop:
  KIT_LABEL(0x09c8ea34);  // class14_part_loop: the first part and the cases' constants
  reg(R_S0) = 0;
  KIT_LABEL(0x09c8ea38);
  reg(R_FP) = SHOW_MASK;
  guest_regs.f[20] = SINK_STEP;
  guest_regs.f[21] = FAR_Z;
  guest_regs.f[22] = 0.0f;
  guest_regs.f[23] = SWEEP;
  guest_regs.f[24] = SIDE;
  guest_regs.f[25] = std::bit_cast<f32>(0x40C90FDBu);
  guest_regs.f[26] = 65536.0f;
  guest_regs.f[27] = 360.0f;
  guest_regs.f[28] = JITTER;
  if (kit::as_signed(reg(R_S6)) < 1) goto class14_update_return;

class14_part_loop_head:
  KIT_LABEL(0x09c8ea90);  // class14_part_loop_head: hide the slot, the first switch
  if (psp_load_u32(part() + EFFECT_PART_SLOT) != 0) {
    const u32 slot = psp_load_u32(part() + EFFECT_PART_SLOT);
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (variant() < MANAGED_CLASS14_VARIANTS) KIT_JUMP(psp_load_u32(CLASS14_UPDATE_FIRST_CASES + 4 * variant()));
  goto class14_part_step;

  KIT_LABEL(0x09c8ead4);  // class14_part_case_duration: the part's own duration
  reg(R_S1) = psp_load_u16(reg(R_S7) + 2 * kit::sext16(k()));
  goto class14_part_step;

  KIT_LABEL(0x09c8eae8);  // class14_part_case_row_reset: back to the variant's first row
  reg(R_S2) = kit::sext16(psp_load_u16(FIRST_ROWS + 2 * variant()));
  goto class14_part_step;

  KIT_LABEL(0x09c8eafc);  // class14_part_case_plain
  goto class14_part_step;

  // 0x09c8eb00 class14_part_step: the part's time; outside its run it is skipped with its rows.
  // Variant 16 starts its parts at the owner's joint 36 with a random spread. The scale track,
  // then the variant's offset case.
class14_part_step:
  KIT_LABEL(0x09c8eb00);
  psp_store_u16(part() + EFFECT_PART_COLOUR_TIME, kit::add(psp_load_u16(part() + EFFECT_PART_COLOUR_TIME), 1));
  if (!running(part_time())) {
    reg(R_S2) = kit::add(reg(R_S2), reg(R_S5));
    goto class14_part_next;
  }
  if (variant() == 16 && part_time() == 1) {
    if (psp_load_u8(part() + EFFECT_PART_SUB_KIND) == 0xFF) {
      reg(R_S2) = kit::add(reg(R_S2), reg(R_S5));
      goto class14_part_next;
    }
    reg(R_A0) = owner();
    reg(R_A1) = part() + EFFECT_PART_POSITION;
    reg(R_A2) = FOLLOW_JOINT;
    KIT_CALL_NOADDR(2001, eboot::model_joint_position_get);
    KIT_CALL_NOADDR_WITH(2002, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_float(part() + EFFECT_PART_POSITION, psp_load_float(part() + EFFECT_PART_POSITION) +
                                             static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))) * JITTER);
    KIT_CALL_NOADDR_WITH(2003, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_float(part() + EFFECT_PART_POSITION + 4, psp_load_float(part() + EFFECT_PART_POSITION + 4) +
                                                 static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))) * JITTER);
    KIT_CALL_NOADDR_WITH(2004, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_float(part() + EFFECT_PART_POSITION + 8, psp_load_float(part() + EFFECT_PART_POSITION + 8) +
                                                 static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))) * JITTER);
  }
  C14_TRACK(2005, key_lerp_vec3, part() + EFFECT_PART_SCALE);
  if (variant() < MANAGED_CLASS14_VARIANTS) KIT_JUMP(psp_load_u32(OFFSET_CASES + 4 * variant()));
  goto class14_part_finish;

  // 0x09c8ec90 class14_offset_ring5
  KIT_LABEL(0x09c8ec90);
  C14_RING5(3001);
  goto class14_part_finish;

  // 0x09c8ed7c class14_offset_ring5, its second copy
  KIT_LABEL(0x09c8ed7c);  // psp_func_09C8ED7C
  C14_RING5(4001);
  goto class14_part_finish;

  // 0x09c8ee68 class14_offset_by_variant
  KIT_LABEL(0x09c8ee68);
  C14_OFFSET_TRACK(5001);
  if (variant() == 1 || variant() == 19) {
    scale_xyz();
  } else if (variant() == 18) {
    set_o(0, ox(0) + psp_load_float(SIDE_FLOATS + 4 * kit::sext16(k())));
    mirror_x(flags_byte() == 1);
    set_o(2, ox(2) + SIDE);
  }
  turn(heading());
  spin();
  goto class14_part_finish;

  // 0x09c8efb0 class14_offset_side50
  KIT_LABEL(0x09c8efb0);
  C14_OFFSET_TRACK(6001);
  set_o(0, ox(0) + SWEEP);
  scale_xyz();
  turn(heading());
  spin();
  goto class14_part_finish;

  // 0x09c8f090 class14_offset_side50_mirrored
  KIT_LABEL(0x09c8f090);
  C14_OFFSET_TRACK(7001);
  set_o(0, -(ox(0) + SWEEP));
  scale_xyz();
  turn(heading());
  spin();
  goto class14_part_finish;

  // 0x09c8f174 class14_offset_mirror
  KIT_LABEL(0x09c8f174);
  C14_OFFSET_TRACK(8001);
  mirror_x(flags_byte() != 0);
  turn(heading());
  goto class14_part_finish;

  // 0x09c8f22c class14_offset_camera_far
  KIT_LABEL(0x09c8f22c);
  for (u32 i = 0; i < 3; ++i) set_o(i, FAR_Z * camera_z(i));
  goto class14_part_finish;

  // 0x09c8f268 class14_offset_turned
  KIT_LABEL(0x09c8f268);
  C14_OFFSET_TRACK(10001);
  turn(heading());
  goto class14_part_finish;

  // 0x09c8f308 class14_offset_ring5, its third copy
  KIT_LABEL(0x09c8f308);  // psp_func_09C8F308
  C14_RING5(11001);
  goto class14_part_finish;

  // 0x09c8f3f4 class14_offset_sink
  KIT_LABEL(0x09c8f3f4);
  psp_store_float(part() + EFFECT_PART_POSITION + 4, psp_load_float(part() + EFFECT_PART_POSITION + 4) - SINK_STEP);
  for (u32 i = 0; i < 3; ++i) set_o(i, 0.0f);
  goto class14_part_finish;

  // 0x09c8f410 class14_offset_camera_steps
  KIT_LABEL(0x09c8f410);
  C14_OFFSET_TRACK(13001);
  {
    const f32 d = 10.0f * static_cast<f32>(kit::as_signed(kit::sext16(k())));
    for (u32 i = 0; i < 3; ++i) set_o(i, ox(i) + d * camera_z(i));
  }
  spin();
  goto class14_part_finish;

  // 0x09c8f4e0 class14_offset_ring6_flat
  KIT_LABEL(0x09c8f4e0);
  C14_OFFSET_TRACK(14001);
  {
    const f32 s = psp_load_float(o() + MANAGED_OBJECT_SIZE);
    set_o(0, ox(0) * s);
    set_o(2, ox(2) * s);
  }
  turn(kit::add(kit::mul(k(), RING6), heading()));
  spin();
  goto class14_part_finish;

  // 0x09c8f5c0 class14_offset_owner_height
  KIT_LABEL(0x09c8f5c0);
  C14_OFFSET_TRACK(15001);
  mirror_x((flags_byte() & 1) != 0);
  set_o(1, ox(1) + psp_load_float(owner() + GAME_ACTOR_POSITION + 4) - psp_load_float(part() + EFFECT_PART_POSITION + 4));
  turn(heading());
  spin();
  goto class14_part_finish;

  // 0x09c8f6ac class14_offset_sweep
  KIT_LABEL(0x09c8f6ac);
  set_o(0, SWEEP / static_cast<f32>(reg(R_S1)) * time_f());
  set_o(1, 0.0f);
  set_o(2, 0.0f);
  mirror_x(flags_byte() == 0);
  turn(heading());
  spin();
  goto class14_part_finish;

  // 0x09c8f77c class14_offset_ring6_shifted
  KIT_LABEL(0x09c8f77c);
  C14_OFFSET_TRACK(17001);
  mirror_x(flags_byte() == 1);
  turn(kit::add(kit::mul(kit::sub(kit::sext16(k()), 1), RING6_SHIFTED), heading()));
  spin();
  goto class14_part_finish;

  // 0x09c8f860 class14_offset_ring6_table
  KIT_LABEL(0x09c8f860);
  C14_OFFSET_TRACK(18001);
  scale_xyz();
  turn(kit::add(kit::mul(RING6, kit::sext16(psp_load_u16(CLASS14_UPDATE_RING_STEPS + 2 * kit::sext16(k())))), heading()));
  spin();
  goto class14_part_finish;

  // 0x09c8f960 class14_offset_owner_scaled: its row is used up with or without an owner. Then
  // class14_part_finish: the alpha track unless the part keeps its alpha, and the slot's point;
  // the slot is shown.
  KIT_LABEL(0x09c8f960);
  reg(R_A1) = track(reg(R_S2));
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (owner() != 0) {
    guest_regs.f[12] = time_f();
    reg(R_A2) = off(0);
    KIT_CALL_NOADDR(19001, eboot::key_lerp_vec3);
    scale_xyz();
    turn(heading());
  } else {
    for (u32 i = 0; i < 3; ++i) set_o(i, 0.0f);
  }
  spin();

class14_part_finish:
  KIT_LABEL(0x09c8fa44);  // class14_part_finish
  if (psp_load_u8(part() + EFFECT_PART_NO_ALPHA_TRACK) == 0) C14_TRACK(19002, key_lerp_scalar, part() + EFFECT_PART_ALPHA);
  KIT_LABEL(0x09c8fa48);
  if (psp_load_u32(part() + EFFECT_PART_SLOT) != 0) {
    const u32 slot = psp_load_u32(part() + EFFECT_PART_SLOT);
    if (variant() == 16) {
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + i, psp_load_u32(part() + EFFECT_PART_POSITION + i));
    } else {
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * i, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4 * i) + ox(i));
      }
      psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(o() + MANAGED_OBJECT_POSITION_W));
    }
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & reg(R_FP));
  }
  goto class14_part_next;

  // 0x09c8fae8 class14_part_next: the next index.
class14_part_next:
  KIT_LABEL(0x09c8fae8);
  reg(R_S0) = kit::add(reg(R_S0), 1);
  goto at_09c8faec;

  // 0x09c8faec class14_part_next's test: the next part while there is one, else the update's
  // return (0x09c8fb00 class14_update_return).
at_09c8faec:
  KIT_LABEL(0x09c8faec);  // psp_func_09C8FAEC
  reg(R_S0) = kit::sext16(reg(R_S0));
  reg(R_S3) = kit::add(reg(R_S3), EFFECT_PART_SIZE);
  if (kit::slt(reg(R_S0), reg(R_S6)) != 0) goto class14_part_loop_head;
  goto class14_update_return;  // the epilogue runs as an entry of the update's frame
class14_update_return:
  KIT_LABEL(0x09c8fb00);  // class14_update_return
  for (u32 i = 0; i < 9; ++i) guest_regs.f[20 + i] = std::bit_cast<f32>(psp_load_u32(sp() + UPDATE_F20 + 4 * i));
  KIT_LABEL(0x09c8fb04);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c8fb58 class14_release_parts: a0 the object. Every part's slot (of the variant's count)
// goes back to the manager (the loop 0x09c8fb98, part s1), then the object is killed
// (0x09c8fbc8). 16-byte frame: s0 (object) +0, s1 (part index) +4, s2 (count) +8, ra +12.
constexpr kit::frame_layout CLASS14_RELEASE_PARTS_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class14_release_parts, inner(0x09c8fb98), inner(0x09c8fbc8));
KIT_BODY(class14_release_parts) {
  KIT_BEGIN(class14_release_parts);
  KIT_FRAME_OPEN(CLASS14_RELEASE_PARTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = kit::sext16(psp_load_u16(PART_COUNTS + 2 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));
  if (kit::as_signed(reg(R_S2)) < 1) goto kill;
  do {
    KIT_LABEL(0x09c8fb98);  // the loop: part s1's slot back to the manager
    if (psp_load_u32(part_at(reg(R_S0), reg(R_S1)) + EFFECT_PART_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(part_at(reg(R_S0), reg(R_S1)) + EFFECT_PART_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
      psp_store_u32(part_at(reg(R_S0), reg(R_S1)) + EFFECT_PART_SLOT, 0);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), reg(R_S2)) != 0);
kill:
  KIT_LABEL(0x09c8fbc8);  // the end: the object is killed
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
