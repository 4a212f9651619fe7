// stage097's and stage106's updates: the two records made once, on the first frame the play
// state's flag holds (its low byte 1), remembered in the object's byte +1120; AreaObject's update
// on every frame; a set byte skips the flag test.
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage097.h"
#include "kit_gen/stage106.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09E10000, MANAGER = 0x09A50000, PLAY_STATE = 0x09E20000;

struct Stage {
  const char* name;
  void (*registration)();
  u32 update;
  // The one table address that differs between the stages; the sounding record's two tables are
  // the same in both and stand as literals in the expectations.
  u32 cycling_table;
};
const Stage STAGES[] = {{"stage097", game::stage097::kit_register_module, 0x09D632A0, 0x09D636E0},
                        {"stage106", game::stage106::kit_register_module, 0x09D632D8, 0x09D636F0}};

class OnceRecordsUpdateTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    fake_fn(eb::member_byte_flag::address, [this] {
      ++tests;
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = flag;
    });
    // The byte is read while the creator runs, which shows that the update stores it only
    // afterwards; a check after the return could not tell the order.
    fake_fn(eb::area_create_sounding_model::address, [this] {
      sounding.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
      EXPECT_EQ(psp_load_u8(OBJECT + STAGE_OBJECT_MEMBER), 0u) << "the byte is set after the records";
    });
    // Eight arguments arrive in registers and three on the stack at sp, sp + 4 and sp + 8, so they
    // have to be read before the update closes its frame.
    fake_fn(eb::area_create_color_cycle_model::address, [this] {
      const u32 sp = reg(R_SP);
      cycling.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                         psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_u32(sp + 8)});
      EXPECT_EQ(sp, STACK_TOP - 32);
      EXPECT_EQ(psp_load_u32(sp + 28), GuestTest::RETURN_POINT);
    });
    fake_fn(eb::area_object_update::address, [this] {
      ++updates;
      EXPECT_EQ(reg(R_A0), OBJECT);
      // run expects this value in v0, so the update has to return the base update's answer
      // unchanged.
      reg(R_V0) = 0x5A5A;
    });
  }
  // Seeds the object's byte and the flag test's answer, then runs one frame; the base update must
  // run exactly once whatever the two are.
  void run(const Stage& s, u32 byte, u32 flag_result) {
    load_stage(s.registration);
    psp_store_u8(OBJECT + STAGE_OBJECT_MEMBER, byte);
    flag = flag_result;
    tests = updates = 0;
    sounding.clear();
    cycling.clear();
    reg(R_A0) = OBJECT;
    call(s.update);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(reg(R_V0), 0x5A5Au);
  }
  u32 flag = 0;
  int tests = 0, updates = 0;
  // One inner vector per creator call, its arguments in passing order, so the outer size is the
  // number of records made.
  std::vector<std::vector<u32>> sounding, cycling;
};

TEST_F(OnceRecordsUpdateTest, TheRecordsAreMadeOnTheFirstFrameTheFlagHolds) {
  struct Case {
    u32 byte, flag;
    int tests;
    bool made;
  };
  // The answer is masked with 0xFF and compared with 1: 0x301 gives 1 and makes the records, while
  // 0x100 gives 0 and 2 stays 2, so neither does.
  const Case cases[] = {
      {0, 0, 1, false},      // the flag clear: nothing made, the byte stays 0
      {0, 0x100, 1, false},  // only the low byte counts
      {0, 2, 1, false},
      {0, 1, 1, true},
      {0, 0x301, 1, true},
      {1, 1, 0, false},  // already made: no test at all
      {2, 1, 0, false},  // any non-zero byte
  };
  for (const Stage& s : STAGES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s.name << " byte " << c.byte << " flag " << c.flag);
      run(s, c.byte, c.flag);
      EXPECT_EQ(tests, c.tests);
      if (!c.made) {
        EXPECT_TRUE(sounding.empty());
        EXPECT_TRUE(cycling.empty());
        // The byte must keep its seed, so a 2 stays 2 and is not rewritten as 1.
        EXPECT_EQ(psp_load_u8(OBJECT + STAGE_OBJECT_MEMBER), c.byte);
        continue;
      }
      // Fatal checks on the sizes, since indexing an empty vector on the next line would be
      // undefined.
      ASSERT_EQ(sounding.size(), 1u);
      EXPECT_EQ(sounding[0], (std::vector<u32>{MANAGER, 3, 0x09D63670, 13, 16, 0x09D63680, 200}));
      ASSERT_EQ(cycling.size(), 1u);
      EXPECT_EQ(cycling[0], (std::vector<u32>{MANAGER, 1, 164, s.cycling_table, 7, 12, 0, 256, 0, 0, 0}));
      EXPECT_EQ(psp_load_u8(OBJECT + STAGE_OBJECT_MEMBER), 1u);
    }
  }
}

TEST_F(OnceRecordsUpdateTest, ASecondFrameMakesNothingMore) {
  for (const Stage& s : STAGES) {
    SCOPED_TRACE(s.name);
    run(s, 0, 1);
    EXPECT_EQ(cycling.size(), 1u);
    cycling.clear();
    sounding.clear();
    tests = 0;
    // The second frame calls the entry directly because run would store the byte again and undo
    // what the first frame remembered. The flag still answers 1, so only the byte can hold the
    // records back. a0 is set anew as the argument of a fresh call.
    reg(R_A0) = OBJECT;
    call(s.update);
    EXPECT_EQ(tests, 0);
    EXPECT_TRUE(cycling.empty());
    EXPECT_TRUE(sounding.empty());
  }
}

}  // namespace
