// The faded overlay load: a resident machine that covers the screen with the fade, reads
// overlay 64 into overlay slot 1, waits for the read, completes the load and fades back in
// from black over 16 frames. Main thread only.
#include "game/kit/prelude.h"

#include "game/eboot/system_services/resident_machine.h"
#include "game_records/eboot/fade_load_machine.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 OVERLAY = 64;
constexpr u32 OVERLAY_SLOT = 1;
constexpr u32 FADE_IN_FRAMES = 16;

}  // namespace

// 0x0884d06c fade_load_machine_init: a0 the object's 160 bytes; v0 = a0. Frame of 32: s0 (the
// object) +0, ra +4, the record buffer +20.
KIT_BODY(fade_load_machine_init) {
  KIT_BEGIN(fade_load_machine_init);
  kit::frame_open(32);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  RESIDENT_MACHINE_COPY_MEMBER_RECORD(1, FADE_LOAD_RECORD);
  psp_store_u32(reg(R_S0), FADE_LOAD_MACHINE_VTABLE);
  psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, 0);
  psp_store_u32(reg(R_S0) + FADE_LOAD_MACHINE_WORD_32, 0);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0884d0fc fade_load_machine_destroy: a0 the object or 0, a1 delete flag; the delete hook for
// a positive low half; v0 = a0. Frame of 16: s0 +0, ra +4.
KIT_BODY(fade_load_machine_destroy) {
  KIT_BEGIN(fade_load_machine_destroy);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A0) == 0) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), FADE_LOAD_MACHINE_VTABLE);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  if (static_cast<s32>(kit::sext16(reg(R_A1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0884d158 fade_load_machine_frame: a0 the object; state 0 covers the screen and starts the
// read, state 1 waits for it, then completes the load, fades in and installs the second
// member-function record; other states do nothing. Frame of 32 as the init's.
KIT_BODY(fade_load_machine_frame) {
  KIT_BEGIN(fade_load_machine_frame);
  kit::frame_open(32);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, screen_fade_start);  // covered at the fade's next step
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = OVERLAY;
    reg(R_A2) = OVERLAY_SLOT;
    KIT_CALL_NOADDR(2, overlay_slot_load_start);
    psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) + 1);
    goto done;
  }
  if (psp_load_u32(reg(R_S0) + RESIDENT_MACHINE_STATE) != 1) goto done;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(3, overlay_slot_load_status);
  if (reg(R_V0) != 0) goto done;  // still reading
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = OVERLAY;
  reg(R_A2) = OVERLAY_SLOT;
  KIT_CALL_NOADDR(4, overlay_slot_load);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_IN_FRAMES;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, screen_fade_start_black);
  psp_store_u8(reg(R_S0) + FADE_LOAD_MACHINE_BYTE_144, 0);
  psp_store_u32(reg(R_S0) + RESIDENT_MACHINE_STATE, 0);
  RESIDENT_MACHINE_COPY_MEMBER_RECORD(6, FADE_LOAD_DONE_RECORD);
  psp_store_u32(reg(R_S0) + FADE_LOAD_MACHINE_WORD_48, 0);
done:
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
