// The lobby task's static objects, built in place in the overlay's cleared area when the overlay
// is loaded (entries of its constructor table): the character list and the ad hoc session, each with its instance pointer and its static destructor record.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"

namespace game::lobby_task {
namespace {

// Words of the character list cleared per pass of its clearing loop.
constexpr u32 CLEAR_STEP = 5;

}  // namespace

// 0x09b0fe54 lobby_static_init_c: the character list, empty, with the module's initial callback
// when that is set, and its destructor. 32-byte frame: the callback's copy at +0..+11, ra +28.
// 0x09b0fe78 is the head of the clearing loop (t0 the counter, t1 the word pointer).
constexpr kit::frame_layout LOBBY_STATIC_INIT_C_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(lobby_static_init_c, inner(0x09b0fe78));
KIT_BODY(lobby_static_init_c) {
  KIT_BEGIN(lobby_static_init_c);
  KIT_FRAME_OPEN(LOBBY_STATIC_INIT_C_FRAME);
  psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHAR_LIST_OBJECT);
  reg(R_T0) = 0;
  reg(R_T1) = CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_SLOTS;
  KIT_LABEL(0x09b0fe78);
  for (; reg(R_T0) < LOBBY_CHAR_LIST_CAPACITY; reg(R_T0) += CLEAR_STEP, reg(R_T1) += 4 * CLEAR_STEP) {
    for (u32 k = 0; k < CLEAR_STEP; ++k) psp_store_u32(reg(R_T1) + 4 * k, 0);
  }
  psp_store_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_COUNT, 0);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(CHAR_LIST_INITIAL_CALLBACK + k));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_CALLBACK + k, psp_load_u32(reg(R_SP) + k));
    }
  }
  reg(R_A0) = CHAR_LIST_OBJECT;
  reg(R_A1) = lobby_char_list_dtor::address;
  reg(R_A2) = CHAR_LIST_DTOR_RECORD;
  KIT_CALL_NOADDR(2, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0ff18 lobby_static_init_d: the ad hoc session's instance pointer, then its destructor
// registered by a tail call (v0 the object).
KIT_ENTRIES(lobby_static_init_d);
KIT_BODY(lobby_static_init_d) {
  KIT_BEGIN(lobby_static_init_d);
  psp_store_u32(ADHOC_SESSION_PTR, ADHOC_SESSION_INSTANCE);
  reg(R_A0) = ADHOC_SESSION_INSTANCE;
  reg(R_A1) = adhoc_session_dtor::address;
  reg(R_A2) = ADHOC_SESSION_DTOR_RECORD;
  KIT_TAIL(eboot::register_static_destructor);
  KIT_END();
}

}  // namespace game::lobby_task
