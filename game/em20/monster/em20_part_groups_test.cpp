// The em20 part groups (the rules of kinds 6/38 and 20/39 over a group's members) and the two
// action-pair tests of kinds 20 and 39.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace eb = game::eboot;

// Checks the display byte that em20_apply_part_group leaves for the members of a part group, and
// the two action-pair tests. The model lookups are faked: one returns the member count, the other
// a list of part numbers in guest memory. Each run fills the display bytes with a marker, sets the
// kind and monster state, calls the function, and reads the bytes back in member order. A shown
// member then holds the monster's fade level, a hidden one 0, and an untouched one still the
// marker.
constexpr u32 MODEL = 0x08A80000, ENTRIES = 0x08A90000, LIST = 0x08AA0000;
constexpr u32 COUNT = eb::model_record_byte16::address, LIST_OF = eb::model_part_slot_ptr::address;
constexpr u32 FADE = 0x80;

class Em20PartGroupsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, ENTRIES);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, FADE);
    fake_fn(COUNT, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = count;
    });
    fake_fn(LIST_OF, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // The reversed list keeps member and part numbers apart, so code that indexed the entries by
    // member number would fail the tables below.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(LIST + i, 7 - i);  // member i is part 7 - i
  }
  // the display bytes of members 0 .. 7 after applying GROUP
  std::vector<u32> apply(u32 kind, u32 g, u32 n = 8) {
    // The marker 0x11 is none of 0, 0x80 and 255, the values the rules write, so a byte still at
    // 0x11 was never written. The high half of a1 is filled with junk while the fakes expect the
    // bare group number, so the function has to narrow its argument before passing it on.
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    for (u32 p = 0; p < 8; ++p) psp_store_u8(ENTRIES + 16 * p + 3, 0x11);
    group = g;
    count = n;
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0xABCD0000 | g;
    call(em::em20_apply_part_group::address);
    std::vector<u32> out;
    // Entries are 16 bytes with the display byte at +3. Index 7 - i undoes the reversed list, so
    // out[0] is member 0, which is part 7.
    for (u32 i = 0; i < 8; ++i) out.push_back(psp_load_u8(ENTRIES + 16 * (7 - i) + 3));
    return out;
  }
  u32 group = 0, count = 0;
};

constexpr u32 F = FADE;

TEST_F(Em20PartGroupsTest, KindsOf6And38) {
  struct Case {
    u32 g, final_mark, level;
    std::vector<u32> want;
  };
  // Groups 0 and 1 depend on the final mark: with it set, member 5 of group 0 and members 2 and 3
  // of group 1 come back. Groups 2 and 4 depend on the level: going from 1 to 2 also hides member
  // 3 in group 2, but brings member 0 back in group 4.
  const Case cases[] = {
      {0, 0, 0, {F, F, F, F, F, 0, 0, F}}, {0, 1, 0, {F, F, F, F, F, F, 0, F}},
      {1, 0, 0, {F, 0, 0, 0, F, F, F, F}}, {1, 1, 0, {F, 0, F, F, F, F, F, F}},
      {2, 0, 1, {0, F, F, F, F, F, F, F}}, {2, 0, 2, {0, F, F, 0, F, F, F, F}},
      {4, 0, 1, {0, F, F, F, F, F, F, F}}, {4, 0, 2, {F, F, F, F, F, F, F, F}},
      {3, 0, 0, {F, F, F, F, F, F, F, F}},
  };
  for (u32 kind : {6u, 38u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " group " << c.g);
      // Bit 7 is set in both values, so only bit 0 can account for the difference between the
      // rows.
      psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, c.final_mark ? 0x81 : 0x80);
      psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.level);
      EXPECT_EQ(apply(kind, c.g), c.want);
    }
  }
}

TEST_F(Em20PartGroupsTest, KindsOf20And39) {
  struct Case {
    u32 g, react, alternate, flags, set;
    std::vector<u32> want;
  };
  // In group 3 member 0 shows only when react and alternate are both set. Member 5 gets 255, not
  // the fade level, in the row with flag 0x20 and action set 4; changing either one turns it to 0.
  // Group 1 shows every member even with all that state set.
  const Case cases[] = {
      {0, 0, 0, 0, 0, {F, 0, F, 0, F, F, F, F}},     {0, 1, 0, 0, 0, {F, 0, F, F, F, F, F, F}},
      {2, 0, 0, 0, 0, {F, F, F, F, F, F, 0, F}},     {2, 1, 0, 0, 0, {F, F, F, F, F, 0, 0, F}},
      {3, 1, 1, 0x20, 4, {F, F, F, F, F, 255, F, F}}, {3, 1, 1, 0x20, 5, {F, F, F, F, F, 0, F, F}},
      {3, 1, 1, 0, 4, {F, F, F, F, F, 0, F, F}},     {3, 0, 1, 0, 4, {0, F, F, F, F, 0, F, F}},
      {3, 1, 0, 0, 4, {0, F, F, F, F, 0, F, F}},     {1, 1, 1, 0x20, 4, {F, F, F, F, F, F, F, F}},
  };
  for (u32 kind : {20u, 39u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " group " << c.g << " react " << c.react);
      psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, c.react);
      psp_store_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME, c.alternate);
      psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, c.flags);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.set);
      EXPECT_EQ(apply(kind, c.g), c.want);
    }
  }
}

TEST_F(Em20PartGroupsTest, OtherKindsAndEmptyGroupsChangeNothing) {
  const std::vector<u32> untouched(8, 0x11);
  EXPECT_EQ(apply(40, 0), untouched);
  EXPECT_EQ(apply(78, 2), untouched);
  EXPECT_EQ(apply(6, 0, 0), untouched);
  EXPECT_EQ(apply(20, 0, 0), untouched);
  // 0xFFFFFFFF is -1 when signed; an unsigned comparison would take it for a huge count and run
  // through the list.
  EXPECT_EQ(apply(20, 0, 0xFFFFFFFF), untouched) << "a count below 1";
  // only the group's members are written
  EXPECT_EQ(apply(6, 3, 2), (std::vector<u32>{F, F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));
}

// Members are applied in list order, so a part listed twice keeps the last write. Part 7 first
// gets 0x80 as member 0, then 0 as member 6, which group 0 hides with or without the final mark.
// The count of 7 makes member 6 the last one applied.
TEST_F(Em20PartGroupsTest, RepeatedPartTakesTheLaterRule) {
  psp_store_u8(LIST + 6, 7);  // member 6 is part 7, as member 0
  psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 1);
  apply(6, 0, 7);
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 * 7 + 3), 0u) << "member 6's rule";
}

TEST_F(Em20PartGroupsTest, ActionPairTests) {
  struct Case {
    u32 kind, set, number, a, b;
  };
  // The first pair differs by kind: number 4 for kind 20, number 9 for kind 39, both in set 3. The
  // second takes 25 to 27 in set 4 for either kind. Kinds 6 and 21 get 0 from both tests even with
  // matching numbers.
  const Case cases[] = {{20, 3, 4, 1, 0},  {39, 3, 9, 1, 0},  {20, 3, 5, 0, 0}, {6, 3, 4, 0, 0},
                        {20, 4, 25, 0, 1}, {39, 4, 27, 0, 1}, {20, 4, 28, 0, 0}, {6, 4, 25, 0, 0},
                        {20, 4, 26, 0, 1}, {21, 4, 26, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " (" << c.set << ", " << c.number << ")");
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.set);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    reg(R_A0) = MONSTER;
    call(em::em20_is_action_3_4_or_3_9::address);
    EXPECT_EQ(reg(R_V0), c.a);
    // a0 is loaded again because a called function is free to change it.
    reg(R_A0) = MONSTER;
    call(em::em20_is_action_4_25_to_27::address);
    EXPECT_EQ(reg(R_V0), c.b);
  }
}

}  // namespace
