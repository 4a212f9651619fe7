// The constructors of the LobbyContext and of its member records, each of which publishes its
// address in a global of the overlay, and the destructor that clears those globals again when the
// task's static objects are destroyed. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NO_ENTRY = 0xFFFF;

// The members whose globals the destructor clears, in reverse order of construction.
struct Member {
  u32 offset, global;
};
constexpr Member MEMBERS[] = {
    {LOBBY_CONTEXT_MODE56_SCREEN, LOBBY_BYTE_TEST_PTR},
    {LOBBY_CONTEXT_MODE57_SCREEN, MODE57_SCREEN_PTR},
    {LOBBY_CONTEXT_MODE58_SCREEN, MODE58_SCREEN_PTR},
    {LOBBY_CONTEXT_MODE46_SCREEN, ITEM_LIST_AVAILABILITY_PTR},
    {LOBBY_CONTEXT_MODE45_SCREEN, LOBBY_DRAW_WEIGHT_SOURCE_PTR},
    {LOBBY_CONTEXT_MODE44_SCREEN, LOBBY_DRAW_COUNT_SOURCE_PTR},
    {LOBBY_CONTEXT_MODE43_SCREEN, LOBBY_DRAW_KIND_SOURCE_PTR},
    {LOBBY_CONTEXT_INFO_MENU, INFO_MENU_PTR},
    {LOBBY_CONTEXT_MODE35_SCREEN, MODE35_SCREEN_PTR},
    {LOBBY_CONTEXT_MODE32_SCREEN, MODE32_SCREEN_PTR},
    {LOBBY_CONTEXT_MODE9_SCREEN, MODE9_SCREEN_PTR},
    {LOBBY_CONTEXT_MODE1_SCREEN, MODE1_SCREEN_PTR},
    {LOBBY_CONTEXT_MODE2_SCREEN, RANK_FLAG_WORD_PTR},
    {LOBBY_CONTEXT_ITEM_SCREEN, ITEM_SCREEN_PTR},
};

}  // namespace

// A member constructor: a0 the member, stored into its global; v0 = a0; no frame.
#define MEMBER_CTOR(F, GLOBAL)             \
  KIT_BODY(F) {                            \
    KIT_ENTER(F);                          \
    psp_store_u32(GLOBAL, reg(R_A0));      \
    reg(R_V0) = reg(R_A0);                 \
    KIT_RETURN();                          \
  }

// 0x09a7c718 lobby_singleton_ctor_a: the mode-56 record; its halfword +2 starts as none.
KIT_BODY(lobby_singleton_ctor_a) {
  KIT_ENTER(lobby_singleton_ctor_a);
  psp_store_u32(LOBBY_BYTE_TEST_PTR, reg(R_A0));
  psp_store_u16(reg(R_A0) + 2, NO_ENTRY);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09a7c730 lobby_singleton_ctor_b
MEMBER_CTOR(lobby_singleton_ctor_b, MODE57_SCREEN_PTR)
// 0x09a7c740 lobby_singleton_ctor_c
MEMBER_CTOR(lobby_singleton_ctor_c, MODE58_SCREEN_PTR)
// 0x09a7c750 lobby_singleton_ctor_d
MEMBER_CTOR(lobby_singleton_ctor_d, ITEM_LIST_AVAILABILITY_PTR)
// 0x09a7c760 lobby_singleton_ctor_e
MEMBER_CTOR(lobby_singleton_ctor_e, LOBBY_DRAW_WEIGHT_SOURCE_PTR)
// 0x09a7c770 lobby_singleton_ctor_f
MEMBER_CTOR(lobby_singleton_ctor_f, LOBBY_DRAW_COUNT_SOURCE_PTR)
// 0x09a7c780 lobby_singleton_ctor_g
MEMBER_CTOR(lobby_singleton_ctor_g, LOBBY_DRAW_KIND_SOURCE_PTR)
// 0x09a7c790 lobby_singleton_ctor_h
MEMBER_CTOR(lobby_singleton_ctor_h, INFO_MENU_PTR)
// 0x09a7c7a0 lobby_singleton_ctor_i
MEMBER_CTOR(lobby_singleton_ctor_i, MODE35_SCREEN_PTR)
// 0x09a7c7b0 lobby_singleton_ctor_j
MEMBER_CTOR(lobby_singleton_ctor_j, MODE32_SCREEN_PTR)
// 0x09a7c7c0 lobby_singleton_ctor_k
MEMBER_CTOR(lobby_singleton_ctor_k, MODE9_SCREEN_PTR)
// 0x09a7c7d8 lobby_singleton_ctor_l
MEMBER_CTOR(lobby_singleton_ctor_l, MODE1_SCREEN_PTR)
// 0x09a7c7e8 lobby_singleton_ctor_m
MEMBER_CTOR(lobby_singleton_ctor_m, RANK_FLAG_WORD_PTR)
// 0x09a7c7f8 lobby_singleton_ctor_n
MEMBER_CTOR(lobby_singleton_ctor_n, ITEM_SCREEN_PTR)
// 0x09a7c808 lobby_context_ctor
MEMBER_CTOR(lobby_context_ctor, LOBBY_OBJECT_PTR)

// 0x09a7c7d0 lobby_member_ctor_plain: the member at +0xA888 has no global.
KIT_BODY(lobby_member_ctor_plain) {
  KIT_ENTER(lobby_member_ctor_plain);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09a7c4e8 lobby_context_destroy: a0 the object, a1 flags (the low halfword, signed, above 0
// frees it); v0 = a0. 16-byte frame: s0 (the object) at +0, ra at +4 (ours).
constexpr kit::frame_layout FRAME_OF_LOBBY_CONTEXT_DESTROY{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(lobby_context_destroy) {
  KIT_BEGIN(lobby_context_destroy);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_CONTEXT_DESTROY);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    for (const Member& m : MEMBERS) {
      if (kit::add(reg(R_S0), m.offset) != 0) psp_store_u32(m.global, 0);
    }
    psp_store_u32(LOBBY_OBJECT_PTR, 0);
    if (kit::as_signed(kit::sext16(reg(R_A1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::operator_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
