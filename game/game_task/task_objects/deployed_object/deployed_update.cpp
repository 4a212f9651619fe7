// DeployedObject per frame: the dispatcher that picks the category step (or a phase step after a
// deflection) and keeps the first draw entry at the object, the reflected and ricochet phases,
// the finish method, and the routines over kind 22's pair of sprite entries. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_slot.h"

namespace game::game_task {
namespace {

constexpr u32 PHASE_RICOCHET = 254;
constexpr u32 PHASE_REFLECTED = 255;
constexpr u32 RICOCHET_FRAMES = 31;
constexpr u32 RICOCHET_TURN = 1024;  // 1/64 turn a frame, backward
constexpr u32 HELD_DURATION = 99;
constexpr u32 PAIR_KIND = 22;
constexpr u32 QUEUED_CLEAR = 0xFFFFFFFB;
constexpr u32 PAIR_CAP = 65;
constexpr u32 PAIR_KEY = 1;

}  // namespace

// The state record RECORD into the object in s0 when it is set (call N).
#define DEPLOYED_STATE_IF_SET(N, RECORD)                                      \
  do {                                                                        \
    kit::reg(R_A0) = (RECORD);                                                \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                             \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD), 3); \
  } while (0)

// 0x09b6b728 deployed_object_update: a0 object, each frame while it is active. The previous
// position kept; a stop request ends the active life at once; a reflected object flies on, a
// ricocheting one spins until its phase is over; any other runs its category's step. Then the first
// draw entry follows the object and may be queued again. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_update);
KIT_BODY(deployed_object_update) {
  KIT_BEGIN(deployed_object_update);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STOP_REQUEST) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    DEPLOYED_STATE_IF_SET(1, DEPLOYED_UPDATE_STATE_STOPPED);
    goto done;
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3);
  kit::reg(R_A0) = kit::reg(R_S0);
  if (kit::reg(R_V1) == PHASE_REFLECTED) {
    KIT_CALL_NOADDR(2, deployed_object_reflected_step);
  } else if (kit::reg(R_V1) == PHASE_RICOCHET) {
    KIT_CALL_NOADDR(3, deployed_object_ricochet_step);
    if ((kit::reg(R_V0) & 0xFF) != 0) {
      DEPLOYED_STATE_IF_SET(4, STATE_RICOCHET_OVER);
      goto done;
    }
  } else {
    kit::reg(R_V1) = kit::sext8(psp_load_u8(DEPLOYED_CATEGORIES + psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND)));
    if (kit::reg(R_V1) == DEPLOYED_LAUNCHED) {
      KIT_CALL_NOADDR(5, deployed_object_launch_step);
    } else if (kit::reg(R_V1) == DEPLOYED_FUSED) {
      KIT_CALL_NOADDR(6, deployed_object_fuse_step);
    } else {
      KIT_CALL_NOADDR(7, deployed_object_thrown_step);
    }
  }
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  if (kit::reg(R_V1) != 0) {
    task_object_copy_words(kit::reg(R_V1) + TASK_SLOT_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_u32(kit::reg(R_V1) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_V1) + TASK_SLOT_FLAGS) & QUEUED_CLEAR);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6d078 deployed_object_reflected_step: a0 object (phase 255). Its row held active; it moves
// straight while its frame counter is negative, under gravity after; on reaching the floor below it
// the row ends and the landed state follows (the position stays). The object lives in s0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_REFLECTED_STEP{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_reflected_step);
KIT_BODY(deployed_object_reflected_step) {
  KIT_BEGIN(deployed_object_reflected_step);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_REFLECTED_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
  kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_V1));
  kit::reg(R_A0) = kit::reg(R_S0);
  if (kit::as_signed(kit::reg(R_V1)) < 0) {
    KIT_CALL_NOADDR(1, task_object_move);
  } else {
    KIT_CALL_NOADDR(2, task_object_integrate);
  }
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, game_sub::collision_probe_a);
  if (psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[0]) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    DEPLOYED_STATE_IF_SET(4, STATE_REFLECTED_LANDED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6d148 deployed_object_ricochet_step: a0 object (phase 254). The row timer off; frames 1 to
// 30 of the phase move it and turn it backward by 1/64 turn about both axes; v0 = 1 on frame 31
// (unmoved), else 0. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_RICOCHET_STEP{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_ricochet_step);
KIT_BODY(deployed_object_ricochet_step) {
  KIT_BEGIN(deployed_object_ricochet_step);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_RICOCHET_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_V1));
  if (kit::as_signed(kit::reg(R_V1)) >= kit::as_signed(RICOCHET_FRAMES)) {
    kit::reg(R_V0) = 1;
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, task_object_integrate);
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X, kit::sub(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X), RICOCHET_TURN));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, kit::sub(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y), RICOCHET_TURN));
    kit::reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6c840 deployed_object_finish: a0 object. The row timer off, the finished state, the first
// draw entry given back and cleared; kind 22 also gives back its pair. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_FINISH{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_finish);
KIT_BODY(deployed_object_finish) {
  KIT_BEGIN(deployed_object_finish);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_FINISH);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  DEPLOYED_STATE_IF_SET(1, DEPLOYED_UPDATE_STATE_FINISHED);
  if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(2, task_slot_free);
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == PAIR_KIND) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, deployed_object_free_entry_pair);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6c8e8 deployed_object_free_entry_pair: a0 object. Each record's entry given back and
// cleared, in the loop from draw_entry_pair_free (0x09b6c900). s0 the record index, s1 the record.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_FREE_ENTRY_PAIR{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_free_entry_pair, inner(0x09b6c900));
KIT_BODY(deployed_object_free_entry_pair) {
  KIT_BEGIN(deployed_object_free_entry_pair);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_FREE_ENTRY_PAIR);
  kit::reg(R_S0) = 0;
  kit::reg(R_S1) = kit::reg(R_A0) + DEPLOYED_OBJECT_RECORDS;
  KIT_LABEL(0x09b6c900);  // draw_entry_pair_free
  do {
    if (psp_load_u32(kit::reg(R_S1) + DRAW_ENTRY_RECORD_ENTRY) != 0) {
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S1) + DRAW_ENTRY_RECORD_ENTRY);
      KIT_CALL_NOADDR(1, task_slot_free);
      psp_store_u32(kit::reg(R_S1) + DRAW_ENTRY_RECORD_ENTRY, 0);
    }
    kit::reg(R_S0) += 1;
    kit::reg(R_S1) += DRAW_ENTRY_RECORD_SIZE;
  } while (kit::as_signed(kit::reg(R_S0)) < kit::as_signed(DEPLOYED_OBJECT_RECORD_COUNT));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6c760 deployed_object_tick_entry_pair: a0 object; on in draw_entry_pair_tick with mask
// 0xfffffffb, cap 65, key 1, from record 0.
KIT_BODY(deployed_object_tick_entry_pair) {
  KIT_ENTER(deployed_object_tick_entry_pair);
  kit::reg(R_T1) = kit::reg(R_A0) + DEPLOYED_OBJECT_RECORDS;
  kit::reg(R_A0) = QUEUED_CLEAR;
  kit::reg(R_A2) = PAIR_CAP;
  kit::reg(R_A3) = PAIR_KEY;
  kit::reg(R_T0) = 0;
  KIT_TAIL(draw_entry_pair_tick);
}

// 0x09b6c774 draw_entry_pair_tick: a0 mask, a2 cap, a3 key, t0 first index, t1 its record. Both
// counters of each record count on: a mode-key record's counter a wraps back to the key after 4
// and its counter b holds at the cap; a mode-0 record's counter a is held at the key once its
// counter b passes 16. A record whose counters are both positive has its entry's flags masked
// (the queued bit cleared). The index runs in t0, the record in t1.
KIT_BODY(draw_entry_pair_tick) {
  KIT_ENTER(draw_entry_pair_tick);
  while (kit::as_signed(kit::reg(R_T0)) < kit::as_signed(DEPLOYED_OBJECT_RECORD_COUNT)) {
    const u32 record = kit::reg(R_T1);
    u32 a = kit::sext16(psp_load_u16(record + DRAW_ENTRY_RECORD_COUNTER_A) + 1);
    u32 b = kit::sext16(psp_load_u16(record + DRAW_ENTRY_RECORD_COUNTER_B) + 1);
    const u32 mode = kit::sext16(psp_load_u16(record + DRAW_ENTRY_RECORD_MODE));
    if (mode == kit::reg(R_A3)) {
      if (kit::as_signed(a) >= 5) a = kit::reg(R_A3);
      if (kit::as_signed(b) >= 66) b = kit::reg(R_A2);
    } else if (mode == 0) {
      if (kit::as_signed(a) >= 5) a = kit::reg(R_A3);
      if (kit::as_signed(b) >= 17) a = kit::reg(R_A3);
    }
    psp_store_u16(record + DRAW_ENTRY_RECORD_COUNTER_A, a);
    psp_store_u16(record + DRAW_ENTRY_RECORD_COUNTER_B, b);
    const u32 entry = psp_load_u32(record + DRAW_ENTRY_RECORD_ENTRY);
    if (kit::as_signed(kit::sext16(a)) > 0 && kit::as_signed(kit::sext16(b)) > 0 && entry != 0) {
      psp_store_u32(entry + TASK_SLOT_FLAGS, psp_load_u32(entry + TASK_SLOT_FLAGS) & kit::reg(R_A0));
    }
    kit::reg(R_T0) += 1;
    kit::reg(R_T1) += DRAW_ENTRY_RECORD_SIZE;
  }
  KIT_RETURN();
}

}  // namespace game::game_task
