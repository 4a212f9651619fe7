// The action-pair tests, the flag word, the byte-table virtual call, placement, colour quads,
// descriptor selection, the pouch and saved-pouch checks and the part values.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;

// Calls the state routines by guest address, with an object, a game state and a vtable laid out at
// fixed guest addresses, then checks the result register and the memory written. The fixture
// registers the module, points the game-state word at its block and puts a logging fake in place
// of the byte-pair compare; single tests add fakes for further callees. Arguments go through ask,
// which loads a0 and a1 only, so a test that needs a2 or a3 sets it before the call. Many fields
// are seeded by raw offset, so a layout change has to be carried over here too.
constexpr u32 OBJECT = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 VTABLE = 0x08C00000;
constexpr u32 STATE_CALL = 0x08C10000;

class StateTestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The object's first word is its vtable pointer, and the entry at offset 108 is the one
    // object_byte1381_vcall jumps through.
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + 108, STATE_CALL);
    // A match answers 0x101 and a miss 0x100, so a caller that compared the whole register with 1,
    // or merely tested it for nonzero, would fail the pair tests.
    fake_logged(eb::actor_byte_pair_equals::address, "", [this] {
      const u32 o = guest_regs.r[R_A0];
      // Only the low byte counts as the answer: the high bits are set on purpose.
      guest_regs.r[R_V0] = 0x100 | (psp_load_u8(o + 664) == (guest_regs.r[R_A1] & 0xFF) &&
                                    psp_load_u8(o + 665) == (guest_regs.r[R_A2] & 0xFF));
    });
    // Index 2 selects a2, so pairs lists the action numbers asked for, in call order.
    pairs.bind(call_log, eb::actor_byte_pair_equals::address, 2);
  }
  u32 ask(u32 fn, u32 a0, u32 a1 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(fn);
    return reg(R_V0);
  }
  // Offset 664 is the group byte and 665 the action byte, the same two the fake compare reads.
  static void pair(u32 o, u32 group, u32 action) {
    psp_store_u8(o + 664, group);
    psp_store_u8(o + 665, action);
  }
  callee_arg_list pairs;
};

TEST_F(StateTestsTest, ActionPairTests) {
  struct Case { u32 group, action, in_17_27_58, in_54_122, in_54_122_72, in_39_43; };
  // The range 39 to 43 is probed on both sides (38 and 44), as is the pair 119 and 120 (118 and
  // 121). Rows with group 1 or 2 reuse a listed action number to show that a nonzero group refuses
  // it.
  const Case cases[] = {
      {0, 17, 1, 0, 0, 0}, {0, 27, 1, 0, 0, 0}, {0, 58, 1, 0, 0, 0}, {1, 17, 0, 0, 0, 0},
      {0, 54, 0, 1, 1, 0}, {0, 122, 0, 1, 1, 0}, {0, 72, 0, 0, 1, 0}, {2, 72, 0, 0, 0, 0},
      {0, 38, 0, 0, 0, 0}, {0, 39, 0, 0, 0, 1}, {0, 43, 0, 0, 0, 1}, {0, 44, 0, 0, 0, 0},
      {0, 118, 0, 0, 0, 0}, {0, 119, 0, 0, 0, 1}, {0, 120, 0, 0, 0, 1}, {0, 121, 0, 0, 0, 0},
      {1, 40, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    pair(OBJECT, c.group, c.action);
    EXPECT_EQ(ask(eb::object_action0_in_17_27_58::address, OBJECT), c.in_17_27_58) << c.action;
    EXPECT_EQ(ask(eb::object_action0_in_54_122::address, OBJECT), c.in_54_122) << c.action;
    EXPECT_EQ(ask(eb::object_action0_in_54_122_72::address, OBJECT), c.in_54_122_72) << c.action;
    // This routine takes the object in a1, unlike the other three; the junk in a0 shows that a0 is
    // not used.
    EXPECT_EQ(ask(eb::object_action0_in_39_43_119_120::address, 0xDEAD, OBJECT), c.in_39_43) << c.action;
  }
}

TEST_F(StateTestsTest, PairTestsAskInOrderAndStopAtTheFirstMatch) {
  pair(OBJECT, 0, 54);
  ask(eb::object_action0_in_54_122_72::address, OBJECT);
  // The inner 54/122 test matches on its first compare, and its 1 makes the outer routine skip 72.
  EXPECT_EQ(pairs, (std::vector<u32>{54}));
  pairs.clear();
  pair(OBJECT, 0, 1);
  ask(eb::object_action0_in_54_122_72::address, OBJECT);
  // Action 1 matches nothing, so both compares of the inner routine run before the outer one asks
  // for 72.
  EXPECT_EQ(pairs, (std::vector<u32>{54, 122, 72}));
}

TEST_F(StateTestsTest, FlagWord) {
  psp_store_u32(OBJECT + PLAYER_CHARACTER_STATUS_MASK, 0x80002004);
  struct Case { u32 mask, want; };
  // The word has bits 31, 13 and 2 set. Mask 0x2 misses them all, while 0x80000000 must give 1 and
  // not the masked bit itself.
  for (const Case& c : {Case{0, 0}, Case{0xFFFFFFFF, 1}, Case{0x2000, 1}, Case{0x2, 0}, Case{0x80000000, 1}}) {
    EXPECT_EQ(ask(eb::object_flag_word_test::address, OBJECT, c.mask), c.want) << c.mask;
  }
  EXPECT_EQ(ask(eb::object_flag_word_get::address, OBJECT), 0x80002004u);
}

TEST_F(StateTestsTest, ByteTableVirtualCall) {
  callee_words got;
  fake_logged(STATE_CALL);
  got.bind(call_log, STATE_CALL, 4);
  // Entry 3 of the byte table supplies the action number; the pose byte is the index into it.
  psp_store_u8(0x089B64FC + 3, 0x42);
  // The pose byte is still zero here, which means nothing is pending, so the routine must return
  // without reaching the vtable.
  ask(eb::object_byte1381_vcall::address, OBJECT);
  EXPECT_TRUE(got.empty());
  psp_store_u8(OBJECT + PLAYER_CHARACTER_PENDING_POSE, 3);
  // A stale a3 shows that the routine clears the fourth argument itself; the logged call must end
  // in 0.
  reg(R_A3) = 0x99;
  ask(eb::object_byte1381_vcall::address, OBJECT);
  EXPECT_EQ(got, (std::vector<std::vector<u32>>{{OBJECT, 6, 0x42, 0}}));
  call(eb::empty_method::address);
}

TEST_F(StateTestsTest, PlaceFromRecord) {
  constexpr u32 R = 0x08C20000;
  psp_store_float(R, 1.5f);
  psp_store_float(R + 4, -2.0f);
  psp_store_float(R + 8, 300.25f);
  // The top bit is set so that a sign-extended load would show: the yaw word must be 49152, not
  // 0xFFFFC000. The 0xFFFF in the next halfword would leak into the word if the heading were read
  // as 32 bits.
  psp_store_u16(R + 12, 0xC000);
  psp_store_u16(R + 14, 0xFFFF);
  // The angle words start nonzero so that the two zero stores around the yaw can be seen.
  for (u32 o : {496u, 500u, 504u}) psp_store_u32(OBJECT + o, 0x12345678);
  psp_store_u32(OBJECT + 524, 0x77);
  ask(eb::object_place_from_record::address, OBJECT, R);
  EXPECT_EQ(psp_load_float(OBJECT + 512), 1.5f);
  EXPECT_EQ(psp_load_float(OBJECT + 516), -2.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 520), 300.25f);
  // Only three position words are copied; the fourth word of the quad keeps its old value.
  EXPECT_EQ(psp_load_u32(OBJECT + 524), 0x77u);
  EXPECT_EQ(psp_load_u32(OBJECT + 496), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 500), 49152u);
  EXPECT_EQ(psp_load_u32(OBJECT + 504), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 800), 0xC000u);
}

TEST_F(StateTestsTest, ColourQuads) {
  constexpr u32 S = 0x08C30001;   // unaligned on purpose
  for (u32 i = 0; i < 24; ++i) psp_store_u8(S + i, 0x10 + i);
  struct Case { u32 k; u32 first, count; };
  // Only the low byte of k counts: 0x1FF becomes 255 and copies all 20 bytes, while 0x102 becomes
  // 2 and writes bytes 8 to 11.
  for (const Case& c : {Case{0x1FF, 0, 20}, Case{4, 16, 4}, Case{0x102, 8, 4}, Case{0, 0, 4}}) {
    // The window is four bytes longer than the five quads, so a copy running past byte 19 would
    // overwrite the 0xEE filler.
    for (u32 i = 0; i < 24; ++i) psp_store_u8(OBJECT + 4304 + i, 0xEE);
    reg(R_A2) = c.k;
    ask(eb::character_byte_quads_set::address, OBJECT, S);
    for (u32 i = 0; i < 24; ++i) {
      const bool written = i >= c.first && i < c.first + c.count;
      // The source is read from its start whatever the quad, so the expected value counts from
      // c.first and not from zero.
      EXPECT_EQ(psp_load_u8(OBJECT + 4304 + i), written ? 0x10 + (i - c.first) : 0xEEu) << c.k << " " << i;
    }
  }
}

TEST_F(StateTestsTest, DescriptorSelectionTakesTheLastMatchAndClearsTheData) {
  // Records are 20 bytes apart. Id 7 stands at 0 and 2, so the later one, at +40, must win; 5 lies
  // behind the 0xFFFF end mark and must not be found.
  const u32 ids[] = {7, 3, 7, 9, 0xFFFF, 5};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(CHARACTER_PARAM_RECORDS + 20 * i, ids[i]);
  callee_words sets;
  fake_logged(eb::memset::address);
  sets.bind(call_log, eb::memset::address, 3);
  struct Case { u32 id, want; };
  // Id 0x10003 is cut to 16 bits and finds 3. Asking for 0xFFFF gives the default, because the
  // walk stops at the end mark before comparing it.
  for (const Case& c : {Case{7, CHARACTER_PARAM_RECORDS + 40}, Case{0x10003, CHARACTER_PARAM_RECORDS + 20},
                        Case{9, CHARACTER_PARAM_RECORDS + 60}, Case{5, CHARACTER_PARAM_DEFAULT},
                        Case{0xFFFF, CHARACTER_PARAM_DEFAULT}}) {
    // Zeroed before each call, so an expected default proves that the routine stored it.
    psp_store_u32(OBJECT + 2036, 0);
    ask(eb::object_record2036_select::address, OBJECT, c.id);
    EXPECT_EQ(psp_load_u32(OBJECT + 2036), c.want) << c.id;
  }
  EXPECT_EQ(sets.size(), 5u);
  EXPECT_EQ(sets[0], (std::vector<u32>{OBJECT + 2040, 0, 48}));
  // With the end mark first the list is empty: the default stays and the data clear still runs,
  // hence the sixth memset.
  psp_store_u16(CHARACTER_PARAM_RECORDS, 0xFFFF);
  ask(eb::object_record2036_select::address, OBJECT, 7);
  EXPECT_EQ(psp_load_u32(OBJECT + 2036), CHARACTER_PARAM_DEFAULT);
  EXPECT_EQ(sets.size(), 6u);
}

TEST_F(StateTestsTest, PouchItem43OnlyForTheLocalPlayer) {
  u32 count = 0, asked = 0;
  fake_fn(eb::pouch_count_item::address, [&] {
    ++asked;
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    EXPECT_EQ(guest_regs.r[R_A1], 43u);
    guest_regs.r[R_V0] = count;
  });
  psp_store_u8(GAME_STATE + 40, 2);
  psp_store_u16(OBJECT + 486, 3);
  // A nonzero count makes a wrong pouch lookup visible in the result as well as in asked.
  count = 5;
  EXPECT_EQ(ask(eb::player_local_pouch_item43_test::address, OBJECT), 0u);
  EXPECT_EQ(asked, 0u);
  psp_store_u16(OBJECT + 486, 2);
  struct Case { u32 count, want; };
  // The count is tested for nonzero, not for being positive, so 0xFFFFFFFF still answers 1.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{0xFFFFFFFF, 1}}) {
    count = c.count;
    EXPECT_EQ(ask(eb::player_local_pouch_item43_test::address, OBJECT), c.want);
  }
}

TEST_F(StateTestsTest, SavedPouchMaskTest) {
  u32 resets = 0;
  fake_fn(eb::player_skill_slots_reset::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    ++resets;
  });
  fake_fn(eb::player_category_mask_get::address, [&] {
    EXPECT_EQ(resets, 1u);   // the skills are rebuilt first
    guest_regs.r[R_V0] = 1u << 3;
  });
  const auto item = [](u32 id, u32 flags, u32 category) {
    psp_store_u8(ITEM_DATA_TABLE + 24 * id + 1, flags);
    psp_store_u16(ITEM_DATA_TABLE + 24 * id + 8, category);
  };
  const auto saved = [](u32 s, u32 id, u32 count) {
    psp_store_u16(GAME_STATE + 0x43C8 + 4 * s, id);
    psp_store_u16(GAME_STATE + 0x43C8 + 4 * s + 2, count);
  };
  // The category is reduced modulo 32 before the mask is shifted: 35 & 31 is 3, the one bit the
  // fake mask has. Items 11 and 12 share that bit but carry flags 6 and 3, which must equal 2
  // exactly; item 13 has the right flags and the wrong bit.
  item(10, 2, 35);    // category 35: bit 3
  item(11, 6, 3);
  item(12, 3, 3);
  item(13, 2, 4);
  // Equipment id 7 selects the eighth 28-byte record, whose first halfword, 0x50, indexes the
  // class bytes set for each case.
  psp_store_u16(GAME_STATE + 1218, 7);
  psp_store_u16(EQUIP_KIND6_TABLE + 28 * 7, 0x50);
  struct Case { u32 kind, class_byte; std::vector<std::vector<u32>> slots; u32 want, resets; };
  // The first two rows leave before the skill reset, so they expect no resets. Slot 23 is the last
  // one scanned, and counts of 0 and 0xFFFF (-1 as signed) make a slot count as empty.
  const Case cases[] = {
      {5, 0, {}, 0, 0},
      {6, 10, {}, 0, 0},
      {6, 9, {}, 1, 1},
      {6, 0, {{0, 11, 1}, {1, 12, 1}, {2, 13, 1}}, 1, 1},
      {6, 0, {{23, 10, 1}}, 0, 1},
      {6, 0, {{4, 10, 0}, {5, 10, 0xFFFF}}, 1, 1},
      {6, 0, {{24, 10, 1}}, 1, 1},   // slot 24 is not saved
  };
  for (const Case& c : cases) {
    resets = 0;
    // Clears one slot more than the routine scans, so nothing from an earlier row is left in slot
    // 24.
    for (u32 s = 0; s < 25; ++s) saved(s, 0, 0);
    for (const auto& s : c.slots) saved(s[0], s[1], s[2]);
    psp_store_u8(GAME_STATE + 1217, c.kind);
    psp_store_u8(0x08978488 + 0x50, c.class_byte);
    EXPECT_EQ(ask(eb::saved_pouch_mask_test::address, OBJECT), c.want);
    EXPECT_EQ(resets, c.resets);
  }
}

TEST_F(StateTestsTest, PartValuesComeFromThePlayerRecord) {
  callee_words asked;
  fake_logged(eb::player_record140_dispatch::address, "", [&] {
    // The high half is filled so that the test sees it dropped: part 2 returns 0xABC00222 and must
    // be stored as 0x0222.
    guest_regs.r[R_V0] = 0xABC00000 + 0x111 * guest_regs.r[R_A2];
  });
  asked.bind(call_log, eb::player_record140_dispatch::address, 3);
  psp_store_u16(OBJECT + 486, 3);
  // Six halfwords from 1334 end at 1345, so 1346 is the first one the loop must leave alone.
  psp_store_u16(OBJECT + 1346, 0x5555);
  ask(eb::player_part_values_fill::address, OBJECT);
  ASSERT_EQ(asked.size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(asked[i], (std::vector<u32>{GAME_STATE, 3, i}));
    EXPECT_EQ(psp_load_u16(OBJECT + 1334 + 2 * i), 0x111 * i);
  }
  EXPECT_EQ(psp_load_u16(OBJECT + 1346), 0x5555u);
}

}  // namespace
