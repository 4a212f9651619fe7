// The scene processes that bring a task in: each loads a task overlay into slot 1 and, for most,
// a sub-overlay into slot 2, one step a frame so that the reads run in the background, and then
// installs its next step. TaskProcess71 also keeps the play-time clock running while it lives.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/destructor.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/resident_machine.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_process63.h"
#include "game_records/eboot/task_process66.h"
#include "game_records/eboot/task_process67.h"
#include "game_records/eboot/task_process68.h"
#include "game_records/eboot/task_process71.h"

namespace game::eboot {
namespace {

constexpr u32 TASK_SLOT = 1;
constexpr u32 SUB_OVERLAY_SLOT = 2;

constexpr u32 PROCESS71_TEXTURE_SLOT = 6;

constexpr u32 STATE_HELD = 0xFFFFFFFF;  // the sub-overlay was already in its slot

void set_state(u32 at, u32 state) { psp_store_u32(reg(R_S0) + at, state); }
u32 state(u32 at) { return psp_load_u32(reg(R_S0) + at); }

}  // namespace

// The frame every constructor and loading step shares: 32 bytes, s0 (the object) +0, ra +4 and
// the step record's copy at +20 (RESIDENT_MACHINE_COPY_MEMBER_RECORD).
constexpr kit::frame_layout TASK_FRAME{32, {{R_S0, 0}, {R_RA, 4}}};

// A constructor: the base table, the first step record, the class's table, then EXTRA; v0 = a0.
#define TASK_CONSTRUCT_BODY(F, FIRST_STEP, VTABLE, EXTRA)             \
  KIT_BODY(F) {                                                       \
    KIT_BEGIN(F);                                                     \
    KIT_FRAME_OPEN(TASK_FRAME);                                       \
    reg(R_S0) = reg(R_A0);                                            \
    psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);                \
    RESIDENT_MACHINE_COPY_MEMBER_RECORD(1, FIRST_STEP);               \
    EXTRA;                                                            \
    psp_store_u32(reg(R_S0), VTABLE);                                 \
    reg(R_V0) = reg(R_S0);                                            \
    KIT_FRAME_RETURN();                                               \
    KIT_END();                                                        \
  }

// 0x088b8374 task_process66_construct: a0 = 60 bytes of the manager's heap; v0 = a0.
TASK_CONSTRUCT_BODY(task_process66_construct, PROCESS66_FIRST_STEP, PROCESS66_VTABLE,
                    (psp_store_u32(reg(R_S0) + TASK_PROCESS66_WORD_32, 0),
                     psp_store_u32(reg(R_S0) + TASK_PROCESS66_LOAD_STATE, 0)))

// 0x088b8404 task_process66_destruct: a0 = object or 0, a1 = deleting flag; v0 = a0. The
// manager frees the memory itself.
GAME_DESTRUCTOR_BODY(task_process66_destruct,
                     (psp_store_u32(reg(R_S0), PROCESS66_VTABLE),
                      psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE)),
                     noop_call)

// 0x088b8460 task_process66_load_step: a0 = the process. State 0 covers the screen and starts
// the read of overlay 66 into slot 1; state 1 waits for it, completes the load and installs the
// next step. Any other state does nothing.
KIT_BODY(task_process66_load_step) {
  KIT_BEGIN(task_process66_load_step);
  KIT_FRAME_OPEN(TASK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state(TASK_PROCESS66_LOAD_STATE) == 0) {
    KIT_CALL_NOADDR_WITH(1, screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 1);
    KIT_CALL_NOADDR_WITH(2, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), 66, TASK_SLOT);
    set_state(TASK_PROCESS66_LOAD_STATE, state(TASK_PROCESS66_LOAD_STATE) + 1);
  } else if (state(TASK_PROCESS66_LOAD_STATE) == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(4, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), 66, TASK_SLOT);
      set_state(TASK_PROCESS66_LOAD_STATE, 0);
      RESIDENT_MACHINE_COPY_MEMBER_RECORD(5, PROCESS66_NEXT_STEP);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b97bc task_process71_construct: a0 = 112 bytes; v0 = a0. The object becomes the one the
// game task reaches, and the GameState's flag bit 0 is cleared.
TASK_CONSTRUCT_BODY(task_process71_construct, PROCESS71_FIRST_STEP, PROCESS71_VTABLE,
                    (psp_store_u32(MESSAGE_BLOCK_PTR, reg(R_S0)),
                     psp_store_u8(reg(R_S0) + TASK_PROCESS71_BYTE_92, 0),
                     psp_store_u32(reg(R_S0) + TASK_PROCESS71_LOAD_STATE, 0),
                     psp_store_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS,
                                   psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & ~1u)))

// 0x088b9884 task_process71_destruct: a0 = object or 0 (s0), a1 = deleting flag (s1); v0 = a0.
// Releases texture slot 6 and the game task's reference before the base table goes back.
// 16-byte frame, s0 +0, s1 +4, ra +12.
constexpr kit::frame_layout FRAME_OF_TASK_PROCESS71_DESTRUCT{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(task_process71_destruct) {
  KIT_BEGIN(task_process71_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_TASK_PROCESS71_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0), PROCESS71_VTABLE);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = PROCESS71_TEXTURE_SLOT;
  KIT_CALL_NOADDR(1, texture_slot_free);
  psp_store_u32(MESSAGE_BLOCK_PTR, 0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  if (kit::slt(0, kit::sext16(reg(R_S1)))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b9910 task_process71_update: a0 = the process (s0). Counts the frame, advances the
// play-time clock unless the save flag stops it, then runs the base update. 16-byte frame,
// s0 +0, ra +12.
constexpr kit::frame_layout FRAME_OF_TASK_PROCESS71_UPDATE{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(task_process71_update) {
  KIT_BEGIN(task_process71_update);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PROCESS71_UPDATE);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + TASK_PROCESS71_FRAMES, psp_load_u32(reg(R_S0) + TASK_PROCESS71_FRAMES) + 1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(2, play_clock_tick);  // game_state_list_update
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, scheduled_process_update);  // the SlotProcess base update
  KIT_FRAME_RETURN();
  KIT_END();
}

// The sub-overlay half that TaskProcess71 and TaskProcess63 share, from state 2: a slot 2 that
// already holds the sub-overlay passes through state -1 for a frame; otherwise its read starts
// (state 3) and state 3 completes it and installs the next step. Any other state installs the
// next step. Numbered calls N0..N4.
#define TASK_SUB_OVERLAY_STATES(N, STATE, SUB, NEXT_STEP)              \
  if (state(STATE) == 2) {                                            \
    KIT_CALL_NOADDR_WITH(N##0, overlay_slot_holds, psp_load_u32(WORK_AREA_PTR), SUB, SUB_OVERLAY_SLOT); \
    if (reg(R_V0) != 0) {                                             \
      set_state(STATE, STATE_HELD);                                   \
    } else {                                                          \
      KIT_CALL_NOADDR_WITH(N##1, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), SUB, SUB_OVERLAY_SLOT); \
      set_state(STATE, 3);                                            \
    }                                                                 \
  } else if (state(STATE) == 3) {                                     \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                          \
    KIT_CALL_NOADDR(N##2, overlay_slot_load_status);                  \
    if (reg(R_V0) == 0) {                                             \
      KIT_CALL_NOADDR_WITH(N##3, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), SUB, SUB_OVERLAY_SLOT); \
      set_state(STATE, 0);                                            \
      RESIDENT_MACHINE_COPY_MEMBER_RECORD(N##4, NEXT_STEP);           \
    }                                                                 \
  } else {                                                            \
    set_state(STATE, 0);                                              \
    RESIDENT_MACHINE_COPY_MEMBER_RECORD(N##5, NEXT_STEP);             \
  }

// 0x088b996c task_process71_load_step: a0 = the process. Overlay 71 into slot 1 (the cover fade
// only when the GameState's flag bit 3 is set), then sub-overlay 76 into slot 2; states 0 to 3
// and -1 as the shared sub-overlay half says.
KIT_BODY(task_process71_load_step) {
  KIT_BEGIN(task_process71_load_step);
  KIT_FRAME_OPEN(TASK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state(TASK_PROCESS71_LOAD_STATE) == 0) {
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 8) != 0) {
      KIT_CALL_NOADDR_WITH(1, screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 1);
    }
    KIT_CALL_NOADDR_WITH(2, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), 71, TASK_SLOT);
    set_state(TASK_PROCESS71_LOAD_STATE, 1);
    KIT_FRAME_RETURN();
  }
  if (state(TASK_PROCESS71_LOAD_STATE) == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) != 0) {
      KIT_FRAME_RETURN();
    }
    KIT_CALL_NOADDR_WITH(4, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), 71, TASK_SLOT);
    set_state(TASK_PROCESS71_LOAD_STATE, 2);
  }
  TASK_SUB_OVERLAY_STATES(1, TASK_PROCESS71_LOAD_STATE, 76, PROCESS71_NEXT_STEP);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b9b0c task_process63_construct: a0 = 48 bytes; v0 = a0.
TASK_CONSTRUCT_BODY(task_process63_construct, PROCESS63_FIRST_STEP, PROCESS63_VTABLE,
                    (psp_store_u32(reg(R_S0) + TASK_PROCESS63_LOAD_STATE, 0),
                     psp_store_u32(reg(R_S0) + TASK_PROCESS63_WORD_32, 0)))

// 0x088b9b9c task_process63_destruct
GAME_DESTRUCTOR_BODY(task_process63_destruct,
                     (psp_store_u32(reg(R_S0), PROCESS63_VTABLE),
                      psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE)),
                     noop_call)

// 0x088b9bf8 task_process63_load_step: a0 = the process. Overlay 63 into slot 1, skipped when
// the slot already holds it, then sub-overlay 75 into slot 2.
KIT_BODY(task_process63_load_step) {
  KIT_BEGIN(task_process63_load_step);
  KIT_FRAME_OPEN(TASK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state(TASK_PROCESS63_LOAD_STATE) == 0) {
    psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOADER_FLAG, 1);
    KIT_CALL_NOADDR_WITH(1, screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 1);
    KIT_CALL_NOADDR_WITH(2, overlay_slot_holds, psp_load_u32(WORK_AREA_PTR), 63, TASK_SLOT);
    if (reg(R_V0) != 0) {
      set_state(TASK_PROCESS63_LOAD_STATE, 2);
    } else {
      KIT_CALL_NOADDR_WITH(3, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), 63, TASK_SLOT);
      set_state(TASK_PROCESS63_LOAD_STATE, 1);
    }
    KIT_FRAME_RETURN();
  }
  if (state(TASK_PROCESS63_LOAD_STATE) == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(4, overlay_slot_load_status);
    if (reg(R_V0) != 0) {
      KIT_FRAME_RETURN();
    }
    KIT_CALL_NOADDR_WITH(5, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), 63, TASK_SLOT);
    set_state(TASK_PROCESS63_LOAD_STATE, 2);
  }
  TASK_SUB_OVERLAY_STATES(1, TASK_PROCESS63_LOAD_STATE, 75, PROCESS63_NEXT_STEP);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b9da8 task_process67_construct: a0 = 100 bytes; v0 = a0.
TASK_CONSTRUCT_BODY(task_process67_construct, PROCESS67_FIRST_STEP, PROCESS67_VTABLE,
                    psp_store_u32(reg(R_S0) + TASK_PROCESS67_LOAD_STATE, 0))

// 0x088b9e34 task_process67_destruct
GAME_DESTRUCTOR_BODY(task_process67_destruct,
                     (psp_store_u32(reg(R_S0), PROCESS67_VTABLE),
                      psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE)),
                     noop_call)

// 0x088ba0bc task_process68_construct: a0 = 104 bytes; v0 = a0.
TASK_CONSTRUCT_BODY(task_process68_construct, PROCESS68_FIRST_STEP, PROCESS68_VTABLE,
                    psp_store_u32(reg(R_S0) + TASK_PROCESS68_LOAD_STATE, 0))

// 0x088ba148 task_process68_destruct
GAME_DESTRUCTOR_BODY(task_process68_destruct,
                     (psp_store_u32(reg(R_S0), PROCESS68_VTABLE),
                      psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE)),
                     noop_call)

// 0x088ba1a4 task_process68_load_step: a0 = the process. Overlay 68 into slot 1, then a fade
// from black and the next step. Any other state does nothing.
KIT_BODY(task_process68_load_step) {
  KIT_BEGIN(task_process68_load_step);
  KIT_FRAME_OPEN(TASK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state(TASK_PROCESS68_LOAD_STATE) == 0) {
    KIT_CALL_NOADDR_WITH(1, screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 1);
    KIT_CALL_NOADDR_WITH(2, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), 68, TASK_SLOT);
    set_state(TASK_PROCESS68_LOAD_STATE, 1);
  } else if (state(TASK_PROCESS68_LOAD_STATE) == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(4, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), 68, TASK_SLOT);
      reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
      reg(R_A1) = 16;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(5, screen_fade_start_black);
      set_state(TASK_PROCESS68_LOAD_STATE, 0);
      RESIDENT_MACHINE_COPY_MEMBER_RECORD(6, PROCESS68_NEXT_STEP);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
