// The item hand-out: the room test, the pouch first and the rest to the item box, and the refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

constexpr u32 LOBBY = 0x08C00000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 STORAGE = 0x08C50000;
constexpr u32 MENU = 0x08C60000;
constexpr u32 PLAYERS = 0x08C70000;
constexpr u32 PLAYER = 0x08C80000;
constexpr u32 TEXTS = 0x08C90000;  // lobby_msg_text answers TEXTS + 0x100 * id
constexpr u32 NAME = 0x08CA0000;

// give_item_if_room, give_item_place and give_item_no_room_notice are not replaced here, so a call
// from one to the next runs the real code and only the outer effects are logged.
class GiveItemTest : public CallLinesTest {
 protected:
  // Raw v0 answers of the two room queries. The pouch answer is read as a signed halfword and a
  // negative one counts as 0, while the box answer is used as a full signed word.
  u32 pouch_room = 0, box_room = 0;
  std::vector<u32> box_left;  // item_store_put's answers in turn; 0 when none is left
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u8(STATE + 40, 3);
    fake_fn(eb::saved_pouch_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = pouch_room;
    });
    fake_fn(eb::item_store_free_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = box_room;
    });
    // The line holds kind, value and item, as in "notice 1 13 77". The item is printed signed
    // because the code sign-extends its low halfword before the call.
    logged_line(eb::ui_request_push::address, "notice", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(static_cast<s32>(c.arg(3)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    logged_line(eb::saved_pouch_add::address, "pouch", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " +" + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    // The answer matters: pouch_load_copy has to receive this PLAYER in a0, so the refresh is tied
    // to the player found by index.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
    logged_line(eb::pouch_load_copy::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    logged_line(lt::lobby_post_msg::address, "msg", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(eb::item_store_put::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " +" + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
      // The answer is the number of pieces that found no slot, so 0 means the whole chunk was
      // stored and an answer equal to the chunk means nothing was.
      reg(R_V0) = box_left.empty() ? 0 : box_left.front();
      if (!box_left.empty()) box_left.erase(box_left.begin());
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + 0x100 * reg(R_A1);
    });
    logged_line(eb::game_data_table1_record::address, "name", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = NAME;
    });
    // Formats nothing: it checks that the name stands between the first and second message texts,
    // then writes a fixed word into the buffer it was given. Seeing that word in the posted line
    // proves that the same buffer is posted.
    logged_line(eb::sprintf::address, "sprintf", {}, [this] {
      EXPECT_EQ(reg(R_A1), u32{GIVE_ITEM_REFUSAL_FORMAT});
      EXPECT_EQ(reg(R_A2), TEXTS + 0x100 * 1);
      EXPECT_EQ(reg(R_A3), NAME);
      EXPECT_EQ(reg(R_T0), TEXTS + 0x100 * 2);
      EXPECT_EQ(reg(R_T1), TEXTS + 0x100 * 3);
      put(reg(R_A0), "composed");
    });
    logged_line(eb::ui_request_push_alloc::address, "post", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The text has to be read during the call, because a1 points into the stack frame of
      // give_item_no_room_notice, which is gone once that method returns.
      note(" " + get(reg(R_A1)));
    });
    psp_store_u16(NO_ROOM_NOTICE_TEXT_IDS, 1);
    psp_store_u16(NO_ROOM_NOTICE_TEXT_IDS + 2, 2);
    psp_store_u16(NO_ROOM_NOTICE_TAIL_ID, 3);
    // With the short texts below, the length bound is 9 + 2 + 4 + 2 + 2 = 19, far under 256, so a
    // refusal goes through sprintf unless a test puts in longer texts.
    put(GIVE_ITEM_REFUSAL_FORMAT, "%s %s%s%s");
    for (u32 id = 1; id <= 3; ++id) put(TEXTS + 0x100 * id, "t" + std::to_string(id));
    put(NAME, "Herb");
  }
  static void put(u32 at, const std::string& s) {
    // The loop runs one step past the last character to write the terminating 0, which get() and
    // the code's own length count rely on.
    for (std::size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? s[i] : 0);
  }
  static std::string get(u32 at) {
    std::string s;
    for (u8 c; (c = psp_load_u8(at + s.size())) != 0;) s += static_cast<char>(c);
    return s;
  }
  u32 give(u32 item, u32 count) {
    clear_log();
    reg(R_A0) = LOBBY;
    reg(R_A1) = item;
    reg(R_A2) = count;
    call(lt::give_item_if_room::address);
    return reg(R_V0);
  }
};

// Covers the accepted counts. With pouch room 2 and count 5, the pouch gets 2 and the box 3. A
// count of 0 is accepted too: with pouch room the pouch is still called with +0 and refreshed, and
// without it only the notice appears.
TEST_F(GiveItemTest, HandOutByRoom) {
  struct Case {
    u32 pouch, box, count, want;
    Log log;
  } const cases[] = {
      {10, 0, 10, 1, {"notice 1 13 77", "pouch 77 +10", "refresh"}},
      {2, 50, 5, 1, {"notice 1 13 77", "pouch 77 +2", "refresh", "msg 20", "box 77 +3"}},
      {0xFFFF, 5, 5, 1, {"notice 1 13 77", "msg 20", "box 77 +5"}},  // -1: no pouch room
      {255, 0, 255, 1, {"notice 1 13 77", "pouch 77 +255", "refresh"}},
      {3, 0, 0, 1, {"notice 1 13 77", "pouch 77 +0", "refresh"}},
      {0, 0, 0, 1, {"notice 1 13 77"}},
      {2, 2, 4, 1, {"notice 1 13 77", "pouch 77 +2", "refresh", "msg 20", "box 77 +2"}},  // exactly enough
      {1, 5, 3, 1, {"notice 1 13 77", "pouch 77 +1", "refresh", "msg 20", "box 77 +2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pouch) + " " + std::to_string(c.box) + " " + std::to_string(c.count));
    pouch_room = c.pouch;
    box_room = c.box;
    EXPECT_EQ(give(77, c.count), c.want);
    EXPECT_EQ(lines(), c.log);
  }
}

// Room for 2 + 2 = 4 pieces is short of 5, so the log has no notice, pouch or box line: nothing is
// handed out in part.
TEST_F(GiveItemTest, RefusalGivesNothing) {
  pouch_room = 2;
  box_room = 2;
  EXPECT_EQ(give(77, 5), 0u);
  EXPECT_EQ(lines(), (Log{"name 77", "sprintf", "post composed"}));
  pouch_room = 0xFFFF;
  box_room = 0;
  // The pouch answer 0xFFFF is -1 and counts as 0, so 0 + 0 is less than 1. The count 0xFFFFFFFF
  // below is -1 as well, which 0 does cover, and give_item_place then skips both pouch and box
  // because its count is under 1.
  EXPECT_EQ(give(77, 1), 0u);
  // A negative count always fits.
  EXPECT_EQ(give(77, 0xFFFFFFFF), 1u);
}

// The rest is split into chunks of at most 99, so 250 goes out as 99, 99 and 52, with message 20
// posted once before the first chunk.
TEST_F(GiveItemTest, RestAboveOneBoxSlotIsStoredWhole) {
  pouch_room = 0;
  box_room = 500;
  EXPECT_EQ(give(5, 250), 1u);
  EXPECT_EQ(lines(), (Log{"notice 1 13 5", "msg 20", "box 5 +99", "box 5 +99", "box 5 +52"}));
  // A box that takes part of a chunk gets the rest again; one that takes nothing ends the hand-out.
  box_left = {40, 61};
  // The first chunk of 99 leaves 40, so 59 are stored and 91 remain; the second leaves 61, so 30
  // are stored and 61 remain; the last answer defaults to 0 and ends the loop.
  EXPECT_EQ(give(5, 150), 1u);
  EXPECT_EQ(lines(), (Log{"notice 1 13 5", "msg 20", "box 5 +99", "box 5 +91", "box 5 +61"}));
  box_left = {99};
  // All 99 pieces come back, so the loop stops after one call instead of repeating it forever. The
  // result is still 1, since it follows from the room test made before.
  EXPECT_EQ(give(5, 150), 1u);
  EXPECT_EQ(lines(), (Log{"notice 1 13 5", "msg 20", "box 5 +99"}));
}

TEST_F(GiveItemTest, RefusalTextStaysInItsBuffer) {
  put(TEXTS + 0x100, std::string(200, 'a'));
  put(NAME, std::string(100, 'n'));
  pouch_room = 0;
  box_room = 0;
  EXPECT_EQ(give(77, 1), 0u);
  // The bound 9 + 200 + 100 + 2 + 2 = 313 reaches 256, so sprintf is not called. The buffer keeps
  // 255 characters and the terminator: 200, one space and 54 of the name.
  EXPECT_EQ(lines(), (Log{"name 77", "post " + std::string(200, 'a') + " " + std::string(54, 'n')}));
}

TEST_F(GiveItemTest, PlaceAndRefusalCalledDirectly) {
  clear_log();
  reg(R_A0) = LOBBY;
  reg(R_A1) = 9;
  reg(R_A2) = 4;
  reg(R_A3) = 3;
  // Called without the room test, give_item_place trusts the pouch room in a3: of 4 pieces 3 go to
  // the pouch and 1 to the box.
  call(lt::give_item_place::address);
  EXPECT_EQ(lines(), (Log{"notice 1 13 9", "pouch 9 +3", "refresh", "msg 20", "box 9 +1"}));
  clear_log();
  reg(R_A0) = 0x12345678;  // not read
  reg(R_A1) = 9;
  call(lt::give_item_no_room_notice::address);
  EXPECT_EQ(lines(), (Log{"name 9", "sprintf", "post composed"}));
}

TEST_F(GiveItemTest, LongRefusalTakesOnlyFourTexts) {
  put(GIVE_ITEM_REFUSAL_FORMAT, "%s|%s|%s|%s|%s");
  // With its terminator this text takes 251 bytes, so it stays clear of the next one 0x100 further
  // on. Then 250 + 1 + 4 fills the 255 characters exactly, and the cut falls right after the name.
  put(TEXTS + 0x100, std::string(250, 'a'));
  pouch_room = 0;
  box_room = 0;
  EXPECT_EQ(give(77, 1), 0u);
  EXPECT_EQ(lines(), (Log{"name 77", "post " + std::string(250, 'a') + "|Herb"}));
  put(TEXTS + 0x100, std::string(100, 'a'));
  put(NAME, std::string(100, 'n'));
  put(TEXTS + 0x200, std::string(40, 'b'));
  // The bound is now 14 + 100 + 100 + 40 + 2 = 256, the smallest value that takes the bounded
  // path, though the finished text has only 248 characters. The fifth "%s" has no text left and is
  // copied as it stands.
  give(77, 1);
  EXPECT_EQ(lines().back(), "post " + std::string(100, 'a') + "|" + std::string(100, 'n') + "|" + std::string(40, 'b') +
                            "|t3|%s");
}

}  // namespace
