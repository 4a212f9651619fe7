// OverlayLoadScene: a scene object whose step blacks out the screen, loads overlay 65 into
// overlay slot 1 and, once the read has finished, completes the load and goes idle again.
#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/overlay_load_scene.h"

namespace game::eboot {

using kit::reg;

namespace {

// Keeps a non-blocking load going with one state word in the object: a step in the idle state
// starts the work, and later steps poll until the status is zero. Construction and completion may
// each replace the three words at GAME_PROCESS_HANDLER, but only from a source with some bit set.
// Both destructors leave the object on RESIDENT_MACHINE_VTABLE and end in the same release tail.
// Throughout, s0 holds the object, because calls may overwrite a0.
constexpr u32 LOADED_OVERLAY = 65;
constexpr u32 LOADED_SLOT = 1;
constexpr u32 STATE_IDLE = 0, STATE_LOADING = 1;

// The frames (16 bytes: s0 at 8 holding the object, ra at 12) are this translation's choice.
constexpr kit::frame_layout SCENE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// Copies raw words, so bit patterns arrive unchanged. Callers test the source first; an all-zero
// one leaves the object's words as they were.
void copy_vector(u32 object, u32 source) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(object + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(source + 4 * i));
}

}  // namespace

// 0x0884af84 overlay_load_scene_construct
KIT_BODY(overlay_load_scene_construct) {
  KIT_ENTER(overlay_load_scene_construct);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  // The base table is in place while the vector is tested and copied; the scene's own table
  // replaces it afterwards.
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  reg(R_A0) = CONSTRUCT_VECTOR;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  // Only the low byte of the result counts as the answer.
  if ((reg(R_V0) & 0xFF) != 0) copy_vector(reg(R_S0), CONSTRUCT_VECTOR);
  psp_store_u32(reg(R_S0), OVERLAY_LOAD_SCENE_VTABLE);
  psp_store_u32(reg(R_S0) + OVERLAY_LOAD_SCENE_STATE, STATE_IDLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// The tail both destructors share: release through noop_call when the flag is positive.
#define SCENE_RELEASE_AND_RETURN()                                \
  do {                                                            \
    if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF))) {           \
      reg(R_A0) = reg(R_S0);                                      \
      KIT_CALL_NOADDR(1, noop_call);                              \
    }                                                             \
    reg(R_V0) = reg(R_S0);                                        \
    KIT_FRAME_RETURN();                                           \
  } while (0)

// 0x0884b010 scene_base_destruct
KIT_BODY(scene_base_destruct) {
  KIT_ENTER(scene_base_destruct);
  // Null returns before the frame is opened, so there is nothing to restore.
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  // Relies on a1 still holding the caller's flag. Its low 16 bits are read as signed: 0x7FFF
  // releases, while 0xFFFF (-1) and 0x10000 (0) do not.
  SCENE_RELEASE_AND_RETURN();
}

// 0x0884b058 overlay_load_scene_destruct
KIT_BODY(overlay_load_scene_destruct) {
  KIT_ENTER(overlay_load_scene_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), OVERLAY_LOAD_SCENE_VTABLE);
  // Overwrites the table stored just above, so the release call sees the base table.
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  SCENE_RELEASE_AND_RETURN();
}

// 0x0884b0b4 overlay_load_scene_step
KIT_BODY(overlay_load_scene_step) {
  KIT_ENTER(overlay_load_scene_step);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + OVERLAY_LOAD_SCENE_STATE) == STATE_IDLE) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, screen_fade_start);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = LOADED_OVERLAY;
    reg(R_A2) = LOADED_SLOT;
    KIT_CALL_NOADDR(2, overlay_slot_load_start);
    // From here on, steps only poll, so the fade and the read are started once per load.
    psp_store_u32(reg(R_S0) + OVERLAY_LOAD_SCENE_STATE, STATE_LOADING);
  } else if (psp_load_u32(reg(R_S0) + OVERLAY_LOAD_SCENE_STATE) == STATE_LOADING) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    // A non-zero status changes nothing, and the next step asks again.
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = LOADED_OVERLAY;
      reg(R_A2) = LOADED_SLOT;
      KIT_CALL_NOADDR(4, overlay_slot_load);
      // Back in idle, a further call of this step would start a new load.
      psp_store_u32(reg(R_S0) + OVERLAY_LOAD_SCENE_STATE, STATE_IDLE);
      reg(R_A0) = OVERLAY_LOAD_SCENE_LOADED_VECTOR;
      KIT_CALL_NOADDR(5, vec3_bits_nonzero);
      if ((reg(R_V0) & 0xFF) != 0) copy_vector(reg(R_S0), OVERLAY_LOAD_SCENE_LOADED_VECTOR);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
