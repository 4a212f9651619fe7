// The new record's start flags and the blank-text test.
#include "game/edit_task/character_edit/edit_test_fixture.h"

namespace {

using namespace edit_test;

// Checks edit_set_start_flags by recording the flag numbers it passes to a fake, and
// edit_text_is_blank by writing 16-bit strings at TEXT and reading the answer from v0.
constexpr u32 TEXT = 0x09400000;

class StartFlagsTest : public EditTest {
 protected:
  std::vector<u32> flags;
  void SetUp() override {
    EditTest::SetUp();
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      flags.push_back(reg(R_A1));
    });
  }
  void text(std::initializer_list<u16> codes) {
    u32 p = TEXT;
    for (u16 c : codes) {
      psp_store_u16(p, c);
      p += 2;
    }
    psp_store_u16(p, 0);
  }
  // entry defaults to the normal start; the loop-head test passes an inner address instead.
  u32 blank(u32 entry = et::edit_text_is_blank::address) {
    reg(R_A0) = 0x12345678;  // ignored
    reg(R_A1) = TEXT;
    call(entry);
    return reg(R_V0);
  }
};

TEST_F(StartFlagsTest, SetsTheElevenFlagsInOrder) {
  reg(R_A0) = 0xDEADBEEF;  // ignored
  call(et::edit_set_start_flags::address);
  EXPECT_EQ(flags, (std::vector<u32>{383, 19, 24, 81, 43, 28, 1, 3, 367, 10, 12}));
}

TEST_F(StartFlagsTest, BlankTextCases) {
  struct Case {
    std::initializer_list<u16> codes;
    u32 want;
  };
  // An empty text counts as blank, one other code anywhere makes it non-blank, and 0x3000 is not
  // treated as a space.
  const Case cases[] = {
      {{}, 1},
      {{0x20}, 1},
      {{0x20, 0x20, 0x20}, 1},
      {{'A'}, 0},
      {{'A', 0x20, 0x20}, 0},
      {{0x20, 0x20, 'B'}, 0},
      {{0x20, 'B', 0x20}, 0},
      {{0x3000, 0x3000}, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    text(c.codes);
    EXPECT_EQ(blank(), c.want);
  }
}

TEST_F(StartFlagsTest, BlankTextLeavesTheStringAlone) {
  text({0x20, 0x20, 'x'});
  blank();
  EXPECT_EQ(psp_load_u16(TEXT), 0x20u);
  EXPECT_EQ(psp_load_u16(TEXT + 4), u32{'x'});
  EXPECT_EQ(psp_load_u16(TEXT + 6), 0u);
}

// This entry skips the empty-string check and the preset v0, so the text needs at least one code
// and the loop must set the answer itself.
TEST_F(StartFlagsTest, BlankTextEnteredAtItsLoopHead) {
  text({0x20, 0x20});
  EXPECT_EQ(blank(0x09a660d8), 1u);
  text({0x20, 'q'});
  EXPECT_EQ(blank(0x09a660d8), 0u);
}

}  // namespace
