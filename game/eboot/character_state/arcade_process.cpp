// ArcadeTaskProcess, the resident process that loads the arcade task's two overlays behind a
// screen fade, with its small virtual methods, and the two empty hooks around game_main.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/arcade_task_process.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ARCADE_OVERLAY = 73, ARCADE_OVERLAY_SLOT = 1;
constexpr u32 SUB_OVERLAY = 76, SUB_OVERLAY_SLOT = 2;
constexpr u32 VECTOR_AT = 16;  // the frame's copy of a default vector

// The 32-byte frame of the constructor and the update: s0 +0 the object, ra +12, the default
// vector being applied at +16.
constexpr kit::frame_layout PROCESS_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
// The frame's copy of the defaults at `from`, and vec3_bits_nonzero's argument.
void defaults_args(u32 from) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + VECTOR_AT + 4 * i, psp_load_u32(from + 4 * i));
  reg(R_A0) = reg(R_SP) + VECTOR_AT;
}
// After vec3_bits_nonzero: the copy goes to the object's vector when any word is set.
void defaults_apply() {
  if (reg(R_V0) == 0) return;
  for (u32 i = 0; i < 3; ++i)
    psp_store_u32(reg(R_S0) + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(reg(R_SP) + VECTOR_AT + 4 * i));
}
void overlay_args(u32 id, u32 slot) {
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = id;
  reg(R_A2) = slot;
}

}  // namespace

// 0x088cc4f8 arcade_process_zero_a: v0 0.
KIT_BODY(arcade_process_zero_a) {
  KIT_ENTER(arcade_process_zero_a);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088cc500 arcade_process_zero_b: v0 0.
KIT_BODY(arcade_process_zero_b) {
  KIT_ENTER(arcade_process_zero_b);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088cc508 process_info_byte64_get: a0 object; v0 byte +64 of the record its virtual +40
// returns. 16-byte frame, ra +12.
KIT_BODY(process_info_byte64_get) {
  KIT_BEGIN(process_info_byte64_get);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + 40));
  reg(R_V0) = psp_load_u8(reg(R_V0) + 64);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cc530 process_info_word56_get: the same with the word at +56.
KIT_BODY(process_info_word56_get) {
  KIT_BEGIN(process_info_word56_get);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + 40));
  reg(R_V0) = psp_load_u32(reg(R_V0) + 56);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cc558 program_init_hook: nothing to do before game_main.
KIT_BODY(program_init_hook) {
  KIT_ENTER(program_init_hook);
  KIT_RETURN();
}

// 0x088cc560 program_fini_hook: nothing to do at exit.
KIT_BODY(program_fini_hook) {
  KIT_ENTER(program_fini_hook);
  KIT_RETURN();
}

// 0x088cc568 arcade_process_construct: a0 the object's memory; v0 the object, registered as the
// live arcade process with its loader state 0.
KIT_BODY(arcade_process_construct) {
  KIT_BEGIN(arcade_process_construct);
  KIT_FRAME_OPEN(PROCESS_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  defaults_args(CONSTRUCT_DEFAULTS);
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  defaults_apply();
  psp_store_u32(ARCADE_PROCESS_LIVE, reg(R_S0));
  psp_store_u32(reg(R_S0), ARCADE_PROCESS_VTABLE);
  psp_store_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cc604 arcade_process_destruct: a0 object or 0, a1 flags; v0 a0, the live arcade process
// cleared, released when the flags (a signed halfword) are above 0. 16-byte frame: s0 +0 the
// object, ra +12.
constexpr kit::frame_layout ARCADE_PROCESS_DESTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(arcade_process_destruct) {
  KIT_BEGIN(arcade_process_destruct);
  KIT_FRAME_OPEN(ARCADE_PROCESS_DESTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0), ARCADE_PROCESS_VTABLE);
    psp_store_u32(ARCADE_PROCESS_LIVE, 0);
    psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
    if (kit::slt(0, kit::sext16(reg(R_A1)))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, noop_call);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088cc678 arcade_process_update: a0 object; one step of the loader: the fade and overlay 73
// into slot 1, then overlay 76 into slot 2 unless it is there, then the reset vector.
KIT_BODY(arcade_process_update) {
  KIT_BEGIN(arcade_process_update);
  KIT_FRAME_OPEN(PROCESS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE) == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, screen_fade_start);
    overlay_args(ARCADE_OVERLAY, ARCADE_OVERLAY_SLOT);
    KIT_CALL_NOADDR(2, overlay_slot_load_start);
    psp_store_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE, 1);
  } else if (psp_load_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE) == 1) {
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0)
        psp_store_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
      overlay_args(ARCADE_OVERLAY, ARCADE_OVERLAY_SLOT);
      KIT_CALL_NOADDR(4, overlay_slot_load);
      psp_store_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE, 2);
    }
  } else if (psp_load_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE) == 2) {
    overlay_args(SUB_OVERLAY, SUB_OVERLAY_SLOT);
    KIT_CALL_NOADDR(5, overlay_slot_holds);
    if (reg(R_V0) == 0) {
      overlay_args(SUB_OVERLAY, SUB_OVERLAY_SLOT);
      KIT_CALL_NOADDR(6, overlay_slot_load_start);
      psp_store_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE, 3);
    } else {
      psp_store_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE, 255);
    }
  } else {
    if (psp_load_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE) == 3) {
      KIT_CALL_NOADDR(7, overlay_slot_load_status);
      if (reg(R_V0) != 0) goto done;
      overlay_args(SUB_OVERLAY, SUB_OVERLAY_SLOT);
      KIT_CALL_NOADDR(8, overlay_slot_load);
    }
    psp_store_u8(reg(R_S0) + ARCADE_TASK_PROCESS_LOADER_STATE, 0);
    defaults_args(RESET_DEFAULTS);
    KIT_CALL_NOADDR(9, vec3_bits_nonzero);
    defaults_apply();
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
