// The lobby task's first two static initialisers (entries of the overlay's constructor table,
// run once the overlay is loaded and its zero area cleared): the lobby statics (the LobbyContext
// and its fifteen members, each built in place at its offset) and the CharQueue, each followed
// by its static destructor record. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

// A member's constructor with a0 = its place in the lobby statics.
#define STATICS_MEMBER(N, OFFSET, CTOR)             \
  reg(R_A0) = LOBBY_STATICS_OBJECT + (OFFSET);      \
  KIT_CALL_NOADDR(N, CTOR)
// register_static_destructor(OBJECT, DTOR, RECORD).
#define STATICS_REGISTER(N, OBJECT, DTOR, RECORD) \
  reg(R_A0) = (OBJECT);                           \
  reg(R_A1) = (DTOR);                             \
  reg(R_A2) = (RECORD);                           \
  KIT_CALL_NOADDR(N, eboot::register_static_destructor)

// 0x09b0fd00 lobby_static_init: the sixteen members in order, then one destructor record for the
// whole object. 16-byte frame: ra +12.
KIT_ENTRIES(lobby_static_init);
KIT_BODY(lobby_static_init) {
  KIT_BEGIN(lobby_static_init);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  STATICS_MEMBER(1, 0, lobby_singleton_ctor_o);
  STATICS_MEMBER(2, LOBBY_CONTEXT_ITEM_SCREEN, lobby_singleton_ctor_n);
  STATICS_MEMBER(3, LOBBY_CONTEXT_MODE2_SCREEN, lobby_singleton_ctor_m);
  STATICS_MEMBER(4, LOBBY_CONTEXT_MODE1_SCREEN, lobby_singleton_ctor_l);
  STATICS_MEMBER(5, LOBBY_CONTEXT_POINT_SUB_RECORD, lobby_member_ctor_plain);
  STATICS_MEMBER(6, LOBBY_CONTEXT_MODE9_SCREEN, lobby_singleton_ctor_k);
  STATICS_MEMBER(7, LOBBY_CONTEXT_MODE32_SCREEN, lobby_singleton_ctor_j);
  STATICS_MEMBER(8, LOBBY_CONTEXT_MODE35_SCREEN, lobby_singleton_ctor_i);
  STATICS_MEMBER(9, LOBBY_CONTEXT_INFO_MENU, lobby_singleton_ctor_h);
  STATICS_MEMBER(10, LOBBY_CONTEXT_MODE43_SCREEN, lobby_singleton_ctor_g);
  STATICS_MEMBER(11, LOBBY_CONTEXT_MODE44_SCREEN, lobby_singleton_ctor_f);
  STATICS_MEMBER(12, LOBBY_CONTEXT_MODE45_SCREEN, lobby_singleton_ctor_e);
  STATICS_MEMBER(13, LOBBY_CONTEXT_MODE46_SCREEN, lobby_singleton_ctor_d);
  STATICS_MEMBER(14, LOBBY_CONTEXT_MODE58_SCREEN, lobby_singleton_ctor_c);
  STATICS_MEMBER(15, LOBBY_CONTEXT_MODE57_SCREEN, lobby_singleton_ctor_b);
  STATICS_MEMBER(16, LOBBY_CONTEXT_MODE56_SCREEN, lobby_singleton_ctor_a);
  STATICS_REGISTER(17, LOBBY_STATICS_OBJECT, lobby_statics_destroy::address, LOBBY_STATICS_DTOR_RECORD);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09b0fe18 lobby_static_init_b: the CharQueue, then its destructor record. 16-byte frame: ra +12.
KIT_ENTRIES(lobby_static_init_b);
KIT_BODY(lobby_static_init_b) {
  KIT_BEGIN(lobby_static_init_b);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_A0) = CHAR_QUEUE_OBJECT;
  KIT_CALL_NOADDR(1, lobby_slots_ctor);
  STATICS_REGISTER(2, CHAR_QUEUE_OBJECT, lobby_slots_dtor::address, CHAR_QUEUE_DTOR_RECORD);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
