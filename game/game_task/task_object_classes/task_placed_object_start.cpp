// TaskPlacedObject's start state and active step. The start loads the sub-kind's record row,
// runs the sub-kind's start case (plain, marker, attached or inert), gives the object its base
// draw node and its markers' nodes, a serial and the handler of the active step. The active step
// counts the object's frames to its life end and runs the sub-kind's step: the trigger (the
// release of its effect and a TaskClass2), the target watch or the countdown on a target joint.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/task_object_sound.h"
#include "game/game_task/task_object_classes/task_placed_object.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace placed_object;

constexpr u32 CASE_COUNT = 8;
constexpr u32 NO_ROW = 0xFFFF;
constexpr u32 MARKER_WORD = 0xFFFF;  // +26 of an object with markers
constexpr u32 UPRIGHT_MARKER = 2, RAISED_MARKER = 1;
constexpr f32 RAISED_MARKER_HEIGHT = 5.0f;
constexpr u32 SOUND_MARKERS = 137, SOUND_RELEASE = 147, SOUND_COUNTDOWN = 79;
constexpr u32 LIFE_FRAMES = 9001;
constexpr u32 COUNTDOWN_FRAMES = 225;
constexpr u32 HELD = 99, FIRED = 5;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }
u32 sub_kind(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND); }
u32 table_word(u32 offset) { return psp_load_u32(TASK_PLACED_OBJECT_START_WORDS + offset); }

// The draw callback RECORD into the node in REG for the object in OBJ when it is set (call N).
#define PLACED_NODE_CALLBACK(N, NODE_REG, OBJ_REG, RECORD)                                              \
  do {                                                                                                  \
    kit::reg(R_A0) = (RECORD);                                                                          \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                       \
    if (kit::reg(R_V0) != 0) {                                                                          \
      psp_store_u32(kit::reg(NODE_REG) + TASK_SLOT_TARGET, kit::reg(OBJ_REG));                         \
      ::game::game_task::task_forms::copy_record(kit::reg(NODE_REG) + TASK_SLOT_DRAW_RECORD, (RECORD)); \
    }                                                                                                   \
  } while (0)

}  // namespace

// 0x09b83418 task_placed_object_start: a0 object. The object in s0, the base node in s1; the start
// cases are its inner entries, reached through the table 0x09c10328 with v1 = 4 x sub-kind.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_START{64, {{R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(task_placed_object_start, inner(0x09b834a8), inner(0x09b834ac), inner(0x09b834dc), inner(0x09b8358c),
            inner(0x09b8365c), inner(0x09b83694), inner(0x09b83698));
KIT_BODY(task_placed_object_start) {
  KIT_BEGIN(task_placed_object_start);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 object = kit::reg(R_S0);
    psp_store_u8(object + TASK_PLACED_OBJECT_DRAW_ENABLE, 1);
    psp_store_u8(object + TASK_OBJECT_ROW_OWNER_INDEX, 255);
    psp_store_u8(object + TASK_OBJECT_ROW_PHASE, 0);
    psp_store_u8(object + TASK_OBJECT_ROW_BYTE22, 0);
    psp_store_u32(object + TASK_OBJECT_HIT_TARGET, 0);
    psp_store_u32(object + TASK_OBJECT_HIT_JOINT, 0);
  }
  kit::reg(R_A2) = kit::sext16(psp_load_u16(ROW_INDEXES + 2 * sub_kind(kit::reg(R_S0))));
  if ((kit::reg(R_A2) & 0xFFFF) != NO_ROW) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A3) = TASK_PLACED_OBJECT_START_ROWS;
    KIT_CALL_NOADDR(1, task_object_load_record);
  }
  if (sub_kind(kit::reg(R_S0)) >= CASE_COUNT) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, 0);
    goto start_common;
  }
  kit::reg(R_V1) = 4 * sub_kind(kit::reg(R_S0));
  KIT_JUMP(psp_load_u32(TASK_PLACED_OBJECT_START_START_CASES + kit::reg(R_V1)));
  KIT_LABEL(0x09b834a8);  // task_placed_object_start_plain
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, 0);
start_common:
  KIT_LABEL(0x09b834ac);  // task_placed_object_start_common
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, table_word(4 * sub_kind(kit::reg(R_S0))));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0x100;
  KIT_CALL_NOADDR(2, task_object_set_flags192);
  goto clear_timer;
  KIT_LABEL(0x09b834dc);  // task_placed_object_start_markers: v1 = 4 x sub-kind
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, table_word(kit::reg(R_V1)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0x400;
  KIT_CALL_NOADDR(3, task_object_set_flags192);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_DRAW_ENABLE, 0);
  if (task_object_in_current_area(kit::reg(R_S0))) {
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = 5;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class29_at_position);
    TASK_OBJECT_SOUND_AT(5, R_S0, SOUND_MARKERS, 1);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, task_placed_object_attach_markers);
  goto clear_timer;
  KIT_LABEL(0x09b8358c);  // task_placed_object_start_attached: v1 = 4 x sub-kind
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, table_word(kit::reg(R_V1)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0x4;
  KIT_CALL_NOADDR(7, task_object_set_flags192);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, task_placed_object_follow_joint);
  psp_store_u16(kit::reg(R_S0) + TASK_PLACED_OBJECT_WAIT_COUNTER, 0);
  if (psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_SKILL_FLAG) == 1) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_POWER, boosted(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_POWER)));
  }
  goto clear_timer;
  KIT_LABEL(0x09b8365c);  // task_placed_object_start_inert
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, table_word(4 * sub_kind(kit::reg(R_S0))));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, table_word(0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0x100;
  KIT_CALL_NOADDR(9, task_object_set_flags192);
clear_timer:
  KIT_LABEL(0x09b83694);  // task_placed_object_start_clear_timer
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 0);
  KIT_LABEL(0x09b83698);  // task_placed_object_attach_base_node
  kit::reg(R_A0) = manager();
  KIT_CALL_NOADDR(10, task_slot_alloc);
  kit::reg(R_S1) = kit::reg(R_V0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, kit::reg(R_S1));
  if (kit::reg(R_S1) == 0) {
    // No free node: the reset handler, nothing else.
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(11, task_object_reset_vector120);
  } else {
    PLACED_NODE_CALLBACK(12, R_S1, R_S0, BASE_NODE_DRAW);
    task_object_copy_words(kit::reg(R_S1) + TASK_SLOT_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_u32(kit::reg(R_S1) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_S1) + TASK_SLOT_FLAGS) & ~NODE_HIDDEN);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(13, task_object_take_serial);
    TASK_OBJECT_STATE_IF_SET(14, ACTIVE_STATE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b837b0 task_placed_object_attach_markers: a0 object. The three marker records get their kind
// (their place), cleared times, an angle (random for the upright one) and a draw node at the
// object's position (5.0 higher for marker 1), hidden until the watch shows it. The node in s0, the
// index in s1, the record in s2, the object in s3, 5.0 in f20.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_ATTACH_MARKERS{
    64, {{kit::float_reg(20), 20}, {R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {R_RA, 44}}};
KIT_ENTRIES(task_placed_object_attach_markers, inner(0x09b837f8));
KIT_BODY(task_placed_object_attach_markers) {
  KIT_BEGIN(task_placed_object_attach_markers);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_ATTACH_MARKERS);
  kit::reg(R_S3) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S3) + TASK_OBJECT_OBJECT_ID, MARKER_WORD);
  psp_store_u8(kit::reg(R_S3) + TASK_PLACED_OBJECT_WATCH_STATE, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(kit::reg(R_S3) + TASK_PLACED_OBJECT_TARGET_RESULTS + i, 0);
  guest_regs.f[20] = RAISED_MARKER_HEIGHT;
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = marker(kit::reg(R_S3), 0);
  KIT_LABEL(0x09b837f8);  // task_placed_object_attach_markers_loop
  while (kit::reg(R_S1) < TASK_PLACED_OBJECT_MARKER_COUNT) {
    psp_store_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_KIND, kit::reg(R_S1));
    psp_store_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_TIME, 0);
    psp_store_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_CURVE_ENTRY, 0);
    if (kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_KIND)) == UPRIGHT_MARKER) {
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = 1;
      KIT_CALL_NOADDR(1, eboot::random16);
      psp_store_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_ANGLE, kit::reg(R_V0));
    } else {
      psp_store_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_ANGLE, 0);
    }
    kit::reg(R_A0) = manager();
    KIT_CALL_NOADDR(2, task_slot_alloc);
    kit::reg(R_S0) = kit::reg(R_V0);
    psp_store_u32(kit::reg(R_S2) + TASK_MARKER_RECORD_NODE, kit::reg(R_S0));
    if (kit::reg(R_S0) != 0) {
      psp_store_u32(kit::reg(R_S0) + TASK_SLOT_ROLE, kit::reg(R_S1));
      PLACED_NODE_CALLBACK(3, R_S0, R_S3, MARKER_NODE_DRAW);
      task_object_copy_words(kit::reg(R_S0) + TASK_SLOT_POSITION, kit::reg(R_S3) + TASK_OBJECT_POSITION, 4);
      if (kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_KIND)) == RAISED_MARKER) {
        psp_store_float(kit::reg(R_S0) + TASK_SLOT_POSITION + 4,
                        psp_load_float(kit::reg(R_S0) + TASK_SLOT_POSITION + 4) + guest_regs.f[20]);
      }
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), TASK_MARKER_RECORD_SIZE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b83920 task_placed_object_active_step: a0 object. The frame counter and the life end at 9001,
// then the sub-kind's step through the table 0x09c10348 (a2 = sub-kind); most paths end with the
// base node moved to the object and shown. The object in s0.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_ACTIVE_STEP{80, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(task_placed_object_active_step, inner(0x09b83a10), inner(0x09b83a14), inner(0x09b83cac),
            inner(0x09b83d28), inner(0x09b83e40), inner(0x09b83e44), inner(0x09b83e70), inner(0x09b83e74));
KIT_BODY(task_placed_object_active_step) {
  KIT_BEGIN(task_placed_object_active_step);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_ACTIVE_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 count = kit::add(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, count);
    if (kit::as_signed(kit::sext16(count)) < static_cast<s32>(LIFE_FRAMES)) {
      kit::reg(R_A2) = sub_kind(kit::reg(R_S0));
      if (kit::reg(R_A2) >= CASE_COUNT) {
        kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_TRIGGER);
        goto trigger_check;
      }
      KIT_JUMP(psp_load_u32(TASK_PLACED_OBJECT_START_STEP_CASES + 4 * kit::reg(R_A2)));
    }
  }
  // The life ends: the local player told (unless the object expired), the record flag cleared.
  if (psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_EXPIRED) == 0) PLACED_OBJECT_TELL_PLAYER(1, MESSAGE_ENDED);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(2, LIFE_ENDED);
  goto step_return;
  KIT_LABEL(0x09b83a10);  // task_placed_object_step_trigger
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_TRIGGER);
trigger_check:
  KIT_LABEL(0x09b83a14);  // task_placed_object_step_trigger_check: v1 = +60, a2 = sub-kind
  if (kit::reg(R_V1) == 0) {
    if (kit::reg(R_A2) == 7) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(3, task_placed_object_flight);
    }
    goto step_node;
  }
  if (psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_EXPIRED) == 0) PLACED_OBJECT_TELL_PLAYER(4, MESSAGE_TRIGGERED);
  TASK_OBJECT_STATE_IF_SET(5, TRIGGERED);
  if (task_object_in_current_area(kit::reg(R_S0))) {
    const u32 kind = sub_kind(kit::reg(R_S0));
    if (kind == 0 || kind == 1 || kind == 7) {
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = 16;
      guest_regs.f[12] = kind == 1 ? 3.0f : 2.0f;
      KIT_CALL_NOADDR(6, game_sub::spawn_class0e_at_position);
    } else {
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = 13;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(7, game_sub::spawn_class29_at_position);
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = 14;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(8, game_sub::spawn_class29_at_position);
      TASK_OBJECT_SOUND_AT(9, R_S0, SOUND_RELEASE, 1);
    }
  }
  {
    const u32 kind = sub_kind(kit::reg(R_S0));
    kit::reg(R_A3) = kind == 0 ? 2 : (kind == 1 ? 22 : (kind == 7 ? 41 : 35));
    kit::reg(R_A0) = manager();
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_T0) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID);
    kit::reg(R_T1) = psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_SKILL_FLAG);
  }
  KIT_CALL_NOADDR(10, spawn_task_object_13);
  goto step_node;
  KIT_LABEL(0x09b83cac);  // task_placed_object_step_watch
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(71, task_placed_object_watch_target);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    TASK_OBJECT_STATE_IF_SET(72, WATCH_DONE);
    goto step_return;
  }
  psp_store_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_WATCH_ACTIVE, HELD);
  goto step_node;
  KIT_LABEL(0x09b83d28);  // task_placed_object_step_countdown
  if (kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) <
      static_cast<s32>(COUNTDOWN_FRAMES)) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(73, task_placed_object_follow_joint);
    psp_store_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_FUSE, HELD);
  } else if (psp_load_u16(kit::reg(R_S0) + TASK_PLACED_OBJECT_WAIT_COUNTER) == 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_FUSE, FIRED);
    if (task_object_in_current_area(kit::reg(R_S0))) {
      TASK_OBJECT_SOUND_AT(14, R_S0, SOUND_COUNTDOWN, 14);
      kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
      kit::reg(R_A1) = 16;
      guest_regs.f[12] = 2.0f;
      KIT_CALL_NOADDR(75, game_sub::spawn_class0e_at_position);
    }
    psp_store_u16(kit::reg(R_S0) + TASK_PLACED_OBJECT_WAIT_COUNTER, kit::add(psp_load_u16(kit::reg(R_S0) + TASK_PLACED_OBJECT_WAIT_COUNTER), 1));
    psp_store_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_DRAW_ENABLE, 0);
  }
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) == 0) {
    TASK_OBJECT_STATE_IF_SET(76, COUNTDOWN_DONE);
    goto step_return;
  }
step_node:
  KIT_LABEL(0x09b83e40);  // task_placed_object_step_node
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  KIT_LABEL(0x09b83e44);  // task_placed_object_step_node_update: v1 = the base node
  if (kit::reg(R_V1) != 0) {
    task_object_copy_words(kit::reg(R_V1) + TASK_SLOT_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_u32(kit::reg(R_V1) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_V1) + TASK_SLOT_FLAGS) & ~NODE_HIDDEN);
  }
step_return:
  KIT_LABEL(0x09b83e70);  // task_placed_object_step_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b83e74);  // task_placed_object_step_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
