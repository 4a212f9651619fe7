// The lobby's static service objects (the menu record's and the check service's construction
// and destruction), the test whether an offered record's identity is already present, and the
// seven tests of the pick block the lobby's menu entries ask. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game/game_sub/lobby_services/static_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/game_sub/lobby_draw_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 PICK_ENTRY_A = 8;
constexpr u32 PICK_ENTRY_B = 8;
constexpr u32 PICK_ENTRY_C = 16;
constexpr u32 PICK_ENTRY_D = 12;

u32 pick(u32 field) { return roster_game_state() + field; }

}  // namespace

// 0x09c28b30 partner_menu_state_destroy
STATIC_RECORD_DESTRUCT(partner_menu_state_destroy, GAME_SUB_RECORDS_PTR)
// 0x09c28b98 check_service_destroy
STATIC_RECORD_DESTRUCT(check_service_destroy, GAME_SUB_PROGRESS_PTR)

// 0x09c28b80 check_service_construct: a0 the object; its address goes to the service's global,
// its byte +5 is cleared, and v0 = a0.
KIT_BODY(check_service_construct) {
  KIT_ENTER(check_service_construct);
  psp_store_u32(GAME_SUB_PROGRESS_PTR, reg(R_A0));
  psp_store_u8(reg(R_A0) + LOBBY_CHECK_SERVICE_CLEARED_BYTE, 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// The two static initialisers the overlay's constructor table runs once it is loaded: each sets
// its object up and registers the object's destructor, which the static-destructor walk later
// calls with a1 = -1. 16-byte frames (our choice), ra at +12.
constexpr kit::frame_layout SERVICE_STATIC_INIT_FRAME{16, {{R_RA, 12}}};

// 0x09cfb5e0 partner_menu_state_static_init: no arguments; the menu record's address goes to its
// global.
KIT_BODY(partner_menu_state_static_init) {
  KIT_BEGIN(partner_menu_state_static_init);
  KIT_FRAME_OPEN(SERVICE_STATIC_INIT_FRAME);
  psp_store_u32(GAME_SUB_RECORDS_PTR, PARTNER_MENU_STATE);
  reg(R_A0) = PARTNER_MENU_STATE;
  reg(R_A1) = partner_menu_state_destroy::address;
  reg(R_A2) = PARTNER_MENU_STATE_EXIT_RECORD;
  KIT_CALL_NOADDR(1, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cfb604 check_service_static_init: no arguments; the check service is constructed in place.
KIT_BODY(check_service_static_init) {
  KIT_BEGIN(check_service_static_init);
  KIT_FRAME_OPEN(SERVICE_STATIC_INIT_FRAME);
  reg(R_A0) = LOBBY_CHECK_SERVICE;
  KIT_CALL_NOADDR(1, check_service_construct);
  reg(R_A0) = LOBBY_CHECK_SERVICE;
  reg(R_A1) = check_service_destroy::address;
  reg(R_A2) = LOBBY_CHECK_SERVICE_EXIT_RECORD;
  KIT_CALL_NOADDR(2, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Whether record s1 (in use) has the identity of the offered record in s0: v0 = 1 then.
#define IDENTITY_MATCH(N)                                                          \
  if (psp_load_u8(reg(R_S1) + ROSTER_RECORD_STATE) != 0) {                          \
    reg(R_A0) = reg(R_S1) + ROSTER_RECORD_IDENTITY;                                \
    reg(R_A1) = reg(R_S0) + ROSTER_RECORD_IDENTITY;                                \
    reg(R_A2) = ROSTER_RECORD_SIZE - ROSTER_RECORD_IDENTITY;                       \
    KIT_CALL_NOADDR(N, eboot::memcmp);                                             \
    if (reg(R_V0) == 0) goto found;                                                \
  }

// 0x09c28a50 partner_key_known: a1 an offered record; v0 = 1 when a visitor or a member in use
// has its 16-byte identity, the visitors asked first. 16-byte frame: s0 (the offered record)
// +0, s1 (the record looked at) +4, s2 (its index) +8, ra +12.
constexpr kit::frame_layout PARTNER_KEY_KNOWN_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(partner_key_known) {
  KIT_BEGIN(partner_key_known);
  KIT_FRAME_OPEN(PARTNER_KEY_KNOWN_FRAME);
  reg(R_S0) = reg(R_A1);
  for (reg(R_S2) = 0; reg(R_S2) < ROSTER_VISITORS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_S1) = roster_visitor(reg(R_S2));
    IDENTITY_MATCH(1)
  }
  for (reg(R_S2) = 0; reg(R_S2) < ROSTER_MEMBERS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_S1) = roster_member(reg(R_S2));
    IDENTITY_MATCH(2)
  }
  reg(R_V0) = 0;
  goto done;
found:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef IDENTITY_MATCH

// 0x09c294b8 pick_list_a_level: v0 = 0, 1 (bound 1 or 2) or 2 (bound 3 or more) by the bound of
// pick list a.
KIT_BODY(pick_list_a_level) {
  KIT_ENTER(pick_list_a_level);
  reg(R_V1) = psp_load_u8(pick(GAME_STATE_AREA_VARIANT_LEVEL));
  reg(R_V0) = reg(R_V1) == 0 ? 0 : reg(R_V1) < 3 ? 1 : 2;
  KIT_RETURN();
}

// An indexed test: v0 = 1 when a1 <= the bound byte BOUND and the first halfword of entry a1 of
// the list at LIST (ENTRY bytes apart; at WORD of the entry) is not 0.
#define INDEXED_PRESENT(F, BOUND, LIST, ENTRY, WORD)                                                 \
  KIT_BODY(F) {                                                                                       \
    KIT_ENTER(F);                                                                                     \
    reg(R_V0) = !(psp_load_u8(pick(BOUND)) < reg(R_A1)) &&                                            \
                        psp_load_u16(kit::add(pick(LIST) + (WORD), kit::mul(reg(R_A1), (ENTRY)))) != 0 \
                    ? 1                                                                               \
                    : 0;                                                                              \
    KIT_RETURN();                                                                                     \
  }

// 0x09c294f8 pick_list_a_present: a1 the entry index.
INDEXED_PRESENT(pick_list_a_present, GAME_STATE_AREA_VARIANT_LEVEL, GAME_STATE_PICK_LIST_A, PICK_ENTRY_A, 0)
// 0x09c29548 pick_list_b_present: a1 the entry index.
INDEXED_PRESENT(pick_list_b_present, GAME_STATE_AREA_PROGRESS_ENTRY_LAST, GAME_STATE_AREA_PROGRESS_ENTRIES, PICK_ENTRY_B, 0)
// 0x09c29630 draw_record_present: a1 the draw record's index; its slot 0 id is tested.
INDEXED_PRESENT(draw_record_present, GAME_STATE_AREA_PROGRESS, GAME_STATE_DRAW_RECORDS, LOBBY_DRAW_RECORD_SIZE, LOBBY_DRAW_RECORD_SLOT_IDS)

#undef INDEXED_PRESENT

// A choice test: v0 = 1 when the choice byte CHOICE (1..3) is set and entry number CHOICE of the
// list at LIST (ENTRY bytes apart) has a first halfword that is not 0.
#define CHOICE_PRESENT(F, CHOICE, LIST, ENTRY)                                                          \
  KIT_BODY(F) {                                                                                          \
    KIT_ENTER(F);                                                                                        \
    reg(R_V1) = psp_load_u8(pick(CHOICE));                                                               \
    reg(R_V0) = reg(R_V1) != 0 && psp_load_u16(kit::add(pick(LIST), kit::mul(kit::sub(reg(R_V1), 1), (ENTRY)))) != 0 \
                    ? 1                                                                                  \
                    : 0;                                                                                 \
    KIT_RETURN();                                                                                        \
  }

// 0x09c29598 pick_list_c_choice_present
CHOICE_PRESENT(pick_list_c_choice_present, GAME_STATE_PICK_C_CHOICE, GAME_STATE_PICK_LIST_C, PICK_ENTRY_C)
// 0x09c295e0 pick_list_d_choice_present
CHOICE_PRESENT(pick_list_d_choice_present, GAME_STATE_PICK_D_CHOICE, GAME_STATE_PICK_LIST_D, PICK_ENTRY_D)

#undef CHOICE_PRESENT

// 0x09c29688 pick_flag_byte_set: v0 = 1 when the pick block's flag byte is set.
KIT_BODY(pick_flag_byte_set) {
  KIT_ENTER(pick_flag_byte_set);
  reg(R_V0) = psp_load_u8(pick(GAME_STATE_TWO_LINE_KIND)) != 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::game_sub
