// The running state of the motion emitter (class 0x3A): every counted frame it decorates its owner
// with class-0x21 pieces chosen by the owner's motion: a spark from joint 16 every fourth frame,
// the motion table's two frame windows or the idle cycle, and the cues of three motions.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/effect_spawns.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_WINDOW_SIZE = 20;
constexpr u32 MOTION_SCALE = 96;            // 4 x f32
constexpr u32 SPARK_JOINT = 16;
constexpr u32 CUE_JOINT = 14;
constexpr u32 CODE_SWING = 0x440;   // cues at frames 26 and 36
constexpr u32 CODE_SLAM = 0x43E;    // two cues at frame 66
constexpr u32 CODE_STRIKE = 0x414;  // joint cues at frames 28 and 38
constexpr u32 ID_SPARK = 0x214D, ID_GLOW = 0x224C, ID_CUE = 0x204C;

u32 object() { return reg(R_S0); }
u32 owner() { return word(object() + MANAGED_OBJECT_OWNER); }
u32 frame_number() { return kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_56)); }
u32 table_a() { return word(object() + MANAGED_OBJECT_MODEL); }
u32 table_b() { return word(object() + MANAGED_OBJECT_DRAW_RECORD); }
u32 scale() { return object() + MOTION_SCALE; }
u32 manager() { return word(OBJECT_MANAGER_PTR); }
u32 slot(u32 offset) { return reg(R_SP) + offset; }
f32 f_bits(u32 bits) {
  f32 f;
  __builtin_memcpy(&f, &bits, 4);
  return f;
}

// (frame - k) divisible by n, by the signed 32-bit division of the signed 16-bit frame count.
bool on_beat(u32 k, u32 n) {
  kit::div(frame_number() - k, n);
  return guest_regs.hi == 0;
}

struct CycleRow {
  u32 k, n, t0, t1, t2;
  bool turned;
  u32 data[3];
};
constexpr CycleRow IDLE_CYCLE[] = {
    {0, 14, 11, 2, 18, false, {0x09BB7E28, 0x09BB7E40, 0x09BB7E68}},
    {4, 14, 12, 2, 18, false, {0x09BB7E80, 0x09BB7E98, 0x09BB7EC0}},
    {8, 14, 11, 2, 18, true, {0x09BB7ED8, 0x09BB7EF0, 0x09BB7F18}},
    {12, 14, 12, 2, 18, true, {0x09BB7F30, 0x09BB7F48, 0x09BB7F70}},
    {2, 12, 13, 4, 3, false, {0x09BB7F88, 0x09BB7FA0, 0x09BB7FC8}},
    {8, 12, 14, 4, 3, false, {0x09BB7FE0, 0x09BB7FF8, 0x09BB8020}},
};
constexpr u32 IDLE_ROWS = sizeof(IDLE_CYCLE) / sizeof(IDLE_CYCLE[0]);

}  // namespace

// 0x09aaedb8 motion_emitter_run: a0 = the object. The frame holds the spawner's stack words at +0,
// the joint's position J at +0x20, the rotation R at +0x30, the spin V at +0x40, the handler
// record's copy at +0x50; s0 (the object) at +0x78, ra at +0x7C. The table scan (head 0x09aaf030)
// keeps its row in t0, the row index in t1, the owner's motion code in t2 and the last match in v1;
// the pattern calls start at 0x09aaf050 with v1 = the match; 0x09aaf08c and 0x09aaf090 are the
// shared exit.
constexpr kit::frame_layout MOTION_EMITTER_RUN_FRAME{128, {{R_RA, 0x7C}, {R_S0, 0x78}}};
KIT_ENTRIES(motion_emitter_run, inner(0x09aaf030), inner(0x09aaf050), inner(0x09aaf08c), inner(0x09aaf090));
KIT_BODY(motion_emitter_run) {
  KIT_BEGIN(motion_emitter_run);
  KIT_FRAME_OPEN(MOTION_EMITTER_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((word(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_HOLD) != 0) {
    MEMBER_RECORD_INSTALL(1, object() + MANAGED_OBJECT_STATE, MOTION_EMITTER_MOTION_HELD_RECORD, 0x50);
    goto exit;
  }
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto exit;
  if ((word(owner() + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_EMITTING) == 0) goto exit;
  if (on_beat(0, 4)) {
    reg(R_A0) = owner();
    reg(R_A1) = slot(0x20);
    reg(R_A2) = SPARK_JOINT;
    KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
    RANDOM_ANGLE(4);
    store_quad(slot(0x30), 0.0f, 0.0f, angle_from(reg(R_V0)), 0.0f);
    reg(R_A0) = word(GAME_STATE_PTR);
    KIT_CALL_NOADDR(5, eboot::random_fraction);
    store_quad(slot(0x40), 0.0f, 0.0f, (guest_regs.f[0] * f_bits(0x3C0EFA36) + f_bits(0x3B64C389)) / 6.0f, 0.0f);
    piece_args(ID_SPARK, manager() + OBJECT_MANAGER_SET1_MODELS, manager() + OBJECT_MANAGER_SET1_DRAWS, 32, 6, slot(0x20),
               slot(0x30), scale(), {0x09BB8038, slot(0x40), 0x09BB8060, 0x09BB8088});
    KIT_CALL_NOADDR(6, game_sub::spawn_class21);
  }
  reg(R_V1) = 0xFFFFFFFF;
  reg(R_T0) = MOTION_WINDOWS;
  reg(R_T1) = 0;
  reg(R_T2) = psp_load_u16(owner() + GAME_ACTOR_MOTION_ID);
  if (kit::slt(kit::sext16(psp_load_u16(reg(R_T0))), 0)) goto patterns;

  KIT_LABEL(0x09aaf030);  // the scan: the last row with the owner's code wins
  while (!kit::slt(kit::sext16(psp_load_u16(reg(R_T0))), 0)) {
    if (kit::sext16(psp_load_u16(reg(R_T0))) == reg(R_T2)) reg(R_V1) = reg(R_T1);
    reg(R_T0) += MOTION_WINDOW_SIZE;
    reg(R_T1) += 1;
  }

patterns:
  KIT_LABEL(0x09aaf050);
  reg(R_A0) = object();
  if (kit::slt(reg(R_V1), 0)) {
    KIT_CALL_NOADDR(7, effect3a_cycle_pieces);
  } else {
    reg(R_A1) = reg(R_V1);
    KIT_CALL_NOADDR(8, effect3a_window_pieces);
  }
  reg(R_A0) = object();
  KIT_CALL_NOADDR(9, effect3a_motion_cues);
  psp_store_u16(object() + MANAGED_OBJECT_HALF_56, (frame_number() + 1) & 0xFFFF);

exit:
  KIT_LABEL(0x09aaf08c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aaf090);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09aaf0a0 effect3a_cycle_pieces: a0 = the object; the idle cycle of six periodic pieces, each
// test reading the frame count afresh. The frame holds the spawner's stack words at +0, the
// rotation at +0x20; s0 (the object) at +0x80, s1 (the row) at +0x84, ra at +0x88.
constexpr kit::frame_layout EFFECT3A_CYCLE_PIECES_FRAME{144, {{R_RA, 0x88}, {R_S1, 0x84}, {R_S0, 0x80}}};
KIT_BODY(effect3a_cycle_pieces) {
  KIT_BEGIN(effect3a_cycle_pieces);
  KIT_FRAME_OPEN(EFFECT3A_CYCLE_PIECES_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < IDLE_ROWS; reg(R_S1) += 1) {
    const CycleRow& row = IDLE_CYCLE[reg(R_S1)];
    if (!on_beat(row.k, row.n)) continue;
    store_quad(slot(0x20), 0.0f, 0.0f, row.turned ? PI : 0.0f, 0.0f);
    piece_args(ID_GLOW, owner(), table_a(), table_b(), row.t0, row.t1, row.t2, slot(0x20),
               {scale(), row.data[0], row.data[1], row.data[2]});
    KIT_CALL_NOADDR(1, game_sub::spawn_class21_owned);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaf490 effect3a_window_pieces: a0 = the object, a1 = the motion table's row. For each of the
// row's two windows that is open (the owner has reached its first frame but not its second), a
// turned glow every third frame and a spark every fourth. The frame holds the spawner's stack words
// at +0, the turn K at +0x20, the rotation R at +0x30, the spin V at +0x40; s0 (the object) at
// +0xB0, s1 (the row) at +0xB4, s2 (the window, 0 or 1) at +0xB8, ra at +0xBC, f20 at +0xC0.
constexpr kit::frame_layout EFFECT3A_WINDOW_PIECES_FRAME{208, {{R_RA, 0xBC}, {R_S2, 0xB8}, {R_S1, 0xB4}, {R_S0, 0xB0}}};
KIT_BODY(effect3a_window_pieces) {
  KIT_BEGIN(effect3a_window_pieces);
  KIT_FRAME_OPEN(EFFECT3A_WINDOW_PIECES_FRAME);
  psp_store_float(slot(0xC0), guest_regs.f[20]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = MOTION_WINDOWS + MOTION_WINDOW_SIZE * reg(R_A1);
  for (reg(R_S2) = 0; reg(R_S2) < 2; reg(R_S2) += 1) {
    reg(R_A0) = owner() + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S1) + 4 + 8 * reg(R_S2));
    KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) == 0) continue;
    reg(R_A0) = owner() + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S1) + 8 + 8 * reg(R_S2));
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) != 0) continue;
    if (on_beat(0, 3)) {
      store_quad(slot(0x20), 0.0f, reg(R_S2) == 0 ? PI : -PI, 0.0f, 0.0f);
      piece_args(ID_GLOW, owner(), table_a(), table_b(), 15, 4, reg(R_S2) == 0 ? 8 : 13, slot(0x20),
                 {scale(), 0x09BB80A8, 0x09BB80C0, 0x09BB80E8});
      KIT_CALL_NOADDR(3, game_sub::spawn_class21_owned);
    }
    if (on_beat(0, 4)) {
      RANDOM_ANGLE(4);
      store_quad(slot(0x30), 0.0f, 0.0f, angle_from(reg(R_V0)), 0.0f);
      reg(R_A0) = word(GAME_STATE_PTR);
      KIT_CALL_NOADDR(5, eboot::random_fraction);
      store_quad(slot(0x40), 0.0f, 0.0f, guest_regs.f[0] * f_bits(0x3C8EFA36) + f_bits(0x3C8EFA36), 0.0f);
      piece_args(ID_SPARK, owner(), manager() + OBJECT_MANAGER_SET1_MODELS, manager() + OBJECT_MANAGER_SET1_DRAWS, 32, 4,
                 reg(R_S2) == 0 ? 8 : 13, slot(0x30), {scale(), 0x09BB8108, slot(0x40), 0x09BB8120, 0x09BB8148});
      KIT_CALL_NOADDR(6, game_sub::spawn_class21_owned_spin);
    }
  }
  guest_regs.f[20] = psp_load_float(slot(0xC0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The cue's turn R = (0, u x pi, 0, 0) from a fresh draw, after the cue's frame test passed.
#define CUE_TURN(N)                                                              \
  do {                                                                           \
    reg(R_A0) = word(GAME_STATE_PTR);                                            \
    KIT_CALL_NOADDR(N, eboot::random_fraction);                                  \
    store_quad(slot(0x20), 0.0f, guest_regs.f[0] * PI, 0.0f, 0.0f);              \
  } while (0)

// 0x09aafa10 effect3a_motion_cues: a0 = the object; the pieces at fixed frames of three motions,
// each frame tested as the owner's layer 0 passes it. The frame holds the spawner's stack words at
// +0, the turn R at +0x20, the joint's point J at +0x30; s0 (the object) at +0xA0, s1 (the cue, 0
// or 1) at +0xA4, ra at +0xA8, f20 at +0xB0.
constexpr kit::frame_layout EFFECT3A_MOTION_CUES_FRAME{192, {{R_RA, 0xA8}, {R_S1, 0xA4}, {R_S0, 0xA0}}};
KIT_BODY(effect3a_motion_cues) {
  KIT_BEGIN(effect3a_motion_cues);
  KIT_FRAME_OPEN(EFFECT3A_MOTION_CUES_FRAME);
  psp_store_float(slot(0xB0), guest_regs.f[20]);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 2; reg(R_S1) += 1) {
    const u32 code = psp_load_u16(owner() + GAME_ACTOR_MOTION_ID);
    f32 at;
    if (code == CODE_SWING)
      at = reg(R_S1) == 0 ? 26.0f : 36.0f;
    else if (code == CODE_SLAM)
      at = 66.0f;
    else if (code == CODE_STRIKE)
      at = reg(R_S1) == 0 ? 28.0f : 38.0f;
    else
      break;
    reg(R_A0) = owner() + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = at;
    KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
    if (reg(R_V0) != 1) continue;
    CUE_TURN(2);
    if (psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) == CODE_STRIKE) {
      reg(R_A0) = owner();
      reg(R_A1) = slot(0x30);
      reg(R_A2) = CUE_JOINT;
      KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
      for (u32 i = 0; i < 4; ++i)
        psp_store_float(slot(0x30) + 4 * i, psp_load_float(slot(0x30) + 4 * i) + psp_load_float(MOTION_EMITTER_JOINT_OFFSET + 4 * i));
      piece_args(ID_CUE, table_a(), table_b(), 17 + reg(R_S1), 12, slot(0x30), slot(0x20), scale(),
                 {0x09BB8238, 0x09BB8208, 0x09BB81E0});
      KIT_CALL_NOADDR(4, game_sub::spawn_class21_at_point);
    } else {
      const bool swing = psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) == CODE_SWING;
      piece_args(ID_CUE, owner(), table_a(), table_b(), 17, 12, swing ? 16 : 3, MOTION_EMITTER_JOINT_OFFSET,
                 {slot(0x20), scale(), swing ? 0x09BB8288u : 0x09BB8260u, 0x09BB8208, 0x09BB81E0});
      KIT_CALL_NOADDR(5, game_sub::spawn_class21_owned_offset);
    }
  }
  guest_regs.f[20] = psp_load_float(slot(0xB0));
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CUE_TURN

}  // namespace game::game_task
