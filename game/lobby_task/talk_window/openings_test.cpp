// The opening routines of talk ids 28, 30, 31 and 32.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Runs the four opening routines against fakes of the flag, roster, item and random calls, then
// checks the logged calls, the page, mode and event in the lobby context, and the records in the
// game state. open() sets the character's record index and the three arguments, and clears the log
// before each call. Guest memory, bits and answers carry over from one open() to the next within a
// test, so a case resets whatever an earlier one may have left.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 CHARACTER = 0x08C50000;
constexpr u32 ROSTER_OBJECT = 0x08C60000;
constexpr u32 RECORDS_OBJECT = 0x08C70000;
constexpr u32 STORAGE = 0x08C80000;
constexpr u32 WORK = 0x08C90000;
constexpr u32 PICKED = 0x08CA0000;  // the pick routines' entry {u16 item, s16 count}

class OpeningsTest : public CallLinesTest {
 protected:
  // A key that was not set reads as 0: a progress flag is then clear, and a random draw of 0 leads
  // to the memo topic.
  std::map<std::string, u32> answers;
  u32 bits = 0;  // the roster record's topic bits as the bit routines keep them
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER_OBJECT);
    psp_store_u32(GAME_SUB_RECORDS_PTR, RECORDS_OBJECT);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The logged number is the probe flag, so "mark 1" comes from a probe and "mark 0" from a real
    // opening.
    logged_line(lt::talk_mark_unless_idle::address, "mark", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), CHARACTER);
    });
    logged_line(lt::talk_select_generic::address, "default", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), CHARACTER);
    });
    logged_line(eb::progress_flag_test::address, "flag?", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = answers["flag " + std::to_string(reg(R_A1))];
    });
    logged_line(eb::progress_flag_set::address, "flag!", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    // Tests are not logged, so the expected lines show only changes to the bits. The record index
    // is ignored: one mask serves all records, and a test has to reset it itself.
    fake_fn(gs::roster_member_bit_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER_OBJECT);
      reg(R_V0) = (bits >> reg(R_A2)) & 1;
    });
    logged_line(gs::roster_member_bit_set::address, "bit+", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      bits |= 1u << reg(R_A2);
    });
    logged_line(gs::roster_member_bit_clear::address, "bit-", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      bits &= ~(1u << reg(R_A2));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = answers["random"];
    });
    logged_line(gs::member_unique_id_draw::address, "memo pick", {}, [this] {
      // The bit above 16 must be dropped before the id is stored and used as the page: 0x10025
      // becomes 0x25, which is 37.
      reg(R_V0) = 0x10025;  // page 37
    });
    logged_line(gs::member_graded_pick::address, "level pick", {}, [this] {
      // The result is an address, not a value; the routine reads the item and the count from the
      // two halfwords there.
      reg(R_V0) = PICKED;
    });
    logged_line(gs::pair_entry_random::address, "list pick", {}, [this] {
      reg(R_V0) = PICKED;
    });
    // Page of an unfulfilled list request; the routine adds 8 once bit 4 is set, giving 22.
    fake_fn(gs::member_pair_code::address, [this] { reg(R_V0) = 14; });
    fake_fn(eb::saved_pouch_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      // Both count fakes insist on 321, so the routine must ask about the item kept in the record.
      EXPECT_EQ(reg(R_A1), 321u);
      reg(R_V0) = answers["pouch"];
    });
    fake_fn(eb::item_store_total::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 321u);
      reg(R_V0) = answers["box"];
    });
    psp_store_u16(PICKED, 321);
    psp_store_u16(PICKED + 2, 5);
  }
  void open(u32 entry, u32 probe, u32 index = 0) {
    psp_store_u16(CHARACTER + 486, index);
    clear_log();
    reg(R_A0) = LOBBY;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = probe;
    call(entry);
  }
  // The reads below use plain offsets for page, mode and event, so they do not follow a change of
  // the header's constants.
  static u32 page() { return psp_load_u16(LOBBY + 60); }
  static u32 mode() { return psp_load_u32(LOBBY); }
  static u32 event() { return psp_load_u32(LOBBY + 4); }
  // Talk 28 keeps its topic in the roster records and talk 32 in the saved ones; both step by 112
  // bytes, so record 1 starts 112 bytes in.
  static u32 roster(u32 i) { return STATE + GAME_STATE_ROSTER_RECORDS + 112 * i; }
  static u32 saved(u32 i) { return STATE + GAME_STATE_SAVED_RECORDS + 112 * i; }
};

TEST_F(OpeningsTest, Talk28FirstVisitAndMilestones) {
  open(lt::opening_talk28::address, 0, 2);
  EXPECT_EQ(lines(), (Log{"flag? 52", "flag! 52", "bit+ 0"}));
  EXPECT_EQ(page(), 2u);
  // The first opening set the visited bit; without this reset the second would skip the
  // first-visit branch.
  bits = 0;
  answers["flag 52"] = 1;
  open(lt::opening_talk28::address, 0, 2);
  EXPECT_EQ(page(), 6u);
  EXPECT_EQ(mode(), 0u);
  // Record 0 with a counter at 10: the milestone's event, whatever the topic.
  bits = 0x3;
  // Counters are tested from the last down, so counter 1 is the third one tried, index 2, and the
  // event is 81 - 2 = 79.
  psp_store_u8(STATE + GAME_STATE_EVALUATION_COUNTERS + 1, 10);
  open(lt::opening_talk28::address, 0, 0);
  EXPECT_EQ(mode(), 36u);
  EXPECT_EQ(event(), 79u);
  EXPECT_EQ(page(), 9u);
  EXPECT_EQ(psp_load_u8(LOBBY + 20), 1u);
  // 0x80 sign-extends to -128, below 10. Taken as unsigned it would be 128, and counter 3, being
  // tested first, would give event 81.
  psp_store_u8(STATE + GAME_STATE_EVALUATION_COUNTERS + 3, 0x80);  // negative: not reached
  open(lt::opening_talk28::address, 0, 0);
  EXPECT_EQ(event(), 79u);
  // A probe marks only record 0 with a milestone reached.
  open(lt::opening_talk28::address, 1, 0);
  EXPECT_EQ(lines(), (Log{"mark 1"}));
  open(lt::opening_talk28::address, 1, 3);
  EXPECT_EQ(lines(), Log{});
  // One below the threshold of 10; counter 3 is still negative, so no milestone is left to mark.
  psp_store_u8(STATE + GAME_STATE_EVALUATION_COUNTERS + 1, 9);
  open(lt::opening_talk28::address, 1, 0);
  EXPECT_EQ(lines(), Log{});
}

TEST_F(OpeningsTest, Talk28Topics) {
  // The memo topic: a remembered page is kept.
  bits = 0x3;
  // Zero at offset 16 means no page has been drawn yet. The first opening stores 37 there, so the
  // second logs no pick.
  psp_store_u16(roster(1) + 16, 0);
  open(lt::opening_talk28::address, 0, 1);
  EXPECT_EQ(lines(), (Log{"bit+ 1", "memo pick"}));
  EXPECT_EQ(page(), 37u);
  open(lt::opening_talk28::address, 0, 1);
  EXPECT_EQ(lines(), (Log{"bit+ 1"}));
  // The special event.
  bits = 0x21;
  open(lt::opening_talk28::address, 0, 1);
  EXPECT_EQ(mode(), 36u);
  EXPECT_EQ(event(), 85u);
  EXPECT_EQ(page(), 29u);
  // No topic yet: the random draw chooses; 5 and 6 the request by level.
  for (auto [r, want] : {std::pair{0x1234u, "bit+ 1"}, {5u, "bit+ 2"}, {6u, "bit+ 2"}, {0xFFF7u, "bit+ 3"}}) {
    SCOPED_TRACE(r);
    // Back to visited only on each turn, since the topic bit set by the previous draw would be
    // found before the random call.
    bits = 1;
    answers["random"] = r;
    psp_store_u16(roster(1) + 18, 321);  // a request is already kept
    open(lt::opening_talk28::address, 0, 1);
    EXPECT_EQ(lines()[0], want);
  }
}

TEST_F(OpeningsTest, Talk28Requests) {
  // Visited plus the level request, with no entry kept, so the routine has to pick one and store
  // both halves.
  bits = 0x5;
  psp_store_u16(roster(1) + 18, 0);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_TOPIC_TALK_STEP, 0);
  open(lt::opening_talk28::address, 0, 1);
  EXPECT_EQ(lines(), (Log{"bit+ 2", "level pick"}));
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_TOPIC_TALK_STEP), 1u);
  EXPECT_EQ(psp_load_u16(roster(1) + 18), 321u);
  EXPECT_EQ(psp_load_u16(roster(1) + 20), 5u);
  EXPECT_EQ(mode(), 36u);
  EXPECT_EQ(event(), 82u);
  EXPECT_EQ(page(), 11u);
  // The short list: the holdings summarised, the page by the list position and fulfilment.
  struct Case {
    // The request is for 5. Holding 2 + 2 = 4 falls short and sets the choice byte, 3 + 2 = 5 does
    // not. 0xFFFF counts as 65535, not -1, and bit 4 in 0x19 moves the page from 14 to 22.
    u32 bits, pouch, box, page, choice;
  } const cases[] = {{0x09, 2, 2, 14, 1}, {0x09, 3, 2, 14, 0}, {0x19, 0xFFFF, 0, 22, 0}};  // the counts add unsigned
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pouch);
    bits = c.bits;
    psp_store_u16(roster(1) + 18, 321);
    psp_store_u16(roster(1) + 20, 5);
    answers["pouch"] = c.pouch;
    answers["box"] = c.box;
    // The routine writes this byte only when the holdings fall short, so a 1 from the case before
    // would otherwise remain.
    psp_store_u8(LOBBY + 56, 0);
    psp_store_u32(LOBBY, 0);
    psp_store_u8(LOBBY + LOBBY_CONTEXT_TOPIC_TALK_STEP, 0);
    open(lt::opening_talk28::address, 0, 1);
    EXPECT_EQ(lines(), (Log{"bit+ 3"}));
    EXPECT_EQ(mode(), 36u);
    EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_TOPIC_TALK_STEP), 1u);
    EXPECT_EQ(event(), 83u);
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(psp_load_u16(LOBBY + 0x12DA4), 321u);
    EXPECT_EQ(psp_load_u16(LOBBY + 0x12DA6), c.pouch);
    EXPECT_EQ(psp_load_u16(LOBBY + 0x12DA8), c.box);
    EXPECT_EQ(psp_load_u8(LOBBY + 56), c.choice);
  }
  // The fulfilled bit is still set but no entry is kept. The new pick must clear bit 4 before the
  // page is worked out, or the page would be 22.
  bits = 0x19;
  psp_store_u16(roster(1) + 18, 0);
  psp_store_u16(roster(1) + 20, 0);
  open(lt::opening_talk28::address, 0, 1);
  EXPECT_EQ(lines(), (Log{"bit+ 3", "list pick", "bit- 4"}));
  EXPECT_EQ(page(), 14u);
  EXPECT_EQ(psp_load_u16(roster(1) + 18), 321u);
  EXPECT_EQ(psp_load_u16(roster(1) + 20), 5u);
}

TEST_F(OpeningsTest, Talk30And31ByEvent) {
  // Any mode other than 36 hands over to the default routine, for a real opening and for a probe
  // alike.
  psp_store_u32(LOBBY, 5);
  open(lt::opening_talk30::address, 0);
  EXPECT_EQ(lines(), (Log{"default"}));
  open(lt::opening_talk31::address, 1);
  EXPECT_EQ(lines(), (Log{"default"}));
  psp_store_u32(LOBBY, 36);
  struct Case {
    u32 entry, event, page;
    bool marks;
  } const cases[] = {
      {lt::opening_talk30::address, 28, 17, true}, {lt::opening_talk30::address, 0, 13, false},
      {lt::opening_talk30::address, 86, 0, false}, {lt::opening_talk31::address, 86, 19, true},
      {lt::opening_talk31::address, 91, 63, true}, {lt::opening_talk31::address, 95, 94, true},
      {lt::opening_talk31::address, 0, 14, false}, {lt::opening_talk31::address, 28, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    psp_store_u32(LOBBY + 4, c.event);
    // A value that no row uses, so that page 0 for an unlisted event proves the page was written.
    psp_store_u16(LOBBY + 60, 0x55);
    open(c.entry, 0);
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(lines(), c.marks ? Log{"mark 0"} : Log{});
  }
}

TEST_F(OpeningsTest, Talk32) {
  // First meeting.
  for (auto [met, same, want] : {std::tuple{0u, false, 3u}, {1u, false, 219u}, {1u, true, 22u}}) {
    SCOPED_TRACE(want);
    answers["flag 206"] = met;
    // The met bit 0x40 is clear and another bit is set; 0x41 afterwards shows the routine adds its
    // bit and keeps the rest.
    psp_store_u8(saved(2), 0x01);
    for (u32 k = 0; k < 18; ++k) {
      psp_store_u8(STATE + GAME_STATE_OWN_PROFILE + k, 'a' + k);
      psp_store_u8(saved(2) + 78 + k, same ? 'a' + k : 'b');
    }
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A2), 18u);
      u32 diff = 0;
      // Collects every differing bit, so the result is zero only when all 18 bytes agree. The
      // routine looks at nothing more than zero or nonzero.
      for (u32 k = 0; k < 18; ++k) diff |= psp_load_u8(reg(R_A0) + k) ^ psp_load_u8(reg(R_A1) + k);
      reg(R_V0) = diff != 0 ? 1 : 0;
    });
    open(lt::opening_talk32::address, 0, 2);
    EXPECT_EQ(page(), want);
    EXPECT_EQ(psp_load_u8(saved(2)), 0x41u);
  }
  // Open flag pairs, the event bytes, the remembered page.
  struct Case {
    u32 flags, b24, b25, mode, event, page;
  } const cases[] = {
      {0x0082, 0, 0, 36, 101, 19}, {0x0002, 0, 0, 36, 96, 19}, {0x0008, 1, 0, 36, 99, 19},
      {0x0003, 1, 0, 36, 97, 16},  {0x0000, 0, 1, 36, 98, 16}, {0x00C0, 0, 0, 0, 0, 37},
  };
  fake_fn(gs::partner_talk_page_choose::address, [this] {
    EXPECT_EQ(reg(R_A0), RECORDS_OBJECT);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = 37;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Already met, so the first-meeting branch is skipped.
    psp_store_u8(saved(2), 0x40);
    psp_store_u16(saved(2) + 32, c.flags);
    psp_store_u8(saved(2) + 36, c.b24);
    psp_store_u8(saved(2) + 37, c.b25);
    psp_store_u16(saved(2) + 16, 0);
    // The last case starts no event and leaves mode and event unwritten, so they must be cleared
    // to read 0.
    psp_store_u32(LOBBY, 0);
    psp_store_u32(LOBBY + 4, 0);
    open(lt::opening_talk32::address, 0, 2);
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(event(), c.event);
    EXPECT_EQ(page(), c.page);
    // A probe marks in the same cases that start an event.
    open(lt::opening_talk32::address, 1, 2);
    EXPECT_EQ(lines(), c.mode == 36 ? Log{"mark 1"} : Log{});
  }
}

}  // namespace
