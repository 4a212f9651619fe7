// The recipient list: built from the session's members without the unit itself, answers
// recorded for chosen recipients only, and the answers counted.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/menu_screens/menu_test_fixture.h"

namespace {

namespace ge = game::eboot;

// Runs three guest functions against a hand-built session in guest memory: one builds the
// recipient list, one records an answer by address, one counts and compares answers. SetUp points
// the session pointer at NET and supplies the unit's own address, then the helpers lay out
// 200-byte members and read back 28-byte list entries. The build tests go from members to entries.
// The answer test writes entries directly, so it does not depend on the build.
constexpr u32 VIEW = 0x08A00000;
constexpr u32 LIST = VIEW + 44;
constexpr u32 NET = 0x08A98000;
constexpr u32 OWN = 0x08A99000;  // the unit's NetLobbyState

u32 member(u32 k) { return NET + 1404 + 200 * k; }
// An entry holds its kind at +0, the answer at +2, 18 name bytes at +4 and the 6-byte address at
// +22.
u32 entry(u32 j) { return LIST + 28 * j; }

class SheetRecipientsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(0x09A0B544, NET);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(OWN + i, 0xA0 + i);
    fake_fn(ge::net_lobby_state_get::address, [] { kit::reg(R_V0) = OWN; });
    // Returns 0 for equal and 1 for different, with no ordering, which is enough for matching
    // addresses.
    fake_fn(ge::memcmp::address, [] {
      kit::reg(R_V0) = 0;
      for (u32 i = 0; i < kit::reg(R_A2); ++i) {
        if (psp_load_u8(kit::reg(R_A0) + i) != psp_load_u8(kit::reg(R_A1) + i)) kit::reg(R_V0) = 1;
      }
    });
    fake_fn(ge::memcpy::address, [] {
      for (u32 i = 0; i < kit::reg(R_A2); ++i) psp_store_u8(kit::reg(R_A0) + i, psp_load_u8(kit::reg(R_A1) + i));
      kit::reg(R_V0) = kit::reg(R_A0);
    });
  }
  void set_member(u32 k, u32 tag, u32 status) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(member(k) + i, tag + i);
    for (u32 i = 0; i < 18; ++i) psp_store_u8(member(k) + 8 + i, tag + 0x10 + i);
    psp_store_u8(member(k) + 191, status);
  }
  // Writes the same six bytes as the state at OWN, so the build must recognise this member by
  // address.
  void own_member(u32 k) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(member(k) + i, 0xA0 + i);
  }
  void build() {
    reg(R_A1) = LIST;
    call(ge::sheet_recipients_build::address);
  }
};

TEST_F(SheetRecipientsTest, BuildSkipsTheUnit) {
  psp_store_u8(NET + 3811, 4);
  set_member(0, 0x10, 0);
  own_member(1);
  set_member(2, 0x30, 5);
  set_member(3, 0x40, 1);
  // Old answers of 9 are planted so that the build has to reset them.
  for (u32 j = 0; j < 3; ++j) psp_store_u16(entry(j) + 2, 9);
  build();
  EXPECT_EQ(psp_load_u16(entry(0)), 1u);
  EXPECT_EQ(psp_load_u16(entry(1)), 3u);  // status 5: cannot be asked
  EXPECT_EQ(psp_load_u16(entry(2)), 1u);
  EXPECT_EQ(psp_load_u16(entry(1) + 2), 0u);
  EXPECT_EQ(psp_load_u8(entry(1) + 4), 0x40u);       // the name from member 2
  EXPECT_EQ(psp_load_u8(entry(1) + 4 + 17), 0x51u);
  EXPECT_EQ(psp_load_u8(entry(1) + 22), 0x30u);      // and its address
  EXPECT_EQ(psp_load_u8(entry(2) + 27), 0x45u);
}

TEST_F(SheetRecipientsTest, BuildEdges) {
  for (u32 j = 0; j < 3; ++j) psp_store_u16(entry(j), 2);
  psp_store_u8(NET + 3811, 0x80);  // a negative count: no members
  build();
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(psp_load_u16(entry(j)), 0u) << j;
  // Five other members: the list keeps three and writes nothing past them.
  psp_store_u8(NET + 3811, 5);
  for (u32 k = 0; k < 5; ++k) set_member(k, 0x10 * (k + 1), 0);
  // Entry 3 would start at VIEW + 128, where the count of chosen recipients is kept, so a fourth
  // entry would overwrite it.
  psp_store_u16(entry(3), 0xBEEF);
  build();
  EXPECT_EQ(psp_load_u8(entry(2) + 22), 0x30u);
  EXPECT_EQ(psp_load_u16(entry(3)), 0xBEEFu);
}

TEST_F(SheetRecipientsTest, AnswersAndCounts) {
  const u32 kinds[3] = {2, 1, 2};
  for (u32 j = 0; j < 3; ++j) {
    psp_store_u16(entry(j), kinds[j]);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(entry(j) + 22 + i, 0x60 + 0x10 * j + i);
  }
  const u32 ADDRESS = 0x08A01000;
  auto answer = [&](u32 j, u32 code) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(ADDRESS + i, 0x60 + 0x10 * j + i);
    reg(R_A0) = VIEW;
    reg(R_A1) = ADDRESS;
    // The upper half is filled with 0xABCD to show that the answer is stored as its low 16 bits.
    reg(R_A2) = 0xABCD0000 | code;
    call(ge::sheet_recipient_answer_set::address);
  };
  auto all = [&] {
    reg(R_A0) = VIEW;
    call(ge::sheet_recipients_all_answered::address);
    return reg(R_V0);
  };
  auto count = [&](u32 code) {
    reg(R_A0) = VIEW;
    reg(R_A1) = code;
    call(ge::sheet_recipients_count_answer::address);
    return reg(R_V0);
  };
  EXPECT_EQ(all(), 0u);
  EXPECT_EQ(psp_load_u32(VIEW + 128), 2u);
  // Entry 1 also has answer 0 but is kind 1, so the count is 2 and not 3.
  EXPECT_EQ(count(0), 2u);
  answer(1, 3);  // a member not chosen: nothing changes
  EXPECT_EQ(psp_load_u16(entry(1) + 2), 0u);
  answer(0, 1);
  EXPECT_EQ(psp_load_u16(entry(0) + 2), 1u);
  EXPECT_EQ(all(), 0u);
  EXPECT_EQ(psp_load_u32(VIEW + 132), 1u);
  answer(2, 3);
  // Both chosen recipients have answered, so the answered count at +132 has caught up with the 2
  // at +128.
  EXPECT_EQ(all(), 1u);
  EXPECT_EQ(count(1), 1u);
  EXPECT_EQ(count(3), 1u);
  EXPECT_EQ(count(0x10003), 0u);  // compared as a word
  psp_store_u8(ADDRESS + 5, 0);   // an address nobody has
  reg(R_A0) = VIEW;
  reg(R_A1) = ADDRESS;
  reg(R_A2) = 2;
  call(ge::sheet_recipient_answer_set::address);
  EXPECT_EQ(count(2), 0u);
  for (u32 j = 0; j < 3; ++j) psp_store_u16(entry(j), 1);  // nobody chosen
  // With nobody chosen, 0 answers out of 0 count as all answered.
  EXPECT_EQ(all(), 1u);
  EXPECT_EQ(psp_load_u32(VIEW + 128), 0u);
  EXPECT_EQ(psp_load_u32(VIEW + 132), 0u);
}

}  // namespace
