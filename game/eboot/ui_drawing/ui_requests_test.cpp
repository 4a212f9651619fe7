// The UI request ring's pushes, full ring and serials, its text copies and initialisation; the
// item give with its notices and the exchange dialog; the context queries.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;

// The guest addresses are fixed by the tests, and the fields under them are reached by raw byte
// offsets, so a change in the record layout has to be followed here as well.
constexpr u32 M = 0x08A80000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CHARACTER = 0x08A90000;
// Twenty slots of 36 bytes take 720 bytes, so the ring ends at M + 4344, exactly where the count
// byte sits, followed by the head at +4345 and the shown serial at +4346.
constexpr u32 SLOTS = M + 3624;

class UiRequestsTest : public GuestTest {
 protected:
  // The base set-up runs first; then the module's routines are registered so that call() can find
  // them by address, and the game state pointer is set because each accepted push reads and stores
  // the last serial through it.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(ge::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  // Passes the arguments at full register width, so the narrowing to the slot's byte and halfwords
  // is left to the routine.
  u32 push(u32 kind, u32 first, u32 second) {
    reg(R_A0) = M;
    reg(R_A1) = kind;
    reg(R_A2) = first;
    reg(R_A3) = second;
    call(ge::ui_request_push::address);
    return reg(R_V0);
  }
  // Takes a ring index already reduced modulo 20; it does not wrap by itself.
  static u32 slot(u32 i) { return SLOTS + 36 * i; }
  static u32 count() { return psp_load_u8(M + 4344); }
  static u32 last_serial() { return psp_load_u8(GAME_STATE + 896); }
};

TEST_F(UiRequestsTest, PushesQueueBehindTheHeadWithSerials) {
  // Head 15 plus count 7 is 22, and 22 % 20 puts the new request in slot 2.
  psp_store_u8(M + 4345, 15);
  psp_store_u8(M + 4344, 7);
  psp_store_u8(GAME_STATE + 896, 127);
  // A marker in the text word, which a short request must not write.
  psp_store_u32(slot(2) + 32, 0xABCDEF01);
  // Each argument is wider than its field: kind 0x103 is kept as 3, 0x12345 as 0x2345 and
  // 0xFFFF8000 as 0x8000.
  EXPECT_EQ(push(0x103, 0x12345, 0xFFFF8000), 0u);  // after 127 comes 0
  EXPECT_EQ(psp_load_u8(slot(2) + 26), 3u);
  EXPECT_EQ(psp_load_u8(slot(2) + 27), 0u);
  EXPECT_EQ(psp_load_u16(slot(2) + 28), 0x2345u);
  EXPECT_EQ(psp_load_u16(slot(2) + 30), 0x8000u);
  EXPECT_EQ(psp_load_u32(slot(2) + 32), 0xABCDEF01u);  // untouched by a short request
  EXPECT_EQ(count(), 8u);
  // A word request leaves +28 and +30 as they were.
  psp_store_u32(slot(3) + 28, 0x55556666);
  reg(R_A0) = M;
  reg(R_A1) = 0xCAFEF00D;
  // The count is now 8, so the tail is (15 + 8) % 20 = 3 and the serial goes from 0 to 1.
  call(ge::ui_request_push_word::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(slot(3) + 26), 255u);
  EXPECT_EQ(psp_load_u8(slot(3) + 27), 1u);
  EXPECT_EQ(psp_load_u32(slot(3) + 32), 0xCAFEF00Du);
  EXPECT_EQ(psp_load_u32(slot(3) + 28), 0x55556666u);
  EXPECT_EQ(count(), 9u);
}

TEST_F(UiRequestsTest, AFullRingChangesNothing) {
  // The limit is 19 although there are 20 slots, so one slot stays free even in a full ring.
  psp_store_u8(M + 4344, 19);
  psp_store_u8(GAME_STATE + 896, 40);
  std::vector<u8> before;
  for (u32 a = SLOTS; a < SLOTS + 720; ++a) before.push_back(static_cast<u8>(psp_load_u8(a)));
  EXPECT_EQ(push(1, 2, 3), 255u);
  reg(R_A0) = M;
  reg(R_A1) = 5;
  call(ge::ui_request_push_word::address);
  EXPECT_EQ(reg(R_V0), 255u);
  reg(R_A0) = M;
  reg(R_A1) = 0x08A9F000;
  // The full ring is tested before the text is measured or the heap asked, so this call needs no
  // fakes.
  call(ge::ui_request_push_alloc::address);
  EXPECT_EQ(reg(R_V0), 255u);
  EXPECT_EQ(last_serial(), 40u);
  EXPECT_EQ(count(), 19u);
  for (u32 a = SLOTS; a < SLOTS + 720; ++a) ASSERT_EQ(psp_load_u8(a), before[a - SLOTS]);
  // 18 queued is the last count that still accepts. Serial 41 follows 40 directly, which shows
  // that the three refusals used none up.
  psp_store_u8(M + 4344, 18);
  EXPECT_EQ(push(1, 2, 3), 41u);
  EXPECT_EQ(psp_load_u8(slot(18) + 27), 41u);
}

TEST_F(UiRequestsTest, TextRequestsCopyIntoTheHeap) {
  const u32 text = 0x08A9F000;
  psp_store_u8(text, 'h');
  psp_store_u8(text + 1, 'i');
  psp_store_u8(text + 2, 0);
  psp_store_u32(0x089CBBE8, 0x08AA0000);
  // Both fakes capture these by reference, so changing them between calls steers the next push.
  u32 length = 2, block = 0x08A80100;
  callee_arg_list measured;
  fake_logged(ge::utf8_byte_length::address, "", [&length] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08AA0000u);
    guest_regs.r[R_V0] = length;
  });
  // Records a1 of every measuring call; the whole list is compared at the end of the test.
  measured.bind(call_log, ge::utf8_byte_length::address, 1);
  callee_arg_list sizes;
  fake_logged(ge::heap_alloc::address, "", [&block] {
    EXPECT_EQ(guest_regs.r[R_A0], M + 1280);
    EXPECT_EQ(guest_regs.r[R_A2], 16u);
    guest_regs.r[R_V0] = block;
  });
  sizes.bind(call_log, ge::heap_alloc::address, 1);
  // This fake really copies, because the checks below read the text and its NUL back from the
  // block.
  fake_fn(ge::memcpy::address, [] {
    for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, static_cast<u8>(psp_load_u8(guest_regs.r[R_A1] + i)));
  });
  // With head 19 and an empty ring the first request takes the last slot; the second wraps, (19 +
  // 1) % 20 = 0.
  psp_store_u8(M + 4345, 19);
  psp_store_u8(GAME_STATE + 896, 5);
  reg(R_A0) = M;
  reg(R_A1) = text;
  call(ge::ui_request_push_alloc::address);
  EXPECT_EQ(reg(R_V0), 6u);
  EXPECT_EQ(psp_load_u8(slot(19) + 26), 254u);
  EXPECT_EQ(psp_load_u8(slot(19) + 27), 6u);
  EXPECT_EQ(psp_load_u32(slot(19) + 32), block);
  EXPECT_EQ(psp_load_u8(block + 1), u32{'i'});
  EXPECT_EQ(psp_load_u8(block + 2), 0u);
  EXPECT_EQ(count(), 1u);
  // The empty text takes one byte; a heap without room refuses and keeps the serial.
  length = 0;
  reg(R_A0) = M;
  reg(R_A1) = text + 2;
  call(ge::ui_request_push_alloc::address);
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_EQ(psp_load_u8(slot(0) + 26), 254u);
  // A null block makes the push leave before it takes a serial or touches a slot.
  block = 0;
  reg(R_A0) = M;
  reg(R_A1) = text;
  call(ge::ui_request_push_alloc::address);
  EXPECT_EQ(reg(R_V0), 255u);
  EXPECT_EQ(last_serial(), 7u);
  EXPECT_EQ(count(), 2u);
  // Each size is the measured length plus one for the NUL. The third is 1 because the fake still
  // reports length 0, whatever the text.
  EXPECT_EQ(sizes, (Words{3, 1, 1}));
  EXPECT_EQ(measured, (Words{text, text + 2, text}));
}

TEST_F(UiRequestsTest, InitEmptiesTheRing) {
  psp_store_u8(M + 4344, 4);
  psp_store_u8(M + 4345, 9);
  psp_store_u8(M + 4346, 60);
  // The fakes only check arguments and clear nothing, so the zeros read afterwards come from the
  // routine's own byte stores.
  fake_fn(ge::memset::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], SLOTS);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 720u);
  });
  fake_fn(ge::heap_init::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], M + 1280);
    EXPECT_EQ(guest_regs.r[R_A1], M);
    EXPECT_EQ(guest_regs.r[R_A2], 1280u);
  });
  reg(R_A0) = M;
  call(ge::ui_request_ring_init::address);
  // The low three bytes of this word are count, head and shown serial; the mask drops the byte at
  // +4347.
  EXPECT_EQ(psp_load_u32(M + 4344) & 0xFFFFFF, 0u);
  EXPECT_EQ(calls(ge::memset::address), 1u);
  EXPECT_EQ(calls(ge::heap_init::address), 1u);
}

TEST_F(UiRequestsTest, ItemGiveQueuesNoticesAndOpensTheDialog) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
  // Equal to the player index set above, which makes the character the local one, as the sound
  // requires.
  psp_store_u16(CHARACTER + 486, 1);
  psp_store_u32(0x08A62D90, 0x08AB0000);
  psp_store_u32(0x08A62C50, 0x08AB1000);
  u32 result = 0, listed = 0xFFFFFFFF;
  fake_fn(ge::item_give_local::address, [&result] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    EXPECT_EQ(guest_regs.r[R_A1], 300u);
    EXPECT_EQ(guest_regs.r[R_A2], 0x104u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    guest_regs.r[R_V0] = result;
  });
  fake_fn(ge::sound_play_table_entry::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08AB0000u);
    EXPECT_EQ(guest_regs.r[R_A1], 300u);
  });
  fake_fn(ge::item_id_listed::address, [&listed] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08AB1000u);
    guest_regs.r[R_V0] = listed;
  });
  // Empties the ring and clears slot 0 so that every case finds its notice there. The 77 is a
  // stale item that an accepted give must overwrite.
  auto give = [this](u32 flags, u32 match) {
    psp_store_u8(M + 4344, 0);
    psp_store_u8(M + 4345, 0);
    for (u32 a = SLOTS; a < SLOTS + 36; a += 4) psp_store_u32(a, 0);
    psp_store_u16(M + MENU_CONTEXT_GIVE_ITEM, 77);
    reg(R_A0) = M;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = 300;
    reg(R_A3) = match;
    reg(R_T0) = flags;
    reg(R_T1) = 0x104;
    call(ge::ui_item_give_notify::address);
    return reg(R_V0);
  };
  auto notice = [] { return Words{psp_load_u8(M + 4344), psp_load_u8(slot(0) + 26), psp_load_u16(slot(0) + 28), psp_load_u16(slot(0) + 30)}; };
  struct Case {
    u32 result, flags, listed;
    Words notice;
    u32 sounds, state;
  };
  // Results 0 and 1 notify with value 0, and 2 and 3 with value 3 and no sound; 4 does nothing.
  // Result 5 queues notice 12 for a listed item, else opens the dialog without a notice despite
  // bit 0. 0x10000 acts as 0 because only the low halfword counts.
  for (const Case& c : std::vector<Case>{
           {0, 3, 0, {1, 1, 0, 300}, 1, 0},  {1, 1, 0, {1, 1, 0, 300}, 0, 0}, {2, 3, 0, {1, 1, 3, 300}, 0, 0},
           {3, 2, 0, {0, 0, 0, 0}, 0, 0},    {4, 3, 0, {0, 0, 0, 0}, 0, 0},   {5, 3, 300, {1, 0, 12, 0}, 0, 0},
           {5, 3, 0xFFFFFFFF, {0, 0, 0, 0}, 1, 1}, {0x10000, 3, 0, {1, 1, 0, 300}, 1, 0}}) {
    result = c.result;
    listed = c.listed;
    // The dialog case leaves this at 1, which would refuse the next give.
    psp_store_u8(M + MENU_CONTEXT_PROMPT_KIND, 0);
    const u32 sounds = calls(ge::sound_play_table_entry::address);
    EXPECT_EQ(give(c.flags, 0), c.result & 0xFFFF) << c.result;
    EXPECT_EQ(notice(), c.notice) << c.result;
    EXPECT_EQ(calls(ge::sound_play_table_entry::address) - sounds, c.sounds) << c.result;
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_PROMPT_KIND), c.state) << c.result;
    if (c.state == 1) {
      EXPECT_EQ(psp_load_u16(M + MENU_CONTEXT_GIVE_ITEM), 300u);
      EXPECT_EQ(psp_load_u16(M + MENU_CONTEXT_DIALOG_TEXT), 300u);
      // The count 0x104 reaches item_give_local whole, but the dialog keeps only its low byte, 4.
      EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_GIVE_COUNT), 4u);
      EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_NOTICE_SERIAL), 255u);
    } else {
      EXPECT_EQ(psp_load_u16(M + MENU_CONTEXT_GIVE_ITEM), 0u);
    }
  }
  // Refusals: a give being handled, or the hold on for another match value.
  result = 0;
  const u32 gives = calls(ge::item_give_local::address);
  psp_store_u8(M + MENU_CONTEXT_PROMPT_KIND, 1);
  EXPECT_EQ(give(3, 0), 0xFFFFFFFFu);
  psp_store_u8(M + MENU_CONTEXT_PROMPT_KIND, 0);
  psp_store_u16(M + MENU_CONTEXT_LOCK_HOLD, 3);
  psp_store_u16(M + MENU_CONTEXT_LOCK_TICKET, 40);
  EXPECT_EQ(give(0, 41), 0xFFFFFFFFu);
  // The match value is sign-extended from its low half, giving 0xFFFFFFFF, which differs from
  // ticket 40.
  EXPECT_EQ(give(0, 0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(calls(ge::item_give_local::address), gives);
  EXPECT_EQ(give(0, 0x10028), 0u);  // 40 in its low half
  // The hold is read as signed, so 0xFFFF is -1 and does not count as on; the mismatched 41
  // passes.
  psp_store_u16(M + MENU_CONTEXT_LOCK_HOLD, 0xFFFF);
  EXPECT_EQ(give(0, 41), 0u);
  // The sound is for the local player only.
  psp_store_u16(CHARACTER + 486, 2);
  const u32 sounds = calls(ge::sound_play_table_entry::address);
  give(2, 0);
  EXPECT_EQ(calls(ge::sound_play_table_entry::address), sounds);
}

TEST_F(UiRequestsTest, ContextQueries) {
  struct Case {
    u32 menu_open, busy, state, active;
  };
  // Each condition is set alone, and values such as 2 and 7 still give exactly 1. State 6 counts
  // as active here, though the item query below treats it as closed.
  for (const Case c : {Case{0, 0, 0, 0}, Case{2, 0, 0, 1}, Case{0, 7, 0, 1}, Case{0, 0, 6, 1}}) {
    psp_store_u8(GAME_STATE + 16, static_cast<u8>(c.menu_open));
    psp_store_u8(M + 1540, static_cast<u8>(c.busy));
    psp_store_u8(M + MENU_CONTEXT_PROMPT_KIND, static_cast<u8>(c.state));
    reg(R_A0) = M;
    call(ge::menu_context_active_test::address);
    EXPECT_EQ(reg(R_V0), c.active);
  }
  psp_store_u16(M + MENU_CONTEXT_GIVE_ITEM, 0x02A0);
  for (const auto& [state, item] : std::vector<std::pair<u32, u32>>{{0, 0}, {1, 0x2A0}, {5, 0x2A0}, {6, 0}, {9, 0x2A0}}) {
    psp_store_u8(M + MENU_CONTEXT_PROMPT_KIND, static_cast<u8>(state));
    reg(R_A0) = M;
    call(ge::pouch_exchange_item_get::address);
    EXPECT_EQ(reg(R_V0), item) << state;
    EXPECT_EQ(reg(R_V1), state);
  }
  psp_store_u32(RESOURCE_REGISTRY_PTR, 0x08AC0000);
  fake_fn(ge::res_registry_free_id::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08AC0000u);
    EXPECT_EQ(guest_regs.r[R_A1], 11u);
  });
  psp_store_u32(M + MENU_CONTEXT_UI_FLAGS, 0x1001);
  // The first call frees the block and clears 0x1000, keeping bit 0; the second finds the bit
  // clear and returns early, hence a single free.
  for (int i = 0; i < 2; ++i) {
    reg(R_A0) = M;
    call(ge::menu_lang_resource_release::address);
  }
  EXPECT_EQ(psp_load_u32(M + MENU_CONTEXT_UI_FLAGS), 0x0001u);
  EXPECT_EQ(calls(ge::res_registry_free_id::address), 1u);
}

}  // namespace
