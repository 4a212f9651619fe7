// The progress pick by character and the one-time notices of grades 2 and 3.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

// Runs two guest routines on planted memory with faked callees. SetUp stores the pointers and
// table words; the fakes check the object handed in and then steer the answer. pick() returns the
// word the condition routine chose and leaves the order of its questions in ops, while notice()
// feeds one equipment record to the notice routine. The notice byte stays in guest memory between
// notice() calls, so their order within a test matters.
constexpr u32 CONDITIONS = 0x08D80000, EQUIP_DATA = 0x08D60000, DATA_RECORD = 0x08D90000;
constexpr u32 RECORD = 0x08DA0000;

class ConditionNoticesTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    // The high digit names the table and the low digit the index, so 0xB2 can only be entry 2 of
    // the second table.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(CONDITION_WORDS_A + 4 * i, 0xA0 + i);
      psp_store_u32(CONDITION_WORDS_B + 4 * i, 0xB0 + i);
    }
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      ops.push_back(reg(R_A1));
      reg(R_V0) = holds == reg(R_A1) ? 0x301 : 0x300;  // only the low byte counts
    });
    stub(lt::lobby_post_msg::address, "post", true);
    fake_fn(eb::equip_kind_dispatch_c::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), RECORD);
      reg(R_V0) = DATA_RECORD;
    });
  }
  u32 pick() {
    ops.clear();
    reg(R_A0) = SCREEN;
    call(lt::condition_level_word_by_character::address);
    return reg(R_V0);
  }
  void notice(u32 kind, u32 grade) {
    psp_store_u8(RECORD + EQUIP_ENTRY_KIND, kind);
    // The grade goes on the looked-up data record, not on the entry, so the routine sees it only
    // through the dispatch fake.
    psp_store_u8(DATA_RECORD + EQUIP_PIECE_RECORD_BYTE19, grade);
    reg(R_A1) = RECORD;
    call(lt::equip_first_make_notices::address);
  }
  static u32 notices() { return psp_load_u8(STATE + GAME_STATE_MAKE_NOTICES); }
  u32 holds = 0;
  std::vector<u32> ops;
};

TEST_F(ConditionNoticesTest, TheHighestConditionThatHoldsPicksTheWord) {
  const struct {
    u32 holds, word;
    // Code 5 is never asked about, so it ends like 0: all three questions fail and entry 0 is
    // taken.
    std::vector<u32> ops;
  } cases[] = {{6, 0xA3, {6}}, {4, 0xA2, {6, 4}}, {2, 0xA1, {6, 4, 2}}, {0, 0xA0, {6, 4, 2}}, {5, 0xA0, {6, 4, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holds);
    holds = c.holds;
    EXPECT_EQ(pick(), c.word);
    EXPECT_EQ(ops, c.ops);
  }
  psp_store_u8(PLAYER + PLAYER_CHARACTER_MOTION_SELECT, 2);
  holds = 4;
  EXPECT_EQ(pick(), 0xB2u);
}

TEST_F(ConditionNoticesTest, EachGradesNoticeIsPostedOnce) {
  // Bit 0x80 is set beforehand to show that other bits survive: grade 2 adds 1, grade 3 adds 4.
  psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, 0x80);
  notice(2, 2);
  EXPECT_EQ(notices(), 0x81u);
  notice(4, 2);
  EXPECT_EQ(notices(), 0x81u);
  notice(0, 3);
  EXPECT_EQ(notices(), 0x85u);
  notice(0, 3);
  EXPECT_EQ(lines(), (std::vector<std::string>{"post a1=17", "post a1=18"}));
  EXPECT_EQ(a0_of("post"), LOBBY_STATICS_OBJECT);
}

TEST_F(ConditionNoticesTest, OtherGradesAndMainPiecesPostNothing) {
  // 0x12 shares its low four bits with grade 2 and must still post nothing.
  for (u32 grade : {0u, 1u, 4u, 0x12u}) notice(1, grade);
  EXPECT_EQ(calls(eb::equip_kind_dispatch_c::address), 4u);
  for (u32 kind : {5u, 6u, 0xFFu}) notice(kind, 2);
  EXPECT_EQ(calls(eb::equip_kind_dispatch_c::address), 4u);  // main pieces are not looked up
  EXPECT_EQ(notices(), 0u);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
