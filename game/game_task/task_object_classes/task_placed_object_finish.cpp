// TaskPlacedObject's small methods: the end of its active life with the burst of sub-kind 4, the
// sub-kind's action when it is triggered, the base draw node's point, the retirement from the
// local player's count, the placement on an entity's joint and the four count methods.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_marker_record.h"
#include "game_records/game_task/task_placed_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_CASE_COUNT = 8;
constexpr u32 BURSTING_KIND = 4;
constexpr u32 BURST_SOUND = 77;
constexpr u32 SPAWN_EFFECT_VARIANT = 16;
constexpr u32 SPAWN_KIND = 41;  // the TaskClass2 kind a triggered object leaves
constexpr f32 JOINT_RAISE = 50.0f;

// The burst: 32 bytes, the sound's stack words +0..+8, s0 +16, s1 +20, ra +28.
constexpr u32 BURST_FRAME = 32, BURST_S0 = 16, BURST_S1 = 20, BURST_RA = 28;
// The kind action: 16 bytes, s0 the object +8, ra +12.
constexpr u32 KIND_FRAME = 16, KIND_S0 = 8, KIND_RA = 12;

}  // namespace

// 0x09b843a0 task_placed_object_finish: a0 object. Used up and not drawn, the finished state
// when set, the base node given back, and the burst for sub-kind 4.
KIT_ENTRIES(task_placed_object_finish);
KIT_BODY(task_placed_object_finish) {
  KIT_BEGIN(task_placed_object_finish);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u8(reg(R_S0) + TASK_PLACED_OBJECT_DRAW_ENABLE, 0);
  TASK_OBJECT_STATE_IF_SET(1, TASK_PLACED_OBJECT_FINISH_FINISHED_RECORD);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(2, task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == BURSTING_KIND) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, task_placed_object_burst);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b84448 task_placed_object_burst: a0 object. In the current area a class-0x0e effect and
// sound 77 at the position; then the marker nodes go back (the loop 0x09b844d0
// task_placed_object_free_markers, an entry of the burst with s0 the marker record and s1 its
// number): each set marker node goes back and is cleared, and the burst returns.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_BURST{
    BURST_FRAME, {{R_RA, BURST_RA}, {R_S1, BURST_S1}, {R_S0, BURST_S0}}};
KIT_ENTRIES(task_placed_object_burst, inner(0x09b844d0));
KIT_BODY(task_placed_object_burst) {
  KIT_BEGIN(task_placed_object_burst);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_BURST);
  reg(R_S0) = reg(R_A0);
  if (task_object_in_current_area(reg(R_S0))) {
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A1) = 0;
    guest_regs.f[12] = 0.5f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class0e_at_position);
    TASK_NODE_TAGGED_SOUND_AT(2, reg(R_S0), BURST_SOUND, 1);
  }
  reg(R_S0) = kit::add(reg(R_S0), TASK_PLACED_OBJECT_MARKERS);
  reg(R_S1) = 0;
  KIT_LABEL(0x09b844d0);  // task_placed_object_free_markers
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(TASK_PLACED_OBJECT_MARKER_COUNT)) {
    if (psp_load_u32(reg(R_S0) + TASK_MARKER_RECORD_NODE) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_MARKER_RECORD_NODE);
      KIT_CALL_NOADDR(3, task_slot_free);
      psp_store_u32(reg(R_S0) + TASK_MARKER_RECORD_NODE, 0);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S0) = kit::add(reg(R_S0), TASK_MARKER_RECORD_SIZE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b84510 task_placed_object_kind_action: a0 object. The sub-kind's case from the game's
// table (8 or more: the spawn case 0x09b84548, which goes on into the rest case 0x09b8459c);
// 0x09b845ec calls virtual +36, 0x09b84604 only moves the node. The node update 0x09b84608
// (s0 the object, v1 its base node) gives the node the position; every case ends in the common
// return 0x09b84638.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_KIND_ACTION{KIND_FRAME, {{R_RA, KIND_RA}, {R_S0, KIND_S0}}};
KIT_ENTRIES(task_placed_object_kind_action, inner(0x09b84548), inner(0x09b8459c), inner(0x09b845ec),
            inner(0x09b84604), inner(0x09b84608), inner(0x09b84638));
KIT_BODY(task_placed_object_kind_action) {
  KIT_BEGIN(task_placed_object_kind_action);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_KIND_ACTION);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) < KIND_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(TASK_PLACED_OBJECT_FINISH_KIND_CASES + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  }
  KIT_LABEL(0x09b84548);  // task_placed_object_kind_spawn
  if (task_object_in_current_area(reg(R_S0))) {
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A1) = SPAWN_EFFECT_VARIANT;
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class0e_at_position);
  }
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  reg(R_A3) = SPAWN_KIND;
  reg(R_T0) = psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID);
  reg(R_T1) = psp_load_u8(reg(R_S0) + TASK_PLACED_OBJECT_SKILL_FLAG);
  KIT_CALL(0x09b84594, spawn_task_object_13);  // resumes in the rest case, 0x09b8459c
  TASK_OBJECT_STATE_IF_SET(3, REST_RECORD);
  reg(R_V1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  goto node_update;
  KIT_LABEL(0x09b845ec);  // task_placed_object_kind_call36
  KIT_CALL_TO_NOADDR(4, task_forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT36));
  goto kind_return;
  KIT_LABEL(0x09b84604);  // task_placed_object_kind_node
  reg(R_V1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
node_update:;
  KIT_LABEL(0x09b84608);  // task_placed_object_node_update
  if (reg(R_V1) != 0) node_forms::sync_node(reg(R_S0), reg(R_V1));
kind_return:;
  KIT_LABEL(0x09b84638);  // task_placed_object_kind_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b84648 task_placed_object_retire: a0 object. A counted object leaves its group's count
// through virtual +80 (group 2) or +72 (group 1); then the default state.
KIT_ENTRIES(task_placed_object_retire);
KIT_BODY(task_placed_object_retire) {
  KIT_BEGIN(task_placed_object_retire);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 counted = psp_load_u8(reg(R_S0) + TASK_PLACED_OBJECT_COUNT_KIND);
    if (counted == 1 || counted == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
      KIT_CALL_TO_NOADDR(1, task_forms::virtual_slot(reg(R_S0), counted == 2 ? TASK_PLACED_OBJECT_VIRTUAL_COUNT_OUT_B
                                                                             : TASK_PLACED_OBJECT_VIRTUAL_COUNT_OUT_A));
    }
  }
  reg(R_A0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_TAIL(task_object_reset_vector120);
  KIT_END();
}

// 0x09b846b8 task_placed_object_follow_joint: a0 object. On the joint +256 of the entity +228:
// the offset +240 turned by the joint's axes, added to its translation, raised 50.
KIT_ENTRIES(task_placed_object_follow_joint);
KIT_BODY(task_placed_object_follow_joint) {
  KIT_BEGIN(task_placed_object_follow_joint);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_PLACED_OBJECT_JOINT_ENTITY);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_PLACED_OBJECT_JOINT_INDEX));
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    const u32 m = reg(R_V0), o = reg(R_S0) + TASK_PLACED_OBJECT_JOINT_OFFSET;
    const f32 ox = psp_load_float(o), oy = psp_load_float(o + VEC4_Y), oz = psp_load_float(o + VEC4_Z);
    f32 r[3];
    for (u32 j = 0; j < 3; ++j) {
      r[j] = ox * psp_load_float(m + 4 * j) + oy * psp_load_float(m + MATRIX4_ROW_1 + 4 * j) + oz * psp_load_float(m + MATRIX4_ROW_2 + 4 * j);
    }
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION, psp_load_float(m + MATRIX4_ROW_3) + r[0]);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, (psp_load_float(m + MATRIX4_ROW_3 + 4 * 1) + r[1]) + JOINT_RAISE);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 8, psp_load_float(m + MATRIX4_ROW_3 + 4 * 2) + r[2]);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b84eb8 task_placed_object_count_in_a: a0 object, a1 owner. The local player's object
// counts in GameState byte +908 (count kind 1).
KIT_BODY(task_placed_object_count_in_a) {
  KIT_ENTER(task_placed_object_count_in_a);
  node_forms::count_local_player(reg(R_A0), reg(R_A1), GAME_STATE_TASK_COUNTER_A, TASK_PLACED_OBJECT_COUNT_KIND, 1);
  KIT_RETURN();
}

// 0x09b84ef8 task_placed_object_count_out_a: GameState byte +908 one lower.
KIT_BODY(task_placed_object_count_out_a) {
  KIT_ENTER(task_placed_object_count_out_a);
  node_forms::uncount_local_player(GAME_STATE_TASK_COUNTER_A);
  KIT_RETURN();
}

// 0x09b84f10 task_placed_object_count_in_b: a0 object, a1 owner. The local player's object
// counts in GameState byte +910 (count kind 2).
KIT_BODY(task_placed_object_count_in_b) {
  KIT_ENTER(task_placed_object_count_in_b);
  node_forms::count_local_player(reg(R_A0), reg(R_A1), GAME_STATE_TASK_COUNTER_B, TASK_PLACED_OBJECT_COUNT_KIND, 2);
  KIT_RETURN();
}

// 0x09b84f50 task_placed_object_count_out_b: GameState byte +910 one lower.
KIT_BODY(task_placed_object_count_out_b) {
  KIT_ENTER(task_placed_object_count_out_b);
  node_forms::uncount_local_player(GAME_STATE_TASK_COUNTER_B);
  KIT_RETURN();
}

}  // namespace game::game_task
