// OverlayControl: an object of the SoundDriver's table that loads overlay 70 into slot 1 and
// overlay 76 into slot 2 after a one-frame screen fade, one step per call, and holds the request
// flag word the lobby task's code sets through its global pointer.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::eboot {
namespace {

constexpr u32 FADE_FRAMES = 1;
constexpr u32 FADE_MODE_FROM_FULL = 1;
constexpr u32 OVERLAY_FIRST = 70;
constexpr u32 SLOT_FIRST = 1;
constexpr u32 OVERLAY_SECOND = 76;
constexpr u32 SLOT_SECOND = 2;
constexpr u32 OVERLAY_TEXTURE_SLOT = 6;
constexpr u32 RESOURCE_IDS[] = {4, 5};
constexpr u32 NETWORK_PLAY = 1;

// The frame of create and step: the vector at sp+16.
constexpr u32 FRAME = 48;
constexpr u32 FRAME_VECTOR = 16;

void vector_from(u32 constants) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + FRAME_VECTOR + i, psp_load_u32(constants + i));
}
void vector_to_object() {
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(kit::reg(R_S0) + GAME_PROCESS_HANDLER + i, psp_load_u32(kit::reg(R_SP) + FRAME_VECTOR + i));
  }
}
u32 state() { return psp_load_u32(kit::reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_state(u32 s) { psp_store_u32(kit::reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, s); }

}  // namespace

// The game's vector constants at A into the object's vector, when any of their bits is set. N
// numbers the call.
#define OVERLAY_CONTROL_VECTOR_RESET(N, A)   \
  do {                                       \
    vector_from(A);                          \
    reg(R_A0) = reg(R_SP) + FRAME_VECTOR;    \
    KIT_CALL_NOADDR(N, vec3_bits_nonzero);   \
    if (reg(R_V0) != 0) vector_to_object();  \
  } while (0)

// 0x088a6fec overlay_control_create: a0 = the object's storage (120 bytes). Its vector from the
// game's constants, the global pointing at it, the request word and the load state 0; v0 = the
// object. 48-byte frame (our choice): the vector at sp+16; s0 = the object.
KIT_BODY(overlay_control_create) {
  KIT_BEGIN(overlay_control_create);
  kit::frame_open(FRAME);
  kit::save(R_RA, 44);
  kit::save(R_S0, 40);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, RESIDENT_MACHINE_VTABLE);
  OVERLAY_CONTROL_VECTOR_RESET(1, VECTOR_AT_CREATION);
  psp_store_u32(NETLINK_PEER_TABLE_PTR, reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, OVERLAY_CONTROL_CLASS_VTABLE);
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_REQUESTS, 0);
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION, 0);
  set_state(0);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 40);
  kit::restore(R_RA, 44);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x088a7090 overlay_control_destroy: a0 = the object or 0, a1 = delete flag. Texture slot 6 and
// the resources of ids 4 and 5 given back, the global cleared; the storage release (which does
// nothing) when the flag's low half is positive. v0 = a0. 16-byte frame (our choice): s0 = the
// object, s1 = the flag.
KIT_BODY(overlay_control_destroy) {
  KIT_BEGIN(overlay_control_destroy);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  kit::save(R_S1, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, OVERLAY_CONTROL_CLASS_VTABLE);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = OVERLAY_TEXTURE_SLOT;
  KIT_CALL_NOADDR(1, texture_slot_release);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = RESOURCE_IDS[0];
  KIT_CALL_NOADDR(2, res_registry_free_id);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = RESOURCE_IDS[1];
  KIT_CALL_NOADDR(3, res_registry_free_id);
  psp_store_u32(NETLINK_PEER_TABLE_PTR, 0);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, RESIDENT_MACHINE_VTABLE);
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088a713c overlay_control_step: a0 = the object. One step of the load sequence: fade and start
// reading overlay 70, load it once read, start reading overlay 76 unless slot 2 holds it, load it
// once read; a pending read keeps the state; the sequence's end resets the vector. 48-byte frame
// (our choice): the vector at sp+16; s0 = the object.
KIT_BODY(overlay_control_step) {
  KIT_BEGIN(overlay_control_step);
  kit::frame_open(FRAME);
  kit::save(R_RA, 44);
  kit::save(R_S0, 40);
  reg(R_S0) = reg(R_A0);
  if (state() == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 0;
    reg(R_A3) = FADE_MODE_FROM_FULL;
    KIT_CALL_NOADDR(1, screen_fade_start);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = OVERLAY_FIRST;
    reg(R_A2) = SLOT_FIRST;
    KIT_CALL_NOADDR(2, overlay_slot_load_start);
    set_state(state() + 1);
  } else if (state() == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      if (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) {
        // The value the network-play switch gives the FileSystem's byte while the flag is on.
        psp_store_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
      }
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = OVERLAY_FIRST;
      reg(R_A2) = SLOT_FIRST;
      KIT_CALL_NOADDR(4, overlay_slot_load);
      set_state(state() + 1);
    }
  } else if (state() == 2) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = OVERLAY_SECOND;
    reg(R_A2) = SLOT_SECOND;
    KIT_CALL_NOADDR(5, overlay_slot_holds);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_state(0xFFFFFFFF);
    } else {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = OVERLAY_SECOND;
      reg(R_A2) = SLOT_SECOND;
      KIT_CALL_NOADDR(6, overlay_slot_load_start);
      set_state(state() + 1);
    }
  } else if (state() == 3) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(7, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = OVERLAY_SECOND;
      reg(R_A2) = SLOT_SECOND;
      KIT_CALL_NOADDR(8, overlay_slot_load);
      set_state(0);
      OVERLAY_CONTROL_VECTOR_RESET(9, VECTOR_AT_END);
    }
  } else {
    set_state(0);
    OVERLAY_CONTROL_VECTOR_RESET(10, VECTOR_AT_END);
  }
  kit::restore(R_S0, 40);
  kit::restore(R_RA, 44);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
