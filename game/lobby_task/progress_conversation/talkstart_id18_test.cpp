// The conversation start of talk id 18: the tier chosen from conditions and marker flags, the
// flags it sets in order, the mark and the page; the probe sets nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, STATE = 0x08C60000, CONDITIONS = 0x08C70000;

using List = std::vector<u32>;

class TalkstartId18Test : public GuestTest {
 protected:
  // ops holds the condition numbers that are true, flags the progress flags that are set. A run
  // with probe 0 adds to flags, so a second run sees what the first one recorded.
  std::set<u32> ops, flags;
  List set_calls;
  std::vector<std::string> marks;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = 0x400 | (ops.count(reg(R_A1)) ? 1 : 2);  // only a low byte of 1 holds
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // A clear flag returns 0x500, which is nonzero as a word, so the handler passes only if it
      // tests the low byte.
      reg(R_V0) = 0x500 | (flags.count(reg(R_A1)) ? 1 : 0);
    });
    fake_fn(lt::talk_progress_flag_unless::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      // The call is logged before the probe is looked at, so set_calls lists the requests even
      // when flags stays unchanged.
      set_calls.push_back(reg(R_A1));
      if (reg(R_A2) == 0) flags.insert(reg(R_A1));
    });
    fake_fn(lt::talk_new_mark_set::address, [this] {
      // Three digits per call: context correct, character correct, probe value. "110" is a correct
      // call in a real conversation, "111" one in a probe.
      marks.push_back(std::to_string(reg(R_A0) == CTX) + std::to_string(reg(R_A1) == CHAR) + std::to_string(reg(R_A2)));
    });
  }
  // Clears the logs but neither ops nor flags, so runs in a row act like successive conversations.
  // The 0x5555 tells a stored page 0 from a page that was not written.
  u32 run(u32 probe = 0) {
    set_calls.clear();
    marks.clear();
    psp_store_u16(CTX + 60, 0x5555);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    reg(R_A2) = probe;
    call(lt::talkstart_id18::address);
    return psp_load_u16(CTX + 60);
  }
};

TEST_F(TalkstartId18Test, TiersInOrder) {
  // In the row that expects 0 with nearly all conditions holding, tiers 1 to 8 are closed by their
  // markers and tier 9 lacks condition 2. The later rows set neighbouring markers to show that a
  // tier looks at its own marker alone.
  const struct {
    std::set<u32> ops, flags;
    u32 page;
    List sets;
  } cases[] = {
      {{13, 11, 8, 7, 6, 5, 4, 2}, {239}, 39, {469, 468, 18, 467, 17, 16, 15, 14, 13}},
      {{13, 11}, {469}, 34, {468, 18, 467, 17, 16, 15, 14, 13}},
      {{8}, {}, 25, {18, 467, 17, 16, 15, 14, 13}},
      {{}, {239}, 29, {467, 17, 16, 15, 14, 13}},
      {{7}, {467}, 21, {467, 17, 16, 15, 14, 13}},
      {{6}, {}, 17, {16, 15, 14, 13}},
      {{5}, {}, 13, {15, 14, 13}},
      {{4}, {}, 9, {14, 13}},
      {{2}, {}, 4, {13}},
      {{13, 11, 8, 7, 6, 5, 4}, {469, 468, 18, 239, 467, 17, 16, 15, 14}, 0, {}},
      {{2}, {13}, 0, {}},
      // A neighbouring tier's marker set does not stop a tier.
      {{13}, {468}, 39, {469, 468, 18, 467, 17, 16, 15, 14, 13}},
      {{8}, {468, 467}, 25, {18, 467, 17, 16, 15, 14, 13}},
      {{}, {239, 18, 17}, 29, {467, 17, 16, 15, 14, 13}},
      {{7}, {16}, 21, {467, 17, 16, 15, 14, 13}},
      {{6}, {17, 15}, 17, {16, 15, 14, 13}},
      {{5}, {16, 14}, 13, {15, 14, 13}},
      {{4}, {15, 13}, 9, {14, 13}},
      {{2}, {14}, 4, {13}},
      {{}, {239, 468, 469}, 29, {467, 17, 16, 15, 14, 13}},
      {{7}, {18, 16}, 21, {467, 17, 16, 15, 14, 13}},
      {{6}, {18, 17}, 17, {16, 15, 14, 13}},
      {{8}, {469, 467}, 25, {18, 467, 17, 16, 15, 14, 13}},
      {{11}, {469, 18}, 34, {468, 18, 467, 17, 16, 15, 14, 13}},
      {{}, {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // Both sets are assigned afresh because the previous run added its markers to flags.
    ops = c.ops;
    flags = c.flags;
    EXPECT_EQ(run(), c.page);
    EXPECT_EQ(set_calls, c.sets);
    // An opened tier calls talk_new_mark_set exactly once; page 0 must come without such a call.
    EXPECT_EQ(marks, c.sets.empty() ? std::vector<std::string>{} : std::vector<std::string>{"110"});
  }
}

// A probe passes its argument on: the flags stay clear, so the same tier is found again.
TEST_F(TalkstartId18Test, ProbeSetsNothing) {
  ops = {13};
  flags = {};
  EXPECT_EQ(run(1), 39u);
  EXPECT_EQ(marks, std::vector<std::string>{"111"});
  EXPECT_TRUE(flags.empty());
  EXPECT_EQ(run(0), 39u);
  // The real run before this one recorded the markers of all nine tiers, so nothing is left to
  // open.
  EXPECT_EQ(run(0), 0u);  // now marked
}

}  // namespace
