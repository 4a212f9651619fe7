// The em02 monster's flag-phase counter (kinds 36 and 71), the three world objects it keeps at
// joints of its model in the area manager's table, and the spawners that pick their classes by
// the monster's kind. Main thread only, while em02 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game/game_sub/object_classes_1/detached_part.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

using namespace game_sub::detached;

constexpr u32 KIND_2 = 2, KIND_36 = 36, KIND_71 = 71;
constexpr u32 LIMIT_SET_36 = 40, LIMIT_CLEAR_36 = 50, LIMIT_71 = 60;
constexpr u32 AT_REST = 0xFF;

constexpr u32 FIXED_SELECTOR = 6, SELECTOR_CASES = 6;
constexpr u32 DEFAULT_CODE_2 = 1007, DEFAULT_CODE_71 = 1047, DEFAULT_CODE_OTHER = 1008;
constexpr u32 OBJECT_COUNT = 3;
constexpr u32 ENTRY_KIND = 2, KEPT_FLAG = 1;
constexpr u32 NO_HANDLE = 0xFF;
// The creating routine's 80-byte frame: the position +32, the world-object record +48.
constexpr u32 VECTOR = 32, RECORD = 48;

constexpr u32 CLASS1C_VARIANT = 38;
constexpr f32 CLASS1C_SCALE = 1.0f;
constexpr u32 EFFECT_JOINT = 51, CLASS11_SIZE = 1;
constexpr u32 ANGLED_SUBTYPE_71 = 13, ANGLED_SUBTYPE = 11, TAGGED_SUBTYPE = 12;
constexpr u32 QUARTER_TURN = 0x4000;

u32 state_object() { return psp_load_u32(PLAY_STATE_PTR); }
u32 joint_of(u32 i) { return kit::sext8(psp_load_u8(EM02_JOINT_PAIRS + 2 * i)); }
u32 start_count_of(u32 i) { return kit::sext8(psp_load_u8(EM02_JOINT_PAIRS + 2 * i + 1)); }
void store_code(u32 code) { psp_store_u16(kit::add(reg(R_SP), RECORD + AREA_REQUEST_KIND), code); }

}  // namespace

// 0x09d1f4a0 em02_flag_phase_update: a0 the monster. Times flag 0x20 of the motion flags for
// kinds 36 and 71: the counter runs while it is set until it passes the first limit (phase 1),
// and after it clears until it passes the second (the counter rests at -1).
KIT_BODY(em02_flag_phase_update) {
  KIT_ENTER(em02_flag_phase_update);
  {
    const u32 m = reg(R_A0), kind = steps::kind_of(m);
    if (kind == KIND_36 || kind == KIND_71) {
      const u32 limit_set = kind == KIND_36 ? LIMIT_SET_36 : LIMIT_71;
      const u32 limit_clear = kind == KIND_36 ? LIMIT_CLEAR_36 : LIMIT_71;
      const u32 phase = psp_load_u8(m + EM02_MONSTER_PHASE);
      const u32 counter = psp_load_u8(m + EM02_MONSTER_PHASE_COUNTER);
      if (steps::phase_flag(m)) {
        if (phase == 1) {
          psp_store_u8(m + EM02_MONSTER_PHASE_COUNTER, 0);
        } else if (phase == 0) {
          const u32 next = kit::add(counter, 1) & 0xFF;
          psp_store_u8(m + EM02_MONSTER_PHASE_COUNTER, next);
          if (kit::as_signed(kit::sext8(next)) > kit::as_signed(limit_set)) {
            psp_store_u8(m + EM02_MONSTER_PHASE, kit::add(phase, 1) & 0xFF);
            psp_store_u8(m + EM02_MONSTER_PHASE_COUNTER, 0);
          }
        }
      } else {
        psp_store_u8(m + EM02_MONSTER_PHASE, 0);
        if (counter != AT_REST) {
          const u32 next = kit::add(counter, 1) & 0xFF;
          psp_store_u8(m + EM02_MONSTER_PHASE_COUNTER, next);
          if (kit::as_signed(kit::sext8(next)) > kit::as_signed(limit_clear)) {
            psp_store_u8(m + EM02_MONSTER_PHASE_COUNTER, AT_REST);
          }
        }
      }
    }
  }
  KIT_RETURN();
}

// 0x09d1f578 em02_joint_objects_create: a0 the monster. The three world objects at the joints of
// the joint table, their handles (or -1) in JOINT_HANDLES. The entry code comes from the kind's
// case entries (0x09d1f604 .. 0x09d1f72c, each storing it in the record) or the kind's default;
// 0x09d1f734 sets up the loop 0x09d1f748. 80-byte frame: s0 (the monster) +8, s1 (the object's
// number) +12, s2 (its joint pair) +16, s3 (its radius) +20, s4 (its handle byte) +24, ra +28,
// the position +32, the world-object record +48.
constexpr kit::frame_layout FRAME_80_RA_S0_S1_S2_S3_S4{
    80, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(em02_joint_objects_create, inner(0x09d1f604), inner(0x09d1f610), inner(0x09d1f61c),
            inner(0x09d1f628), inner(0x09d1f634), inner(0x09d1f640), inner(0x09d1f680), inner(0x09d1f68c),
            inner(0x09d1f698), inner(0x09d1f6a4), inner(0x09d1f6b0), inner(0x09d1f6bc), inner(0x09d1f6f0),
            inner(0x09d1f6fc), inner(0x09d1f708), inner(0x09d1f714), inner(0x09d1f720), inner(0x09d1f72c),
            inner(0x09d1f734), inner(0x09d1f748));
KIT_BODY(em02_joint_objects_create) {
  KIT_BEGIN(em02_joint_objects_create);
  KIT_FRAME_OPEN(FRAME_80_RA_S0_S1_S2_S3_S4);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(state_object() + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) != 0) {
    reg(R_V1) = FIXED_SELECTOR;
  } else {
    reg(R_V1) = kit::sext8(psp_load_u8(psp_load_u32(state_object() + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
  }
  if (steps::kind_of(reg(R_S0)) == KIND_2) {
    if (reg(R_V1) < SELECTOR_CASES) KIT_JUMP(psp_load_u32(EM02_JOINT_CODES_2 + 4 * reg(R_V1)));
    store_code(DEFAULT_CODE_2);
  } else if (steps::kind_of(reg(R_S0)) == KIND_71) {
    if (reg(R_V1) < SELECTOR_CASES) KIT_JUMP(psp_load_u32(EM02_JOINT_CODES_71 + 4 * reg(R_V1)));
    store_code(DEFAULT_CODE_71);
  } else {
    if (reg(R_V1) < SELECTOR_CASES) KIT_JUMP(psp_load_u32(EM02_JOINT_CODES_OTHER + 4 * reg(R_V1)));
    store_code(DEFAULT_CODE_OTHER);
  }
  goto objects_setup;

  // kind 2
  KIT_LABEL(0x09d1f604);
  store_code(1007);
  goto objects_setup;
  KIT_LABEL(0x09d1f610);
  store_code(1072);
  goto objects_setup;
  KIT_LABEL(0x09d1f61c);
  store_code(1007);
  goto objects_setup;
  KIT_LABEL(0x09d1f628);
  store_code(1007);
  goto objects_setup;
  KIT_LABEL(0x09d1f634);
  store_code(1033);
  goto objects_setup;
  KIT_LABEL(0x09d1f640);
  store_code(1055);
  goto objects_setup;
  // kind 71
  KIT_LABEL(0x09d1f680);
  store_code(1047);
  goto objects_setup;
  KIT_LABEL(0x09d1f68c);
  store_code(1074);
  goto objects_setup;
  KIT_LABEL(0x09d1f698);
  store_code(1009);
  goto objects_setup;
  KIT_LABEL(0x09d1f6a4);
  store_code(1009);
  goto objects_setup;
  KIT_LABEL(0x09d1f6b0);
  store_code(1041);
  goto objects_setup;
  KIT_LABEL(0x09d1f6bc);
  store_code(1057);
  goto objects_setup;
  // every other kind
  KIT_LABEL(0x09d1f6f0);
  store_code(1008);
  goto objects_setup;
  KIT_LABEL(0x09d1f6fc);
  store_code(1073);
  goto objects_setup;
  KIT_LABEL(0x09d1f708);
  store_code(1008);
  goto objects_setup;
  KIT_LABEL(0x09d1f714);
  store_code(1008);
  goto objects_setup;
  KIT_LABEL(0x09d1f720);
  store_code(1036);
  goto objects_setup;
  KIT_LABEL(0x09d1f72c);
  store_code(1056);

objects_setup:
  KIT_LABEL(0x09d1f734);
  reg(R_S1) = 0;
  reg(R_S2) = EM02_JOINT_PAIRS;
  reg(R_S3) = EM02_JOINT_RADII;
  reg(R_S4) = kit::add(reg(R_S0), EM02_MONSTER_JOINT_HANDLES);
objects_loop:
  KIT_LABEL(0x09d1f748);
  {
    const u32 record = kit::add(reg(R_SP), RECORD);
    psp_store_u32(record + AREA_REQUEST_RADIUS, psp_load_u32(reg(R_S3)));
    psp_store_u16(record + AREA_REQUEST_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    psp_store_u8(record + AREA_REQUEST_BYTE_26, KEPT_FLAG);
    psp_store_u16(record + AREA_REQUEST_HALF_28, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), VECTOR);
  reg(R_A2) = joint_of(reg(R_S1));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_u32(reg(R_SP) + VECTOR + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_u16(reg(R_SP) + RECORD + AREA_REQUEST_COUNT, start_count_of(reg(R_S1)) & 0xFFFF);
  psp_store_u16(reg(R_SP) + RECORD + AREA_REQUEST_HALF_20, ENTRY_KIND);
  reg(R_A0) = state_object();
  reg(R_A1) = kit::add(reg(R_SP), RECORD);
  reg(R_A2) = kit::add(reg(R_SP), VECTOR);
  KIT_CALL_NOADDR(2, eboot::area_manager_add_object);
  psp_store_u8(reg(R_S4), reg(R_V0) & 0xFF);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S2) = kit::add(reg(R_S2), 2);
  reg(R_S3) = kit::add(reg(R_S3), 4);
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (reg(R_S1) < OBJECT_COUNT) goto objects_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f7e0 em02_joint_objects_update: a0 the monster. Each live joint object moved to its joint
// (the height the ground's) and let go once its count has run out. The loop 0x09d1f810 takes the
// object's number in s1 and its handle byte in s3. 48-byte frame: s0 (the monster) +8, s1 +12,
// s2 (the joint pair) +16, s3 +20, s4 +24, ra +28, the position +32.
constexpr kit::frame_layout FRAME_48_RA_S0_S1_S2_S3_S4{
    48, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(em02_joint_objects_update, inner(0x09d1f810));
KIT_BODY(em02_joint_objects_update) {
  KIT_BEGIN(em02_joint_objects_update);
  KIT_FRAME_OPEN(FRAME_48_RA_S0_S1_S2_S3_S4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = EM02_JOINT_PAIRS;
  reg(R_S3) = kit::add(reg(R_A0), EM02_MONSTER_JOINT_HANDLES);
  reg(R_S4) = kit::add(reg(R_SP), VECTOR);
follow_loop:
  KIT_LABEL(0x09d1f810);
  if (psp_load_u8(reg(R_S3)) != NO_HANDLE) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = kit::sext8(psp_load_u8(reg(R_S2)));
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    psp_store_u32(reg(R_S4) + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = state_object();
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S3)));
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(2, eboot::area_manager_set_position);
    reg(R_A0) = state_object();
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S3)));
    KIT_CALL_NOADDR(3, eboot::area_manager_get);
    if ((reg(R_V0) & 0xFFFF) == 0) {
      reg(R_A0) = state_object();
      reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S3)));
      KIT_CALL_NOADDR(4, eboot::area_manager_call_a);
      psp_store_u8(reg(R_S3), NO_HANDLE);
    }
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S2) = kit::add(reg(R_S2), 2);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S1) < OBJECT_COUNT) goto follow_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f8b8 em02_joint_objects_release: a0 the monster; every live joint object let go. The loop
// 0x09d1f8d8 takes the object's number in s1 and its handle byte in s2. 16-byte frame: s0 (the
// monster) +0, s1 +4, s2 +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em02_joint_objects_release, inner(0x09d1f8d8));
KIT_BODY(em02_joint_objects_release) {
  KIT_BEGIN(em02_joint_objects_release);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = kit::add(reg(R_A0), EM02_MONSTER_JOINT_HANDLES);
release_loop:
  KIT_LABEL(0x09d1f8d8);
  if (psp_load_u8(reg(R_S2)) != NO_HANDLE) {
    reg(R_A0) = state_object();
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2)));
    KIT_CALL_NOADDR(1, eboot::area_manager_call_a);
    psp_store_u8(reg(R_S2), NO_HANDLE);
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S1) < OBJECT_COUNT) goto release_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f928 em02_spawn_class11_or_1c: a0 the monster, a1 and a2 passed on for kind 71. Kind 71:
// one class-0x1c object; other kinds: two class-0x11 objects at joint 51. 16-byte frame: s0 (the
// monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em02_spawn_class11_or_1c) {
  KIT_BEGIN(em02_spawn_class11_or_1c);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (steps::kind_of(reg(R_S0)) == KIND_71) {
    reg(R_A3) = reg(R_A2);
    reg(R_A2) = reg(R_A1);
    reg(R_A1) = CLASS1C_VARIANT;
    guest_regs.f[12] = CLASS1C_SCALE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class1c_on_entity_scaled);
  } else {
    reg(R_A1) = EFFECT_JOINT;
    reg(R_A2) = 1;
    reg(R_A3) = CLASS11_SIZE;
    KIT_CALL_NOADDR(2, game_sub::spawn_class11_at_joint);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EFFECT_JOINT;
    reg(R_A2) = 2;
    reg(R_A3) = CLASS11_SIZE;
    KIT_CALL_NOADDR(3, game_sub::spawn_class11_at_joint);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f998 em02_spawn_task_object_angled: a0 the monster, a1 the angle, a2 the heading offset.
// Kind 71: a class-28 task object of subtype 13; other kinds: a class-08 one of subtype 11 at
// joint 51. 16-byte frame with ra at +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em02_spawn_task_object_angled) {
  KIT_BEGIN(em02_spawn_task_object_angled);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (steps::kind_of(reg(R_A0)) == KIND_71) {
    reg(R_T1) = reg(R_A2);
    reg(R_T0) = reg(R_A1);
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A2) = ANGLED_SUBTYPE_71;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::spawn_task_object_28);
  } else {
    reg(R_T2) = reg(R_A2);
    reg(R_T1) = reg(R_A1);
    reg(R_T0) = 0;
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A2) = EFFECT_JOINT;
    reg(R_A3) = ANGLED_SUBTYPE;
    KIT_CALL_NOADDR(2, game_task::spawn_task_object_08);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fa08 em02_spawn_task_object_tagged: a0 the monster, a1 the tag. Kind 71: a class-28 task
// object of subtype 12; other kinds: a class-08 one of subtype 12 at joint 0, a quarter turn.
// 16-byte frame with ra at +12.
KIT_BODY(em02_spawn_task_object_tagged) {
  KIT_BEGIN(em02_spawn_task_object_tagged);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (steps::kind_of(reg(R_A0)) == KIND_71) {
    reg(R_A3) = reg(R_A1);
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A2) = TAGGED_SUBTYPE;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(1, game_task::spawn_task_object_28);
  } else {
    reg(R_T0) = reg(R_A1);
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A2) = 0;
    reg(R_A3) = TAGGED_SUBTYPE;
    reg(R_T1) = QUARTER_TURN;
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(2, game_task::spawn_task_object_08);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
