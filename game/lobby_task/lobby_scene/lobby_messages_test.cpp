// The lobby message lookups, the menu sounds, the posted notices, the cursor step and the small
// routines beside them.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Tests the lobby's message lookups, posted notices, menu sounds, cursor step and small helpers as
// guest code. The message fixture builds a tiny message file in guest memory, and the notice
// fixture adds notice ids and texts to it. Control runs through the real lobby routines down to
// fakes for the registry, memcpy, the UI queue, the sound request and the buttons, which check
// their arguments and record or supply values. The sound and cursor fixtures stand apart because
// the real lobby_menu_sound jumps through a table in guest memory, which a test must fill before
// it plays a kind below 20.
constexpr u32 REGISTRY = 0x08C00000, FILE = 0x08D00001;  // the file starts where the heap put it
constexpr u32 MENU = 0x08E00000, SOUNDS = 0x08E10000, STATE = 0x08E20000;
constexpr u32 TABLE0 = 0x100, TABLE3 = 0x203;  // table offsets; table 3 starts off a word boundary

class LobbyMessagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The table offsets at +8 are aligned words of the file: place them with byte stores.
    store_unaligned(FILE + 8 + 0, TABLE0);
    store_unaligned(FILE + 8 + 12, TABLE3);
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = FILE;
    });
    // Has to copy for real, since the lookup reads the entry back from its scratch word
    // afterwards. It also notes the stack pointer, from which a later test tells whether an extra
    // frame was open.
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A2), 4u);
      copy_sp = reg(R_SP);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
  }
  // Stores a word byte by byte, low byte first as in the guest's little-endian memory, so it works
  // at any address.
  static void store_unaligned(u32 at, u32 word) {
    for (u32 i = 0; i < 4; ++i) psp_store_u8(at + i, (word >> (8 * i)) & 0xFF);
  }
  // Calls a message routine and returns v0. The junk in a0 shows that these routines do not depend
  // on it; the text routines and lobby_post_msg also replace a2 themselves.
  u32 lookup(u32 routine, u32 a1, u32 a2 = 0) {
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    return reg(R_V0);
  }
  u32 copy_sp = 0;
};

TEST_F(LobbyMessagesTest, TableIsFileBasePlusItsOffset) {
  EXPECT_EQ(lookup(lt::lobby_msg_table::address, 0), FILE + TABLE0);
  // The offset of table 3 is the word at 8 + 3 * 4 = 20 in the file, and the result is 0x08D00001
  // + 0x203 = 0x08D00204.
  EXPECT_EQ(lookup(lt::lobby_msg_table::address, 3), FILE + TABLE3);
}

TEST_F(LobbyMessagesTest, LookupMasksTheIdAndHonoursNoText) {
  // Table 0 starts at 0x08D00101, so its entries lie at odd addresses: entry 5 is at 0x08D00115.
  store_unaligned(FILE + TABLE0 + 4 * 5, 0x40);
  store_unaligned(FILE + TABLE0 + 4 * 6, 0xFFFFFFFF);
  store_unaligned(FILE + TABLE0 + 4 * 7, 0);
  // A decoy: if the test for id 0xFFFF were missing, the lookup would return the table's start
  // plus 0x80 instead of 0.
  store_unaligned(FILE + TABLE0 + 4 * 0xFFFF, 0x80);  // never read
  struct Case { u32 id; u32 expected; } const CASES[] = {
      {5, FILE + TABLE0 + 0x40},        // plain
      {0x10005, FILE + TABLE0 + 0x40},  // the id is 16 bits
      {6, 0},                           // 0xFFFFFFFF: no text
      {7, FILE + TABLE0},               // 0 is the table's own start
      {0xFFFF, 0},                      // no message
      {0x1FFFF, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    // The call counter runs on through the cases, so the difference is compared. Id 6 still costs
    // one copy, because its entry must be read to find 0xFFFFFFFF; id 0xFFFF is refused before the
    // copy.
    const u32 copies = calls(eb::memcpy::address);
    EXPECT_EQ(lookup(lt::lobby_msg_lookup::address, 0, c.id), c.expected);
    EXPECT_EQ(calls(eb::memcpy::address) - copies, (c.id & 0xFFFF) == 0xFFFF ? 0u : 1u);
  }
}

TEST_F(LobbyMessagesTest, UnalignedTableIsCopiedBytewise) {
  store_unaligned(FILE + TABLE3 + 4 * 7, 0x1234);
  EXPECT_EQ(lookup(lt::lobby_msg_lookup::address, 3, 7), FILE + TABLE3 + 0x1234);
}

TEST_F(LobbyMessagesTest, TextRoutinesPickTheirTableWithoutAFrame) {
  // The fixture places only the offsets of tables 0 and 3; these are the ones for tables 1 and 2,
  // at +12 and +16.
  store_unaligned(FILE + 8 + 4, 0x300);
  store_unaligned(FILE + 8 + 8, 0x400);
  const u32 tables[] = {TABLE0, 0x300, 0x400, TABLE3};
  // Message 7 gets a different offset in each table, 0x10 to 0x40, so a routine that picks the
  // wrong table returns a wrong address.
  for (u32 t = 0; t < 4; ++t) store_unaligned(FILE + tables[t] + 4 * 7, 0x10 * (t + 1));
  lookup(lt::lobby_msg_lookup::address, 3, 7);
  // The reference depth, taken from a direct call. A text routine that opened a frame of its own
  // would reach memcpy with a lower stack pointer.
  const u32 direct_sp = copy_sp;
  const u32 routines[] = {lt::lobby_msg_text::address, lt::lobby_msg_text_t1::address,
                          lt::lobby_msg_text_t2::address, lt::lobby_msg_text_t3::address};
  for (u32 t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    // Cleared so that the value left by an earlier call cannot satisfy the comparison below.
    copy_sp = 0;
    EXPECT_EQ(lookup(routines[t], 0x20007), FILE + tables[t] + 0x10 * (t + 1));
    EXPECT_EQ(copy_sp, direct_sp);  // the lookup's frame sits where a direct call puts it
  }
}

// Adds the 23 notices and a fake UI queue to the message file. The queue records the text
// addresses it is given and returns queue_answer, by default an ordinary sequence number.
class LobbyNoticeTest : public LobbyMessagesTest {
 protected:
  void SetUp() override {
    LobbyMessagesTest::SetUp();
    for (u32 n = 0; n < 23; ++n) {
      // Notice n leads to message 100 + n, whose text lies at table offset 0x1000 + n. A posted
      // address thus names its notice: number 22 gives FILE + 0x100 + 0x1016.
      psp_store_u16(NOTICE_IDS + 2 * n, 100 + n);
      store_unaligned(FILE + TABLE0 + 4 * (100 + n), 0x1000 + n);
    }
    fake_fn(eb::ui_request_push_word::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      posted.push_back(reg(R_A1));
      reg(R_V0) = queue_answer;
    });
  }
  std::vector<u32> posted;
  u32 queue_answer = 17;
};

TEST_F(LobbyNoticeTest, PostLooksTheNoticeUpAndPushesIt) {
  // 22 and 0 are the two ends of the valid range. The routine hands back what the queue returned,
  // which is also how a full queue (255) reaches the caller.
  EXPECT_EQ(lookup(lt::lobby_post_msg::address, 22), 17u);
  EXPECT_EQ(lookup(lt::lobby_post_msg::address, 0), 17u);
  queue_answer = 255;  // the queue is full
  EXPECT_EQ(lookup(lt::lobby_post_msg::address, 3), 255u);
  EXPECT_EQ(posted, (std::vector<u32>{FILE + TABLE0 + 0x1000 + 22, FILE + TABLE0 + 0x1000, FILE + TABLE0 + 0x1003}));
}

TEST_F(LobbyNoticeTest, NoticesOutsideTheTableDoNothing) {
  // The last two would be negative in a signed compare and slip under the limit of 23; the
  // unsigned compare refuses them.
  for (u32 n : {23u, 24u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(n);
    // The result is not checked, because lobby_post_msg sets no v0 for a notice out of range. The
    // throttled form returns 0 in that case.
    lookup(lt::lobby_post_msg::address, n);
    // With the cool-down at 0, only the range test can stop the throttled post.
    psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_COOLDOWN, 0);
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    reg(R_A1) = n;
    call(lt::lobby_post_msg_throttled::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_COOLDOWN), 0u);
  }
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(calls(eb::res_registry_find::address), 0u);
}

TEST_F(LobbyNoticeTest, ThrottledPostWaitsForTheCooldown) {
  // Any cool-down other than 0 blocks the post and is left as it was: 1 stays 1, so counting down
  // is not this routine's work.
  struct Case { u16 cooldown; u32 result; u16 after; u32 posts; } const CASES[] = {
      {0, 1, 90, 1}, {90, 0, 90, 0}, {1, 0, 1, 0}, {0xFFFF, 0, 0xFFFF, 0},  // negative blocks too
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cooldown);
    posted.clear();
    psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_COOLDOWN, c.cooldown);
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    reg(R_A1) = 4;
    call(lt::lobby_post_msg_throttled::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_COOLDOWN), c.after);
    EXPECT_EQ(posted.size(), c.posts);
  }
  EXPECT_EQ(posted.front(), FILE + TABLE0 + 0x1004);
}

TEST_F(LobbyNoticeTest, ThrottledPostStartsTheCooldownWhenTheQueueIsFull) {
  queue_answer = 255;
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_COOLDOWN, 0);
  reg(R_A0) = LOBBY_STATICS_OBJECT;
  reg(R_A1) = 22;
  call(lt::lobby_post_msg_throttled::address);
  // The result 1 means that the post was tried, not that the queue took it: the routine overwrites
  // the queue's 255 and starts the 90 frames even though the notice is lost.
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_COOLDOWN), 90u);
}

// Runs the real lobby_menu_sound and records each request as bank << 16 | id, so 7 << 16 | 113 is
// bank 7, id 113. The fake also checks the frame: the arguments beyond a2 must be 0, the stack
// word included, and the return address must be saved at sp+28.
class MenuSoundTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
      EXPECT_EQ(reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);                 // the stack argument
      EXPECT_EQ(reg(R_SP), STACK_TOP - 32);                   // the routine's 32-byte frame
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), RETURN_POINT);  // ra at sp+28
      requests.push_back(reg(R_A1) << 16 | reg(R_A2));
    });
  }
  void play(u32 kind) {
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = kind;
    call(lt::lobby_menu_sound::address);
  }
  std::vector<u32> requests;
};

// The addresses of the cases in code order. They must match the entries that lobby_menu_sound
// declares, since the jump goes to whatever word the table holds.
constexpr u32 CASE_ENTRIES[19] = {0x09a7ba7c, 0x09a7bab0, 0x09a7bae4, 0x09a7bb18, 0x09a7bb4c, 0x09a7bb80, 0x09a7bbb4,
                                  0x09a7bbe8, 0x09a7bc1c, 0x09a7bc50, 0x09a7bc84, 0x09a7bcb8, 0x09a7bcec, 0x09a7bd20,
                                  0x09a7bd54, 0x09a7bd88, 0x09a7bdbc, 0x09a7bdf0, 0x09a7be24};
// Runs parallel to CASE_ENTRIES. Cases 0 and 4 make the same request, as do 6 and 10, so the test
// cannot tell those pairs apart.
constexpr u32 CASE_REQUESTS[19] = {0 << 16 | 19,  0 << 16 | 20,  0 << 16 | 23,  1 << 16 | 128, 0 << 16 | 19,
                                   0 << 16 | 36,  0 << 16 | 17,  1 << 16 | 135, 7 << 16 | 113, 1 << 16 | 133,
                                   0 << 16 | 17,  1 << 16 | 129, 1 << 16 | 137, 1 << 16 | 130, 0 << 16 | 21,
                                   0 << 16 | 16,  1 << 16 | 150, 1 << 16 | 151, 1 << 16 | 145};

TEST_F(MenuSoundTest, EachCaseMakesItsRequest) {
  // Kind k reaches case 18 - k: the table decides, not the code.
  for (u32 k = 0; k < 19; ++k) psp_store_u32(MENU_SOUND_CASES + 4 * k, CASE_ENTRIES[18 - k]);
  for (u32 k = 0; k < 19; ++k) {
    SCOPED_TRACE(k);
    requests.clear();
    play(k);
    // Kind 0 reaches case 18, bank 1 and id 145, the one case that returns straight into the
    // shared exit instead of jumping there.
    EXPECT_EQ(requests, std::vector<u32>{CASE_REQUESTS[18 - k]});
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

TEST_F(MenuSoundTest, KindsOutsideTheTableAndTheExitWordAreSilent) {
  // Kind 19 passes the range test and does jump, so its silence comes from the table word, whereas
  // 20 and above are refused before the table is read.
  psp_store_u32(MENU_SOUND_CASES + 4 * 19, 0x09a7be50);  // kind 19: the shared exit
  // Working case addresses behind the table: if the limit let kind 20 or 21 through, a request
  // would be made and the test would fail.
  for (u32 k = 0; k < 20; ++k) psp_store_u32(0x09B0E7C0 + 4 * 20 + 4 * k, CASE_ENTRIES[0]);  // beyond the table
  for (u32 kind : {19u, 20u, 21u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(kind);
    play(kind);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  EXPECT_TRUE(requests.empty());
}

class CursorStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Cursor moves go through the real lobby_menu_sound, so the table word for kind 1 has to be in
    // place; its case asks for bank 0, id 16.
    psp_store_u32(MENU_SOUND_CASES + 4, CASE_ENTRIES[15]);  // kind 1: bank 0, id 16
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 16u);
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
  }
  u32 buttons = 0;
};

TEST_F(CursorStepTest, UpAndDownWrap) {
  // Up from 0 gives count - 1, otherwise index - 1 with no look at the count. Down adds 1 and
  // falls back to 0 unless the result is below the count: in the last row 4 is not below -1, so
  // the index becomes 0.
  struct Case { u32 buttons, index, count, expected, sounds; } const CASES[] = {
      {0x10, 0, 5, 4, 1},       // up from the top wraps to the bottom
      {0x10, 3, 5, 2, 1},
      {0x40, 4, 5, 0, 1},       // down from the bottom wraps to the top
      {0x40, 1, 5, 2, 1},
      {0x50, 2, 5, 1, 1},       // up wins
      {0x10, 0, 2, 1, 1},       // exactly two entries still sound
      {0x10, 0, 1, 0, 0},       // one entry: silent, stays
      {0x40, 0, 1, 0, 0},
      {0x2000, 3, 5, 3, 0},     // other buttons
      {0, 3, 5, 3, 0},
      {0x40, 7, 5, 0, 1},       // an index past the end comes back to 0
      {0x40, 0xFFFFFFFE, 5, 0xFFFFFFFF, 1},  // signed compare: -1 is below the count
      {0x10, 3, 0xFFFFFFFF, 2, 0},          // a negative count is below 2: silent
      {0x40, 3, 0xFFFFFFFF, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.buttons << " " << c.index << " " << c.count);
    buttons = c.buttons;
    const u32 before = calls(eb::sound_effect_request::address);
    reg(R_A0) = 0xCAFE0000;
    reg(R_A1) = c.index;
    reg(R_A2) = c.count;
    call(lt::cursor_step_wrap::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(calls(eb::sound_effect_request::address) - before, c.sounds);
  }
}

TEST_F(LobbyMessagesTest, SmallRoutines) {
  reg(R_A1) = 3;
  call(lt::lobby_table20_entry::address);
  // Records are 20 bytes long, so record 3 starts 60 bytes into the table.
  EXPECT_EQ(reg(R_V0), 0x09B03F78u + 60);

  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE20_COUNTDOWN, 0x1234);
  // A guard in the next halfword: a clear that stored 32 bits would wipe it.
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE20_COUNTDOWN + 2, 0x5678);
  reg(R_A0) = LOBBY_STATICS_OBJECT;
  call(lt::lobby_countdown_clear::address);
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE20_COUNTDOWN), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE20_COUNTDOWN + 2), 0x5678u);
}

TEST_F(LobbyMessagesTest, FormatValueIsATailCallOfSprintf) {
  // The buffer must move from a2 to a0 before a2 takes the value, and the value must leave a1
  // before the format goes in. The fake writes no text; its 4 only shows that v0 comes back
  // unchanged.
  fake_fn(eb::sprintf::address, [this] {
    EXPECT_EQ(reg(R_A0), 0x08F00000u);
    EXPECT_EQ(reg(R_A1), 0x09B04110u);
    EXPECT_EQ(reg(R_A2), 1234u);
    EXPECT_EQ(reg(R_RA), RETURN_POINT);  // straight back to our caller
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    reg(R_V0) = 4;
  });
  reg(R_A0) = 0xDEADBEEF;
  reg(R_A1) = 1234;
  reg(R_A2) = 0x08F00000;
  call(lt::lobby_format_value::address);
  EXPECT_EQ(reg(R_V0), 4u);
}

}  // namespace
