// stage210's roamer methods that need no geometry: its initialiser, the reset to its home cell,
// the handler run, the queueing for drawing, the destructors, the turn, the respawn at a new home
// and the choice of an action at home. Guest thread with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/area_sub_record.h"
#include "game/stages/stage210/stage210.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage210.h"

namespace game::stage210 {

namespace {
constexpr u32 HANDLER_QUEUED = 0x09D64E50, HANDLER_RESET = 0x09D64E60, HANDLER_INIT = 0x09D64E70;
constexpr u32 LOCAL_HANDLER = 0;  // a handler record copied into the frame (below s0 and ra)
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 QUEUE_KIND = 5;
constexpr u32 TURN_STEP = 182;
constexpr f32 HOME_X = 5100.0f, HOME_Z = 5000.0f, CELL = 500.0f;
constexpr f32 GROUND = 4.0f, BURIED = -46.0f, EMERGE_SPEED = 15.0f;
constexpr u32 EMERGE_TILT = 0xE000;

void random_arguments() {
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = RANDOM_STREAM;
}
// The handler record at FROM copied to the frame, a0 pointing at the copy.
void local_handler(u32 from) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(kit::reg(R_SP) + LOCAL_HANDLER + k, psp_load_u32(from + k));
  kit::reg(R_A0) = kit::reg(R_SP) + LOCAL_HANDLER;
}
void install_local_handler() {
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER + k, psp_load_u32(kit::reg(R_SP) + LOCAL_HANDLER + k));
  }
}
// The home cell's x and z from the record's column and row (the product first, then the sum).
f32 home_x(u32 record) { return HOME_X + CELL * static_cast<f32>(psp_load_u8(record + STAGE210_ROAMER_COLUMN)); }
f32 home_z(u32 record) { return HOME_Z + CELL * static_cast<f32>(psp_load_u8(record + STAGE210_ROAMER_ROW)); }
void place_at_home(u32 record, f32 y) {
  psp_store_float(record + STAGE210_ROAMER_POSITION, home_x(record));
  psp_store_float(record + STAGE210_ROAMER_POSITION + 4, y);
  psp_store_float(record + STAGE210_ROAMER_POSITION + 8, home_z(record));
}
}  // namespace

// 0x09d63590 stage210_roamer_init: a0 = the record (s0); v0 = the second draw.
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_INIT{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(stage210_roamer_init) {
  KIT_BEGIN(stage210_roamer_init);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, 3);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  local_handler(HANDLER_INIT);
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) install_local_handler();
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_STATE, 0);
  random_arguments();
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_ROW, (kit::reg(R_V0) & 0xFFFF) & 7);
  random_arguments();
  KIT_CALL_NOADDR(3, eboot::random16);
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_COLUMN, kit::reg(R_V0) & 3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d63a70 stage210_roamer_reset: a0 = the record (s0): at its home cell with heading and timer
// 0, its slot 6 told, then the reset handler installed.
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_RESET{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(stage210_roamer_reset) {
  KIT_BEGIN(stage210_roamer_reset);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_RESET);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + STAGE210_ROAMER_HEADING, 0);
  place_at_home(kit::reg(R_S0), GROUND);
  psp_store_u16(kit::reg(R_S0) + STAGE210_ROAMER_TIMER, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(psp_load_u32(kit::reg(R_S0)), AREA_SUB_RECORD_VT_START)));
  local_handler(HANDLER_RESET);
  KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) install_local_handler();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d649b8 stage210_roamer_run_handler: a0 = the record (s0).
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_RUN_HANDLER{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(stage210_roamer_run_handler) {
  KIT_BEGIN(stage210_roamer_run_handler);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_RUN_HANDLER);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) {
    // The member-pointer call takes its record in t9, the object in a0.
    kit::reg(R_T9) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d639e8 stage210_roamer_submit: a0 = the record (s0); queued in kind 5 while its handler is
// the one the queue expects.
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_SUBMIT{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(stage210_roamer_submit) {
  KIT_BEGIN(stage210_roamer_submit);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_SUBMIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  local_handler(HANDLER_QUEUED);
  kit::reg(R_A1) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  KIT_CALL_NOADDR(1, eboot::vec3_words_differ);
  if (kit::reg(R_V0) == 0) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = QUEUE_KIND;
    kit::reg(R_A2) = kit::reg(R_S0);
    kit::reg(R_A3) = kit::reg(R_S0) + STAGE210_ROAMER_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::camera_project_point);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The destructors rewind the vtable chain; the area heap owns the block. v0 = the record, 0 for 0.
// 0x09d64978 stage210_roamer_destruct
KIT_BODY(stage210_roamer_destruct) {
  KIT_ENTER(stage210_roamer_destruct);
  kit::reg(R_V0) = kit::reg(R_A0);
  if (kit::reg(R_A0) != 0) {
    psp_store_u32(kit::reg(R_A0), STAGE210_ROAMER_VTABLE);
    psp_store_u32(kit::reg(R_A0), STAGE210_ROAMER_MID_VTABLE);
    psp_store_u32(kit::reg(R_A0), STAGE210_ROAMER_BASE_VTABLE);
  }
  KIT_RETURN();
}
// 0x09d64a18 stage210_roamer_mid_destruct
KIT_BODY(stage210_roamer_mid_destruct) {
  KIT_ENTER(stage210_roamer_mid_destruct);
  kit::reg(R_V0) = kit::reg(R_A0);
  if (kit::reg(R_A0) != 0) {
    psp_store_u32(kit::reg(R_A0), STAGE210_ROAMER_MID_VTABLE);
    psp_store_u32(kit::reg(R_A0), STAGE210_ROAMER_BASE_VTABLE);
  }
  KIT_RETURN();
}
// 0x09d649f8 stage210_roamer_base_destruct
KIT_BODY(stage210_roamer_base_destruct) {
  KIT_ENTER(stage210_roamer_base_destruct);
  kit::reg(R_V0) = kit::reg(R_A0);
  if (kit::reg(R_A0) != 0) psp_store_u32(kit::reg(R_A0), STAGE210_ROAMER_BASE_VTABLE);
  KIT_RETURN();
}

// 0x09d64830 stage210_roamer_turn: a0 = the record, a1's low byte the direction (0 the minus side).
KIT_BODY(stage210_roamer_turn) {
  KIT_ENTER(stage210_roamer_turn);
  const u32 heading = psp_load_u16(kit::reg(R_A0) + STAGE210_ROAMER_HEADING);
  const u32 turned = (kit::reg(R_A1) & 0xFF) == 0 ? kit::sub(heading, TURN_STEP) : kit::add(heading, TURN_STEP);
  psp_store_u16(kit::reg(R_A0) + STAGE210_ROAMER_HEADING, turned & 0xFFFF);
  KIT_RETURN();
}

// 0x09d64860 stage210_roamer_respawn: a0 = the record (s0): a new home cell, buried below it,
// tilted for emerging, and the next phase.
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_RESPAWN{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(stage210_roamer_respawn) {
  KIT_BEGIN(stage210_roamer_respawn);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_RESPAWN);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + STAGE210_ROAMER_HEADING, 0);
  random_arguments();
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_ROW, (kit::reg(R_V0) & 0xFFFF) & 7);
  random_arguments();
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_COLUMN, kit::reg(R_V0) & 3);
  place_at_home(kit::reg(R_S0), BURIED);
  psp_store_u16(kit::reg(R_S0) + STAGE210_ROAMER_TIMER, EMERGE_TILT);
  psp_store_float(kit::reg(R_S0) + STAGE210_ROAMER_SPEED, EMERGE_SPEED);
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_PHASE, kit::add(psp_load_u8(kit::reg(R_S0) + STAGE210_ROAMER_PHASE), 1) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d64280 stage210_roamer_pick_at_home: a0 = the record (s0): a timer of 10 to 73 and a state
// of 0, 1, 2 (one in six each) or 3 (one in two).
constexpr kit::frame_layout FRAME_OF_STAGE210_ROAMER_PICK_AT_HOME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(stage210_roamer_pick_at_home) {
  KIT_BEGIN(stage210_roamer_pick_at_home);
  KIT_FRAME_OPEN(FRAME_OF_STAGE210_ROAMER_PICK_AT_HOME);
  kit::reg(R_S0) = kit::reg(R_A0);
  random_arguments();
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u16(kit::reg(R_S0) + STAGE210_ROAMER_TIMER, kit::add((kit::reg(R_V0) & 0xFFFF) & 0x3F, 10));
  random_arguments();
  KIT_CALL_NOADDR(2, eboot::random16);
  kit::divu(kit::reg(R_V0) & 0xFFFF, 6);
  psp_store_u8(kit::reg(R_S0) + STAGE210_ROAMER_STATE, guest_regs.hi == 4 || guest_regs.hi == 5 ? 3u : guest_regs.hi);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::stage210
