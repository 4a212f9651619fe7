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

// 0x09b0fd00 lobby_static_init: the sixteen members in order, then one destructor record for the
// whole object. 16-byte frame: ra +12.
constexpr kit::frame_layout LOBBY_STATIC_INIT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_static_init);
KIT_BODY(lobby_static_init) {
  KIT_BEGIN(lobby_static_init);
  KIT_FRAME_OPEN(LOBBY_STATIC_INIT_FRAME);
  KIT_CALL_NOADDR_WITH(1, lobby_singleton_ctor_o, LOBBY_STATICS_OBJECT + (0));
  KIT_CALL_NOADDR_WITH(2, lobby_singleton_ctor_n, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_ITEM_SCREEN));
  KIT_CALL_NOADDR_WITH(3, lobby_singleton_ctor_m, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE2_SCREEN));
  KIT_CALL_NOADDR_WITH(4, lobby_singleton_ctor_l, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE1_SCREEN));
  KIT_CALL_NOADDR_WITH(5, lobby_member_ctor_plain, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_POINT_SUB_RECORD));
  KIT_CALL_NOADDR_WITH(6, lobby_singleton_ctor_k, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE9_SCREEN));
  KIT_CALL_NOADDR_WITH(7, lobby_singleton_ctor_j, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE32_SCREEN));
  KIT_CALL_NOADDR_WITH(8, lobby_singleton_ctor_i, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE35_SCREEN));
  KIT_CALL_NOADDR_WITH(9, lobby_singleton_ctor_h, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_INFO_MENU));
  KIT_CALL_NOADDR_WITH(10, lobby_singleton_ctor_g, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE43_SCREEN));
  KIT_CALL_NOADDR_WITH(11, lobby_singleton_ctor_f, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE44_SCREEN));
  KIT_CALL_NOADDR_WITH(12, lobby_singleton_ctor_e, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE45_SCREEN));
  KIT_CALL_NOADDR_WITH(13, lobby_singleton_ctor_d, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE46_SCREEN));
  KIT_CALL_NOADDR_WITH(14, lobby_singleton_ctor_c, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE58_SCREEN));
  KIT_CALL_NOADDR_WITH(15, lobby_singleton_ctor_b, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE57_SCREEN));
  KIT_CALL_NOADDR_WITH(16, lobby_singleton_ctor_a, LOBBY_STATICS_OBJECT + (LOBBY_CONTEXT_MODE56_SCREEN));
  KIT_CALL_NOADDR_WITH(17, eboot::register_static_destructor, LOBBY_STATICS_OBJECT, lobby_statics_destroy::address,
                       LOBBY_STATICS_DTOR_RECORD);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0fe18 lobby_static_init_b: the CharQueue, then its destructor record. 16-byte frame: ra +12.
constexpr kit::frame_layout LOBBY_STATIC_INIT_B_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_static_init_b);
KIT_BODY(lobby_static_init_b) {
  KIT_BEGIN(lobby_static_init_b);
  KIT_FRAME_OPEN(LOBBY_STATIC_INIT_B_FRAME);
  reg(R_A0) = CHAR_QUEUE_OBJECT;
  KIT_CALL_NOADDR(1, lobby_slots_ctor);
  KIT_CALL_NOADDR_WITH(2, eboot::register_static_destructor, CHAR_QUEUE_OBJECT, lobby_slots_dtor::address,
                       CHAR_QUEUE_DTOR_RECORD);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
