// The slot items of a box piece that a forge replaces: a dry run on a copy of the item box that
// tells whether they all fit back, and their return into the item box. Pieces of the classes
// that take slots keep their slot items, so nothing is returned for them. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 REPLACE = 1;
constexpr u32 FIRST_MAIN_KIND = 5;
constexpr u32 SCRATCH_ID = 25;
constexpr u32 ITEM_BOX_BYTES = 4000;
constexpr u32 NO_PREFERRED_SLOT = 0xFFFF;
constexpr u32 NOTICE_RETURNED = 16;

// 32-byte frame of both (ours): s0 the screen +0, s1 the answer +4, s2 the record +8, s3 the
// count +12, s4 the item index or the scratch block +16, ra +20.
constexpr u32 FRAME = 32;

}  // namespace

constexpr kit::frame_layout RETURN_FRAME{FRAME, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// The common start: s2 = the replaced box record; to `stop` unless mode 1 replaces a main piece
// whose class takes no slots and that holds slot items; s3 = their count.
#define RETURN_COMMON_START(N, stop)                                                             \
  KIT_FRAME_OPEN(RETURN_FRAME);                                                                  \
  reg(R_S0) = reg(R_A0);                                                                         \
  reg(R_S1) = 1;                                                                                 \
  reg(R_S2) = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,                      \
                       kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX), EQUIP_ENTRY_SIZE)); \
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) != REPLACE) goto stop;           \
  if (psp_load_u8(reg(R_S2) + EQUIP_ENTRY_KIND) < FIRST_MAIN_KIND) goto stop;                    \
  reg(R_A0) = reg(R_S0);                                                                         \
  reg(R_A1) = psp_load_u8(reg(R_S2) + EQUIP_ENTRY_KIND);                                         \
  reg(R_A2) = psp_load_u16(reg(R_S2) + EQUIP_ENTRY_ID);                                          \
  KIT_CALL_NOADDR(N##1, equip_class_takes_slots);                                                \
  if ((reg(R_V0) & 0xFF) != 0) goto stop;                                                        \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                  \
  reg(R_A1) = reg(R_S2);                                                                         \
  KIT_CALL_NOADDR(N##2, eboot::slot_items_attached_count);                                       \
  reg(R_S3) = reg(R_V0);                                                                         \
  if (reg(R_S3) == 0) goto stop

// 0x09aa6870 slot_items_return_fits: a0 the screen; 1 when every slot item of the replaced piece
// would fit back into the item box (or there is none to return), else 0. The items are tried on
// the item box, which is copied to a scratch block first and put back after; without a scratch
// block nothing can be tried and the answer is 0. 0x09aa6944 is the loop over the items,
// 0x09aa697c puts the item box back, 0x09aa69a4 answers s1, 0x09aa69a8 returns.
KIT_ENTRIES(slot_items_return_fits, inner(0x09aa6944), inner(0x09aa697c), inner(0x09aa69a4), inner(0x09aa69a8));
KIT_BODY(slot_items_return_fits) {
  KIT_BEGIN(slot_items_return_fits);
  RETURN_COMMON_START(1, answer);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = SCRATCH_ID;
  reg(R_A2) = ITEM_BOX_BYTES;
  KIT_CALL_NOADDR(3, eboot::res_registry_alloc);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S4) == 0) {
    reg(R_S1) = 0;
    goto answer;
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX;
  reg(R_A2) = ITEM_BOX_BYTES;
  KIT_CALL_NOADDR(4, eboot::memcpy);
  // s3 counts down the items left; the count n waits in the frame's +24, the item is n - s3.
  psp_store_u32(reg(R_SP) + 24, reg(R_S3));
  KIT_LABEL(0x09aa6944);
  while (reg(R_S3) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(reg(R_S2) + EQUIP_ENTRY_SLOTS,
                                      2 * kit::sub(psp_load_u32(reg(R_SP) + 24), reg(R_S3))));
    reg(R_A2) = 1;
    reg(R_A3) = NO_PREFERRED_SLOT;
    KIT_CALL_NOADDR(5, eboot::item_box_add);
    if ((reg(R_V0) & 0xFFFF) != 0) reg(R_S1) = 0;
    reg(R_S3) = kit::sub(reg(R_S3), 1);
  }
  KIT_LABEL(0x09aa697c);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX;
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = ITEM_BOX_BYTES;
  KIT_CALL_NOADDR(6, eboot::memcpy);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = SCRATCH_ID;
  KIT_CALL_NOADDR(7, eboot::res_registry_free_id);
answer:
  KIT_LABEL(0x09aa69a4);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x09aa69a8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa69c8 slot_items_return: a0 the screen; the slot items of the replaced piece back into
// the item box, one each, then notice 16. Each pass of the loop (0x09aa6a54) returns the first
// slot item and moves the others forward; 0x09aa6a90 posts the notice, 0x09aa6aa0 and 0x09aa6aa4
// are the exits.
KIT_ENTRIES(slot_items_return, inner(0x09aa6a54), inner(0x09aa6a90), inner(0x09aa6aa0), inner(0x09aa6aa4));
KIT_BODY(slot_items_return) {
  KIT_BEGIN(slot_items_return);
  RETURN_COMMON_START(1, out);
  KIT_LABEL(0x09aa6a54);  // s3 the items left
  while (reg(R_S3) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S2) + EQUIP_ENTRY_SLOTS);
    reg(R_A2) = 1;
    reg(R_A3) = NO_PREFERRED_SLOT;
    KIT_CALL_NOADDR(3, eboot::item_box_add);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, eboot::equip_record_slot_remove);
    reg(R_S3) = kit::sub(reg(R_S3), 1);
  }
  KIT_LABEL(0x09aa6a90);
  reg(R_A0) = lobby_context();
  reg(R_A1) = NOTICE_RETURNED;
  KIT_CALL_NOADDR(5, lobby_post_msg);
out:
  KIT_LABEL(0x09aa6aa0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa6aa4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
