// The reward deduction page: the set-up's reward and deduction, the points shared in a network
// game, the chance band record's update, and the per-frame reveal, payout and confirm.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"

namespace {

namespace ge = game::eboot;

constexpr u32 RECORD = 0x08A70000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 QUEST_RECORD = 0x08A88000;
constexpr u32 PLAYER = 0x08A90000;
constexpr u32 PLAYERS = 0x08A91000;
constexpr u32 SOUND = 0x08A92000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 NET = 0x08A98000;
constexpr u32 SUB_RECORD = 0x08A95000;
// The second saved record, one record size past the start of the array. The tests use it as the
// active one.
constexpr u32 BAND = GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE;
// The update's own jump table, for sub-states 0 to 6. Larger values have no entry, and the update
// does nothing for them.
constexpr u32 SUBSTATE_LABELS[7] = {0x0887a010, 0x0887a070, 0x0887a0d0, 0x0887a130,
                                    0x0887a190, 0x0887a1c4, 0x0887a2cc};

// Record e of the known players, 4216 bytes apart. The tests take 95 as the last index.
u32 known(u32 e) { return GAME_STATE + 0x4A58 + 4216 * e; }
u32 member(u32 j) { return NET + 3016 + 200 * j; }
// The points are words in an array of their own, not fields of the known record; the same index e
// ties the two together.
u32 points(u32 e) { return GAME_STATE + 0x6A384 + 4 * e; }

class RewardDeductionTest : public MenuTest {
 protected:
  u32 mode_check = 1;
  // What the extra screen condition returns. Zero keeps the set-up from touching the active band
  // record at all.
  u32 extra_screen = 1;
  // The address returned as the active record; 0 stands for none.
  u32 active_band = BAND;
  std::set<u32> skills;
  // Counts the record operations, which the set-up makes when the band points pass into a higher
  // band.
  u32 band_ops = 0;
  u32 buttons = 0;
  callee_arg_list sounds;
  callee_arg_list voices_ended;

  void SetUp() override {
    MenuTest::SetUp();
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x08931898 + 4 * i, SUBSTATE_LABELS[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(QUEST + 76, QUEST_RECORD);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(0x08A62CB4, RECORD);
    psp_store_u32(0x09CFBBC8, SUB_RECORD);
    psp_store_u32(0x09A0B544, NET);
    psp_store_u8(GAME_STATE + 40, 2);
    // An id that is not among the exempt quests, so the reward rules apply unless a test sets
    // another.
    psp_store_u16(GAME_STATE + 0x6AF12, 5555);
    // The two possible base rewards: the first is used when the mode check gives 1, the second
    // when it gives 0. They differ so that a test can tell which was read.
    psp_store_u32(QUEST_RECORD + 60, 1000);
    psp_store_u32(QUEST_RECORD + 64, 700);
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode_check;
    });
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    // Gives just equal or different, without an order, which is enough for matching names and ids.
    fake_fn(ge::memcmp::address, [this] {
      reg(R_V0) = 0;
      for (u32 i = 0; i < reg(R_A2); ++i) {
        if (psp_load_u8(reg(R_A0) + i) != psp_load_u8(reg(R_A1) + i)) reg(R_V0) = 1;
      }
    });
    fake_fn(ge::result_extra_screen_condition::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      reg(R_V0) = extra_screen;
    });
    fake_fn(ge::data_lookup_ac_id0::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = active_band;
    });
    fake_fn(ge::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      reg(R_V0) = skills.count(reg(R_A1));
    });
    fake_fn(game::game_sub::game_state_record_op::address, [this] {
      EXPECT_EQ(reg(R_A0), SUB_RECORD);
      EXPECT_EQ(reg(R_A1), BAND);
      ++band_ops;
    });
    fake_fn(ge::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = buttons;
    });
    // Copies the cap of the real counter, so 9999998 plus 3 stays at 9999999.
    fake_fn(ge::counter_696ec_add_capped::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      u32 v = psp_load_u32(GAME_STATE + 0x696EC) + reg(R_A1);
      if (v >= 10000000) v = 9999999;
      psp_store_u32(GAME_STATE + 0x696EC, v);
    });
    fake_logged(ge::sound_effect_request::address, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      // The caller must also have stored a 0 at the stack pointer before the call.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      // The handle carries the sound's number, so 0x5008 can be traced from the request through
      // the record to the call that ends it.
      reg(R_V0) = 0x5000 + reg(R_A2);
    });
    // Collects the sound number of each request in order, so a test can compare the whole
    // sequence.
    sounds.bind(call_log, ge::sound_effect_request::address, 2);
    fake_logged(ge::voice_call_if_nonzero::address, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    voices_ended.bind(call_log, ge::voice_call_if_nonzero::address, 1);
  }
  void init() {
    reg(R_A0) = RECORD;
    call(ge::reward_deduction_page_init::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored";
  }
  u32 update() {
    reg(R_A0) = RECORD;
    call(ge::reward_deduction_page_update::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored";
    return reg(R_V0);
  }
  // Sharing needs both the network word set and a member count above one. The count is a single
  // byte.
  void network(u32 members) {
    psp_store_u32(WORK + 0xF7A57C, 1);
    psp_store_u8(NET + 3005, members);
  }
  // Member j and known record e named and identified alike.
  void same_player(u32 e, u32 j, u32 tag) {
    // The 16 bytes of the name. The tag must not make the first halfword zero, since that marks an
    // empty record.
    for (u32 i = 0; i < 16; ++i) {
      psp_store_u8(known(e) + i, tag + i);
      psp_store_u8(member(j) + i, tag + i);
    }
    // The 8 bytes of the id, which lie at different offsets in the two records. The xor gives them
    // another pattern than the name's.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(known(e) + 584 + i, tag ^ i);
      psp_store_u8(member(j) + 137 + i, tag ^ i);
    }
    // The presence flag lives in the game state, one every 140 bytes, apart from the member's own
    // record. Without it a member is not matched.
    psp_store_u8(GAME_STATE + 48 + 140 * j, 1);
  }
};

TEST_F(RewardDeductionTest, RewardLessTheDeduction) {
  // Each unit of the count takes 10 off the base reward: 30 units turn 1000 into 700, and 3 turn
  // 700 into 670. The result stops at 0, so 255 units, or 2550, leave nothing of 700.
  const struct {
    u32 mode, count, reward, base;
  } CASES[] = {{1, 0, 1000, 1000}, {1, 30, 700, 1000}, {0, 3, 670, 700}, {1, 100, 0, 1000}, {0, 255, 0, 700}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count);
    mode_check = c.mode;
    psp_store_u8(PLAYER + 4414, c.count);
    // Leftovers from an earlier page, so that the zeros expected below prove that the set-up
    // clears both fields.
    psp_store_u16(RECORD + 164, 5);
    psp_store_u16(RECORD + 166, 5);
    init();
    EXPECT_EQ(psp_load_u32(RECORD + 20), c.reward);
    EXPECT_EQ(psp_load_u32(RECORD + 24), c.base);
    EXPECT_EQ(psp_load_u16(RECORD + 164), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + 166), 0u);
    // The delay before the first reveal and the countdown for the whole page, both counted down by
    // the update.
    EXPECT_EQ(psp_load_u16(RECORD + 168), 10u);
    EXPECT_EQ(psp_load_u16(RECORD + 170), 3600u);
  }
}

TEST_F(RewardDeductionTest, PointsSharedWithMatchedPlayers) {
  network(3);
  psp_store_u32(QUEST_RECORD + 60, 20000);  // 20000 / 20 = 1000 points each
  // The indexes of record and member are crossed on purpose: a match must be found by comparing,
  // not by taking equal positions.
  same_player(0, 1, 0x40);
  same_player(5, 2, 0x60);
  same_player(95, 0, 0x20);                   // the last record
  psp_store_u32(points(5), 5500);             // 5 to 6 thousands: the other counter
  psp_store_u32(points(95), 999500);          // capped at 999,999: 999 to 999... then 1000 => 999
  // Just the first byte equals that of member 2's name, so a comparison that stopped early would
  // credit this record.
  psp_store_u8(known(7), 0x60);               // a record unlike any member
  // A total over all credited players, which stops at 999999 like the points of a single record.
  psp_store_u32(GAME_STATE + 0x67788, 999500);
  psp_store_u8(GAME_STATE + 0x6AC3B, 98);
  init();
  EXPECT_EQ(psp_load_u32(points(0)), 1000u);
  EXPECT_EQ(psp_load_u32(points(5)), 6500u);
  EXPECT_EQ(psp_load_u32(points(95)), 999999u);
  EXPECT_EQ(psp_load_u32(points(7)), 0u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x67788), 999999u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6AC3B), 99u);  // 98 + 2 stops at 99
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6AC3C), 1u);   // only record 5 (999 to 999 is no crossing)
}

TEST_F(RewardDeductionTest, AMatchNeedsPresenceNameAndId) {
  // Each row after the first spoils exactly one of the three conditions, and in the last possible
  // byte for the name and the id. An address of 0 means that nothing is changed.
  const struct {
    const char* what;
    u32 at, value, credited;
  } CASES[] = {
      {"matched", 0, 0, 10},
      {"absent", GAME_STATE + 48 + 140, 0, 0},
      {"id differs in its last byte", member(1) + 137 + 7, 0xEE, 0},
      {"name differs in its last byte", member(1) + 15, 0xEE, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    network(2);
    psp_store_u32(QUEST_RECORD + 60, 200);  // 10 points
    // Guest memory keeps its contents between the rows, so the points and the total must be
    // cleared for each one.
    psp_store_u32(points(4), 0);
    same_player(4, 1, 0x10);
    // Has to come after the players are made alike, or that step would overwrite the changed byte.
    if (c.at != 0) psp_store_u8(c.at, c.value);
    init();
    EXPECT_EQ(psp_load_u32(points(4)), c.credited);
    EXPECT_EQ(psp_load_u32(GAME_STATE + 0x67788), c.credited);
    psp_store_u32(GAME_STATE + 0x67788, 0);
  }
}

TEST_F(RewardDeductionTest, PointRules) {
  // Flag 0x10 selects the sum of the pair over 400, and it wins when 0x1000000 is set as well.
  // With 0x1000000 alone the tally over 200 counts. With neither, the share is the reward over 20,
  // or 0 for an exempt quest.
  const struct {
    const char* what;
    u32 flags, a, b, tally, quest_id, reward;
    u32 shared;
  } CASES[] = {
      {"pair: signed quotient", 0x10, 0xFFFFFE00, 0x100, 0, 5555, 1000, 0},      // -256 / 400 = 0
      {"pair", 0x1000010, 1000, 600, 0, 5555, 1000, 4},                          // 1600 / 400
      {"pair negative", 0x10, 0xFFFFF000, 0, 0, 5555, 1000, 0xFFFFFFF6},         // -4096 / 400 = -10
      {"tally", 0x1000000, 0, 0, 2599, 5555, 1000, 12},                          // 2599 / 200
      {"exempt", 0, 0, 0, 0, 10301, 1000, 0},
      {"exempt first", 0, 0, 0, 0, 1001, 1000, 0},
      {"reward", 0, 0, 0, 0, 10300, 1999, 99},                                   // 1999 / 20
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    network(2);
    same_player(3, 1, 0x70);
    psp_store_u32(points(3), 0);
    psp_store_u32(GAME_STATE + 0x67788, 0);
    // The flags and the pair belong to the quest, while the tally lies in the page's record, so a
    // rule must read from the right one.
    psp_store_u32(QUEST + 40, c.flags);
    psp_store_u32(QUEST + 1456, c.a);
    psp_store_u32(QUEST + 1460, c.b);
    psp_store_u32(RECORD + 288, c.tally);
    psp_store_u16(GAME_STATE + 0x6AF12, c.quest_id);
    psp_store_u32(QUEST_RECORD + 60, c.reward);
    init();
    // A share of -10 added to 0 wraps to 0xFFFFFFF6, which the unsigned cap then turns into
    // 999999.
    const u32 expected = c.shared >= 1000000 ? 999999 : c.shared;
    EXPECT_EQ(psp_load_u32(points(3)), expected);
  }
}

TEST_F(RewardDeductionTest, EmptyRecordsAreSkipped) {
  network(2);
  psp_store_u32(QUEST_RECORD + 60, 200);
  same_player(6, 1, 0x10);
  psp_store_u16(known(6), 0);   // an empty record, however like the member the rest of it is
  // Both names lose their first halfword and so still agree; it is the emptiness that prevents the
  // credit, not a difference.
  psp_store_u16(member(1), 0);
  init();
  EXPECT_EQ(psp_load_u32(points(6)), 0u);
  // Puts back the first two name bytes, 0x10 and 0x11, in little-endian order. The record then
  // matches and gets 200 / 20 = 10 points.
  psp_store_u16(known(6), 0x1110);
  psp_store_u16(member(1), 0x1110);
  init();
  EXPECT_EQ(psp_load_u32(points(6)), 10u);
}

TEST_F(RewardDeductionTest, EveryExemptQuest) {
  const u32 EXEMPT[] = {1001, 1002, 1003, 1101, 1102, 1103, 2001, 2002, 2003, 2101, 2102, 2103, 3001,
                        3002, 3003, 3004, 3005, 3101, 3102, 10101, 10102, 10103, 10201, 10202, 10301};
  // Neighbours just outside the runs of exempt ids, which would catch a range check that is one
  // too wide.
  const u32 NOT_EXEMPT[] = {1000, 1004, 1100, 3006, 3103, 10100, 10104, 10203, 10300, 10302};
  psp_store_u32(QUEST_RECORD + 60, 1000);
  for (u32 id : EXEMPT) {
    SCOPED_TRACE(id);
    psp_store_u16(GAME_STATE + 0x6AF12, id);
    // The growth counter shows whether a quest is exempt: it stays 0 for an exempt one and gains
    // 1000 / 10 = 100 otherwise. It must start at 0 for each id.
    psp_store_u16(BAND + ROSTER_RECORD_GROWTH, 0);
    init();
    EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH), 0u);
  }
  for (u32 id : NOT_EXEMPT) {
    SCOPED_TRACE(id);
    psp_store_u16(GAME_STATE + 0x6AF12, id);
    psp_store_u16(BAND + ROSTER_RECORD_GROWTH, 0);
    init();
    EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH), 100u);
  }
}

TEST_F(RewardDeductionTest, NoSharingOutsideNetworkPlay) {
  same_player(0, 1, 0x40);
  init();  // network bit clear
  EXPECT_EQ(psp_load_u32(points(0)), 0u);
  network(1);
  init();  // one member
  EXPECT_EQ(psp_load_u32(points(0)), 0u);
  // The count is read as a signed byte, so 0x80 is -128 and fails the test for more than one
  // member.
  network(0x80);
  init();  // a negative count
  EXPECT_EQ(psp_load_u32(points(0)), 0u);
  network(2);
  // Network play with two members is in place here, so it is the mode check's result that stops
  // the sharing.
  mode_check = 2;
  init();
  EXPECT_EQ(psp_load_u32(points(0)), 0u);
  // The quest count rose once for each of the four set-ups, so leaving out the sharing does not
  // leave out the band update.
  EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_VALUES_74), 4u);  // the chance band update ran each time
}

TEST_F(RewardDeductionTest, ChanceBandPoints) {
  // The gain is a tenth of the base, at least 20 and at most 10000: 150 gives 20, 5000 gives 500.
  // The total gets a tenth of the gain. Skill 190 raises the counter's gain by half, to 750, and
  // skill 191 raises the band points' gain as well; the total stays at 50 in both.
  const struct {
    const char* what;
    u32 base, skill;
    u32 counter_before, total_before, points_before, flags_before;
    u32 counter, total, points, flags, ops, cycles;
  } CASES[] = {
      {"small reward", 150, 0, 0, 0, 0, 0x02, 20, 2, 20, 0x02, 0, 0},
      {"tenths", 5000, 0, 100, 10, 100, 0x02, 600, 60, 600, 0x02, 0, 0},
      {"skill 190", 5000, 190, 0, 0, 0, 0x02, 750, 50, 500, 0x02, 0, 0},
      {"skill 191", 5000, 191, 0, 0, 0, 0x02, 750, 50, 750, 0x02, 0, 0},
      {"band rises", 1000, 0, 0, 0, 900, 0x02, 100, 10, 1000, 0x82, 1, 0},
      {"band wraps", 2000, 0, 0, 0, 6900, 0x02, 200, 20, 0, 0x02, 0, 1},
      {"at the end already", 2000, 0, 0, 0, 7000, 0x02, 200, 20, 7000, 0x02, 0, 0},
      {"caps", 100000, 0, 9990, 9990, 0, 0x02, 10000, 9999, 0, 0x02, 0, 1},
      {"counter wraps as u16", 100000, 0, 60000, 0, 0, 0x02, 4464, 1000, 0, 0x02, 0, 1},  // 70000 - 65536
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    skills = {};
    // Zero in the table means no skill, so it must not be put in the set as a skill number.
    if (c.skill != 0) skills.insert(c.skill);
    band_ops = 0;
    psp_store_u8(GAME_STATE + 0x687CF, 0);
    psp_store_u32(QUEST_RECORD + 60, c.base);
    // Bit 0x02 is set beforehand and must survive; a rise into a higher band adds 0x80 to it.
    psp_store_u8(BAND + ROSTER_RECORD_STATE, c.flags_before);
    psp_store_u16(BAND + ROSTER_RECORD_GROWTH, c.counter_before);
    psp_store_u32(BAND + ROSTER_RECORD_VISITOR_POINTS, c.total_before);
    psp_store_u16(BAND + ROSTER_RECORD_GROWTH_VALUE, c.points_before);
    // One below the limit, so the first set-up reaches 255 and the second shows that the byte does
    // not wrap to 0.
    psp_store_u8(BAND + ROSTER_RECORD_VALUES_74, 254);
    init();
    EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH), c.counter);
    EXPECT_EQ(psp_load_u32(BAND + ROSTER_RECORD_VISITOR_POINTS), c.total);
    EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH_VALUE), c.points);
    EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_STATE), c.flags);
    EXPECT_EQ(band_ops, c.ops);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x687CF), c.cycles);
    EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_VALUES_74), 255u);
    init();
    EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_VALUES_74), 255u);  // stops at 255
  }
}

TEST_F(RewardDeductionTest, ChanceBandBoundaries) {
  // The band edges: 999 to 1000 (0 to 1), 2499 to 2500, 4499 to 4500, 5999 to 6000, 6999 stays
  // below the wrap.
  const u32 EDGES[] = {1000, 2500, 4500, 6000};
  // Each edge is tried from both sides, since the operation must run on reaching the edge and not
  // one point before.
  for (u32 edge : EDGES) {
    SCOPED_TRACE(edge);
    band_ops = 0;
    psp_store_u32(QUEST_RECORD + 60, 200);  // 20 band points
    // With 20 points gained this ends at edge - 1, for example 979 + 20 = 999, still in the lower
    // band.
    psp_store_u16(BAND + ROSTER_RECORD_GROWTH_VALUE, edge - 21);
    init();
    EXPECT_EQ(band_ops, 0u);
    // One point more lands exactly on the edge: 980 + 20 = 1000, which counts as the higher band.
    psp_store_u16(BAND + ROSTER_RECORD_GROWTH_VALUE, edge - 20);
    init();
    EXPECT_EQ(band_ops, 1u);
  }
  band_ops = 0;
  // 6979 + 20 = 6999 is the highest value that neither wraps nor enters another band.
  psp_store_u16(BAND + ROSTER_RECORD_GROWTH_VALUE, 6979);
  init();
  EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH_VALUE), 6999u);
  EXPECT_EQ(band_ops, 0u);
  // The next gain takes 6999 to 7019, past the end at 7000. The points go back to 0 as usual, but
  // the cycle count may not grow further.
  psp_store_u8(GAME_STATE + 0x687CF, 250);  // the cycle count stops at 250
  init();
  EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH_VALUE), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x687CF), 250u);
}

TEST_F(RewardDeductionTest, ChanceBandSkips) {
  psp_store_u16(GAME_STATE + 0x6AF12, 3005);  // exempt: only the quest count
  // Just below the first edge, so a gain let through by mistake would show at once.
  psp_store_u16(BAND + ROSTER_RECORD_GROWTH_VALUE, 900);
  init();
  EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH_VALUE), 900u);
  EXPECT_EQ(psp_load_u16(BAND + ROSTER_RECORD_GROWTH), 0u);
  EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_VALUES_74), 1u);
  // This condition is checked ahead of the quest count: with 0 even that byte keeps its old value.
  extra_screen = 0;  // nothing at all
  init();
  EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_VALUES_74), 1u);
  extra_screen = 1;
  // The set-up must test the returned address before it writes, as there is no record behind a 0.
  active_band = 0;  // no active record: nothing written
  init();
  EXPECT_EQ(psp_load_u8(BAND + ROSTER_RECORD_VALUES_74), 1u);
}

TEST_F(RewardDeductionTest, UpdateRevealsPaysAndConfirms) {
  // The fields are set by hand because the set-up is not run here. The reward of 3 and the counter
  // two short of its cap make both limits come into play.
  psp_store_u16(RECORD + 164, 0);
  psp_store_u16(RECORD + 168, 10);
  psp_store_u16(RECORD + 170, 3600);
  psp_store_u32(RECORD + 20, 3);
  psp_store_u32(GAME_STATE + 0x696EC, 9999998);
  buttons = 0x4000;  // Cross does not shorten the reveals
  // A delay of 10 takes ten calls to run down, and the step itself happens on the call after that.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(update(), 0u);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(update(), 0u);  // the eleventh call: sub-state 1 with sound 16
  EXPECT_EQ(psp_load_u16(RECORD + 164), 1u);
  // Each of the next three sub-states sets the delay again and so takes 11 calls as well, ending
  // in sub-state 4.
  for (int i = 0; i < 3 * 11; ++i) update();
  // One sound for each of the four reveals. The number differs for the first and the last.
  EXPECT_EQ(sounds, (std::vector<u32>{16, 17, 17, 19}));
  EXPECT_EQ(psp_load_u16(RECORD + 164), 4u);
  // A leftover value, to show that the end of the pause clears this field.
  psp_store_u16(RECORD + 174, 7);
  for (int i = 0; i < 11; ++i) update();
  EXPECT_EQ(psp_load_u16(RECORD + 164), 5u);
  EXPECT_EQ(psp_load_u16(RECORD + 168), 10u);  // the pause over, the delay set again
  EXPECT_EQ(psp_load_u16(RECORD + 174), 0u);
  // The step from 4 to 5 is a silent pause, so the list has not grown.
  EXPECT_EQ(sounds.size(), 4u);
  buttons = 0x0;
  // Without Cross a call moves a single unit: the reward goes from 3 to 2 and the counter goes up
  // by 1.
  update();  // one unit, the looping sound started
  EXPECT_EQ(psp_load_u32(RECORD + 20), 2u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696EC), 9999999u);
  EXPECT_EQ(psp_load_u32(RECORD + 200), 0x5008u);
  EXPECT_EQ(sounds.back(), 8u);
  // Cross pays the remaining 2 in one call. The reward still drops to 0 although the counter has
  // no room left for them.
  buttons = 0x4000;
  update();  // the rest at once; the counter stays capped
  EXPECT_EQ(psp_load_u32(RECORD + 20), 0u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696EC), 9999999u);
  // The looping sound is requested at the start of the payout and not again for later units, so
  // the number of requests stays at 5.
  EXPECT_EQ(sounds.size(), 5u);
  // The end of the payout needs a call of its own, after the one that brought the reward to 0.
  update();  // nothing left: the loop ends, sound 25
  EXPECT_EQ(voices_ended, (std::vector<u32>{0x5008}));
  EXPECT_EQ(sounds.back(), 25u);
  EXPECT_EQ(psp_load_u16(RECORD + 164), 6u);
  // Every bit below the one for Cross, so no other button in that range can confirm the page.
  buttons = 0x3FFF;
  EXPECT_EQ(update(), 0u);
  buttons = 0x4000;
  // The return value 1 tells the caller that the page is done. It comes once, since the sub-state
  // moves on to 7.
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(sounds.back(), 19u);
  EXPECT_EQ(psp_load_u16(RECORD + 164), 7u);
  sounds.clear();
  EXPECT_EQ(update(), 0u);  // sub-state 7 does nothing
  // The sub-state is compared as unsigned, so 0xFFFF counts as past the table and not as -1.
  psp_store_u16(RECORD + 164, 0xFFFF);
  EXPECT_EQ(update(), 0u);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(RewardDeductionTest, UpdateEdges) {
  // Nothing to pay: sound 25 at once, the handle (0) passed on.
  psp_store_u16(RECORD + 164, 5);
  // With no reward the loop never started, yet the ending call is still made, here with handle 0.
  psp_store_u32(RECORD + 20, 0);
  psp_store_u32(RECORD + 200, 0);
  update();
  EXPECT_EQ(voices_ended, (std::vector<u32>{0}));
  EXPECT_EQ(sounds, (std::vector<u32>{25}));
  // Nothing in this test has set the delay, so the 10 comes from the update's step to the next
  // sub-state.
  EXPECT_EQ(psp_load_u16(RECORD + 168), 10u);
  // A countdown out finishes sub-state 6 without Cross; the countdown stops at 0.
  psp_store_u16(RECORD + 164, 6);
  // The countdown drops from 1 to 0 within this call and ends the page in the same call.
  psp_store_u16(RECORD + 170, 1);
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + 170), 0u);
  // The countdown is already 0 here. It must not wrap to 0xFFFF, which would keep the page open.
  psp_store_u16(RECORD + 164, 6);
  EXPECT_EQ(update(), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + 170), 0u);
  // A last unit is paid like any other.
  psp_store_u16(RECORD + 164, 5);
  // Paying the last unit leaves the sub-state at 5; it is the following call that finds nothing to
  // pay and moves on.
  psp_store_u32(RECORD + 20, 1);
  update();
  EXPECT_EQ(psp_load_u32(RECORD + 20), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 164), 5u);
  // A negative reward pays nothing.
  psp_store_u16(RECORD + 164, 5);
  // The amount is compared as signed: 0xFFFFFFFF is -1, counts as nothing to pay and stays in the
  // record as it is.
  psp_store_u32(RECORD + 20, 0xFFFFFFFF);
  update();
  EXPECT_EQ(psp_load_u32(RECORD + 20), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(RECORD + 164), 6u);
}

}  // namespace
