// The lobby's character request queue: one request at a time builds, changes or removes a
// player character, the others wait behind it in the eight slots; char_queue_update runs the
// request in slot 0 once a frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/eboot/player_card.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/char_queue.h"
#include "game_records/lobby_task/char_request.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SLOT_WORDS = CHAR_REQUEST_SIZE / 4;
constexpr u32 CARD_BYTES_0 = 25;    // card bytes +0..+24
constexpr u32 CARD_HALVES = 36;     // halfwords +32..+103
constexpr u32 CARD_BYTES_104 = 17;  // bytes +104..+120
constexpr u32 NET_ACTION_JOINED = 14;  // the lobby network's action for a new character
constexpr u32 REPEAT_FRAMES = 300;     // the scene repeats that action this often while bit 0x4 is set
constexpr u32 CARD_IN_RECORD = PLAYER_RECORD_LOOKS;  // the card starts with the variant byte

u32 slot(u32 queue, u32 n) { return kit::add(queue, kit::mul(n, CHAR_REQUEST_SIZE)); }
u32 kind(u32 queue, u32 n) { return psp_load_u32(kit::add(slot(queue, n), CHAR_REQUEST_KIND)); }
u32 player(u32 queue, u32 n) { return psp_load_u32(kit::add(slot(queue, n), CHAR_REQUEST_PLAYER)); }
bool holds(u32 queue, u32 n, u32 k, u32 i) { return kind(queue, n) == k && player(queue, n) == i; }
u32 player_record(u32 i) {
  return kit::add(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_RECORDS), kit::mul(i, PLAYER_RECORD_SIZE));
}

// The first free slot, or CHAR_QUEUE_SLOT_COUNT when all eight are taken.
u32 free_slot(u32 queue) {
  u32 n = 0;
  while (n < CHAR_QUEUE_SLOT_COUNT && kind(queue, n) != 0) ++n;
  return n;
}

// A card member by member (+25..+27 and +121..+123 are not copied).
void copy_card(u32 to, u32 from) {
  for (u32 k = 0; k < CARD_BYTES_0; ++k) psp_store_u8(to + PLAYER_CARD_BYTES_0 + k, psp_load_u8(from + PLAYER_CARD_BYTES_0 + k));
  psp_store_u32(to + PLAYER_CARD_FLOAT_28, psp_load_u32(from + PLAYER_CARD_FLOAT_28));
  for (u32 k = 0; k < CARD_HALVES; ++k)
    psp_store_u16(to + PLAYER_CARD_HALVES + 2 * k, psp_load_u16(from + PLAYER_CARD_HALVES + 2 * k));
  for (u32 k = 0; k < CARD_BYTES_104; ++k)
    psp_store_u8(to + PLAYER_CARD_BYTES_104 + k, psp_load_u8(from + PLAYER_CARD_BYTES_104 + k));
}

// Slot `to` receives the 33 words of slot `to + 1`, for every slot from `to` to 6, then slot 7
// is free.
void close_up(u32 queue, u32 to) {
  for (u32 n = to; n < CHAR_QUEUE_LAST_SLOT; ++n)
    for (u32 w = 0; w < SLOT_WORDS; ++w) psp_store_u32(slot(queue, n) + 4 * w, psp_load_u32(slot(queue, n + 1) + 4 * w));
  psp_store_u32(kit::add(slot(queue, CHAR_QUEUE_LAST_SLOT), CHAR_REQUEST_KIND), 0);
}

}  // namespace

// 0x09a7c898 char_queue_reset: every slot free, the step and +1060 cleared.
KIT_BODY(char_queue_reset) {
  KIT_ENTER(char_queue_reset);
  for (u32 n = 0; n < CHAR_QUEUE_SLOT_COUNT; ++n) psp_store_u32(kit::add(slot(reg(R_A0), n), CHAR_REQUEST_KIND), 0);
  psp_store_u32(kit::add(reg(R_A0), CHAR_QUEUE_STEP), 0);
  psp_store_u8(kit::add(reg(R_A0), CHAR_QUEUE_BYTE_1060), 0);
  KIT_RETURN();
}

// 0x09a7c818 char_queue_ctor: a0 this; v0 this, its address in CHAR_QUEUE_PTR and the queue
// empty. s0 this (+8), ra +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_CTOR{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(char_queue_ctor) {
  KIT_ENTER(char_queue_ctor);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_CTOR);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(CHAR_QUEUE_PTR, reg(R_S0));
  KIT_CALL_NOADDR(1, char_queue_reset);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// 0x09a7c848 char_queue_dtor: a0 this (0: v0 0 and nothing else), a1 the delete flag (its signed
// low halfword above 0 frees this); v0 this. s0 this (+8), ra +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_DTOR{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(char_queue_dtor) {
  KIT_ENTER(char_queue_dtor);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_DTOR);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(CHAR_QUEUE_PTR, 0);
    if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF)) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::operator_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// 0x09a7c9a8 word_is_nonzero: a0 a word's address (the queue's: its busy test).
KIT_BODY(word_is_nonzero) {
  KIT_ENTER(word_is_nonzero);
  reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a7c9b8 char_queue_add_player: a1 the player, a2 its PlayerCard; queued as kind 1 (dropped
// when the queue is full).
KIT_BODY(char_queue_add_player) {
  KIT_ENTER(char_queue_add_player);
  reg(R_V1) = free_slot(reg(R_A0));
  if (reg(R_V1) < CHAR_QUEUE_SLOT_COUNT) {
    const u32 request = slot(reg(R_A0), reg(R_V1));
    psp_store_u32(request + CHAR_REQUEST_KIND, CHAR_REQUEST_ADD);
    psp_store_u32(request + CHAR_REQUEST_PLAYER, reg(R_A1));
    copy_card(request + CHAR_REQUEST_CARD, reg(R_A2));
  }
  KIT_RETURN();
}

// 0x09a7d290 char_queue_add_rebuild: queues kind 3.
KIT_BODY(char_queue_add_rebuild) {
  KIT_ENTER(char_queue_add_rebuild);
  reg(R_V1) = free_slot(reg(R_A0));
  if (reg(R_V1) < CHAR_QUEUE_SLOT_COUNT) psp_store_u32(slot(reg(R_A0), reg(R_V1)) + CHAR_REQUEST_KIND, CHAR_REQUEST_REBUILD);
  KIT_RETURN();
}

// 0x09a7d2d8 char_queue_add_part: a1 the slot code, a2 the item id, a3 the variant flag; queues
// kind 4 with the part the code names. s0 the queue's free slot (+0), s1 a2 (+4), s2 a3 (+8), ra
// +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_ADD_PART{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(char_queue_add_part) {
  KIT_ENTER(char_queue_add_part);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_ADD_PART);
  reg(R_V1) = free_slot(reg(R_A0));
  if (reg(R_V1) < CHAR_QUEUE_SLOT_COUNT) {
    reg(R_S0) = slot(reg(R_A0), reg(R_V1));
    reg(R_S1) = reg(R_A2);
    reg(R_S2) = reg(R_A3);
    psp_store_u32(kit::add(reg(R_S0), CHAR_REQUEST_KIND), CHAR_REQUEST_PART_CHANGE);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) &= 0xFF;
    KIT_CALL_NOADDR(1, eboot::part_from_slot_code);
    psp_store_u8(kit::add(reg(R_S0), CHAR_REQUEST_PART), reg(R_V0) & 0xFF);
    psp_store_u16(kit::add(reg(R_S0), CHAR_REQUEST_PART_ITEM), reg(R_S1) & 0xFFFF);
    psp_store_u16(kit::add(reg(R_S0), CHAR_REQUEST_PART_VARIANT), reg(R_S2) & 0xFF);
  }
  KIT_FRAME_RETURN();
}

// 0x09a7d370 char_queue_add_item: a1 the item kind, a2 the item id; queues kind 5.
KIT_BODY(char_queue_add_item) {
  KIT_ENTER(char_queue_add_item);
  reg(R_V1) = free_slot(reg(R_A0));
  if (reg(R_V1) < CHAR_QUEUE_SLOT_COUNT) {
    const u32 request = slot(reg(R_A0), reg(R_V1));
    psp_store_u32(request + CHAR_REQUEST_KIND, CHAR_REQUEST_ITEM);
    psp_store_u8(request + CHAR_REQUEST_ITEM_KIND, reg(R_A1) & 0xFF);
    psp_store_u16(request + CHAR_REQUEST_ITEM_ID, reg(R_A2) & 0xFFFF);
  }
  KIT_RETURN();
}

// 0x09a7d3c0 char_queue_drop_pending: everything behind the running request goes.
KIT_BODY(char_queue_drop_pending) {
  KIT_ENTER(char_queue_drop_pending);
  for (u32 n = 1; n < CHAR_QUEUE_SLOT_COUNT; ++n) psp_store_u32(kit::add(slot(reg(R_A0), n), CHAR_REQUEST_KIND), 0);
  KIT_RETURN();
}

// 0x09a7d3e0 char_queue_rebuild_hidden: v0 1 while a rebuild of player 0 runs at a step that
// keeps the player hidden, else 0.
KIT_BODY(char_queue_rebuild_hidden) {
  KIT_ENTER(char_queue_rebuild_hidden);
  reg(R_V0) = 0;
  if (kind(reg(R_A0), 0) == CHAR_REQUEST_REBUILD &&
      psp_load_u8(kit::add(REBUILD_FADE_TABLE, psp_load_u32(kit::add(reg(R_A0), CHAR_QUEUE_STEP)))) == 0) {
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09a7d420 char_queue_pop: the request in slot 0 is done; the others move up and the next one
// starts at step 0.
KIT_BODY(char_queue_pop) {
  KIT_ENTER(char_queue_pop);
  close_up(reg(R_A0), 0);
  psp_store_u32(kit::add(reg(R_A0), CHAR_QUEUE_STEP), 0);
  KIT_RETURN();
}

// 0x09a7cb38 char_queue_remove_player: a1 the player. A player that is not there loses every
// add waiting for it; one being added gets a removal queued behind it; a pending add of a player
// that is there is cancelled (the latest one); otherwise the player goes at once. s0 the queue
// (+0), s1 the player (+4), s2 present (+8), ra +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_REMOVE_PLAYER{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(char_queue_remove_player) {
  KIT_ENTER(char_queue_remove_player);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_REMOVE_PLAYER);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S2) = reg(R_V0) != 0 ? 1 : 0;
  if (reg(R_S2) == 0) {
    for (u32 n = CHAR_QUEUE_LAST_SLOT; n >= 1; --n)
      if (holds(reg(R_S0), n, CHAR_REQUEST_ADD, reg(R_S1))) close_up(reg(R_S0), n);
  }
  reg(R_V1) = holds(reg(R_S0), 0, CHAR_REQUEST_ADD, reg(R_S1)) ? 1 : 0;  // its add is running
  if (reg(R_S2) == 0 && reg(R_V1) == 0) goto out;
  for (u32 n = CHAR_QUEUE_LAST_SLOT; n >= 1; --n) {
    if (holds(reg(R_S0), n, CHAR_REQUEST_ADD, reg(R_S1))) {
      close_up(reg(R_S0), n);
      goto out;
    }
  }
  for (u32 n = 0; n < CHAR_QUEUE_SLOT_COUNT; ++n)
    if (holds(reg(R_S0), n, CHAR_REQUEST_REMOVE, reg(R_S1))) goto out;
  if (reg(R_V1) != 0) {
    reg(R_V1) = free_slot(reg(R_S0));
    if (reg(R_V1) < CHAR_QUEUE_SLOT_COUNT) {
      psp_store_u32(slot(reg(R_S0), reg(R_V1)) + CHAR_REQUEST_KIND, CHAR_REQUEST_REMOVE);
      psp_store_u32(slot(reg(R_S0), reg(R_V1)) + CHAR_REQUEST_PLAYER, reg(R_S1));
    }
    goto out;
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1) & 0xFF;
  KIT_CALL_NOADDR(2, eboot::player_parts_release);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::player_object_destroy);
  psp_store_u8(kit::add(player_record(reg(R_S1)), PLAYER_RECORD_IN_USE), 0);
out:
  KIT_FRAME_RETURN();
}

// 0x09a7c8c8 char_queue_update: a0 the queue. A removal runs at once; the other kinds wait while
// the FileSystem has a read pending. s0 the queue (+8), ra +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_UPDATE{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(char_queue_update) {
  KIT_ENTER(char_queue_update);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_UPDATE);
  reg(R_S0) = reg(R_A0);
  if (kind(reg(R_S0), 0) == CHAR_REQUEST_REMOVE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, char_queue_do_remove_player);
    goto out;
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
  if ((reg(R_V0) & 0xFF) != 0) goto out;
  reg(R_V1) = kind(reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  if (reg(R_V1) == CHAR_REQUEST_ADD) {
    KIT_CALL_NOADDR(3, char_queue_do_add_player);
  } else if (reg(R_V1) == CHAR_REQUEST_REBUILD) {
    KIT_CALL_NOADDR(4, char_queue_do_rebuild);
  } else if (reg(R_V1) == CHAR_REQUEST_PART_CHANGE) {
    KIT_CALL_NOADDR(5, char_queue_do_part);
  } else if (reg(R_V1) == CHAR_REQUEST_ITEM) {
    KIT_CALL_NOADDR(6, char_queue_do_item);
  }
out:
  KIT_FRAME_RETURN();
}

// 0x09a7d598 char_queue_do_add_player: a0 the queue; the add in slot 0, one step after another
// as far as the build stages allow this frame (the step word keeps where it is). s0 the queue
// (+0), s1 the player (+4), ra +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_DO_ADD_PLAYER{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(char_queue_do_add_player) {
  KIT_ENTER(char_queue_do_add_player);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_DO_ADD_PLAYER);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = player(reg(R_S0), 0);
  if (psp_load_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP)) == 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0) {  // the player's old character goes first
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S1) & 0xFF;
      KIT_CALL_NOADDR(2, eboot::player_parts_release);
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, eboot::player_object_destroy);
    }
    psp_store_u8(kit::add(player_record(reg(R_S1)), PLAYER_RECORD_IN_USE), 1);
    copy_card(kit::add(player_record(reg(R_S1)), CARD_IN_RECORD), kit::add(reg(R_S0), CHAR_REQUEST_CARD));
    psp_store_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP), 1);
  }
  if (psp_load_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP)) == 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::player_parts_load_step);
    if ((reg(R_V0) & 0xFF) == 0) goto out;
    psp_store_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP), 2);
  }
  if (psp_load_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP)) == 2) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::player_build_finish_step);
    if ((reg(R_V0) & 0xFF) == 0) goto out;
    psp_store_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP), 3);
  }
  if (psp_load_u32(kit::add(reg(R_S0), CHAR_QUEUE_STEP)) == 3) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(6, eboot::object_create_from_template);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(7, eboot::player_table_get);
    // A character the creation did not make is not written to (address 0 is no object).
    if (reg(R_V0) != 0) {
      psp_store_u8(kit::add(reg(R_V0), PLAYER_CHARACTER_DRAW_ALPHA), 0);
      psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS),
                    psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_OBJECT_FLAGS)) | PLAYER_CHARACTER_OBJECT_HIDDEN_4);
      psp_store_u32(kit::add(reg(R_V0), LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN), 0xFFFFFFFFu);
      psp_store_u32(kit::add(reg(R_V0), LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN), REPEAT_FRAMES);
    }
    reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = NET_ACTION_JOINED;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(8, eboot::netlink_object_update);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, char_queue_pop);
  }
out:
  KIT_FRAME_RETURN();
}

// 0x09a7d858 char_queue_do_remove_player: a0 the queue; the removal in slot 0, all in this
// frame. The present flag stays set when an add of the same player waits behind it. s0 the queue
// (+0), s1 the player (+4), ra +12.
constexpr kit::frame_layout FRAME_OF_CHAR_QUEUE_DO_REMOVE_PLAYER{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(char_queue_do_remove_player) {
  KIT_ENTER(char_queue_do_remove_player);
  KIT_FRAME_OPEN(FRAME_OF_CHAR_QUEUE_DO_REMOVE_PLAYER);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = player(reg(R_S0), 0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1) & 0xFF;
  KIT_CALL_NOADDR(1, eboot::player_parts_release);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::player_object_destroy);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, char_queue_pop);
  reg(R_V1) = 0;
  for (u32 n = 0; n < CHAR_QUEUE_SLOT_COUNT; ++n)
    if (holds(reg(R_S0), n, CHAR_REQUEST_ADD, reg(R_S1))) reg(R_V1) = 1;
  if (reg(R_V1) == 0) psp_store_u8(kit::add(player_record(reg(R_S1)), PLAYER_RECORD_IN_USE), 0);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
