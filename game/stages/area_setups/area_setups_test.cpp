// The set-up methods that hand overlay records to the area manager's creators: the calls in
// order with their arguments, the area manager read anew before each, the view reset on the
// object last, and the frame restored; a set-up two stages share registered by both.
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_test_fixture.h"
#include "kit_gen/stage002.h"
#include "kit_gen/stage044.h"
#include "kit_gen/stage072.h"
#include "kit_gen/stage141.h"
#include "kit_gen/stage152.h"
#include "kit_gen/stage003.h"
#include "kit_gen/stage162.h"
#include "kit_gen/stage202.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09D64000, MANAGER = 0x09A50000;

struct Call {
  u32 routine;
  std::vector<u32> arguments;  // a1 onwards: a0 is the area manager
};

class AreaSetupsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    for (u32 routine : {u32(eb::area_record_create_k01::address), u32(eb::area_record_create_k13::address),
                        u32(eb::area_record_create_k17::address), u32(eb::area_record_create_k19::address),
                        u32(eb::area_record_create_c28::address)}) {
      fake_logged(routine, "", [this] {
        EXPECT_EQ(reg(R_S0), OBJECT) << "the object stays in s0";
        // The next call must read the manager again.
        psp_store_u32(AREA_MANAGER_PTR, psp_load_u32(AREA_MANAGER_PTR) + 0x100);
        reg(R_V0) = 0xBAD0BAD0;  // a result nobody reads
      });
    }
    fake_logged(eb::area_view_reset::address);
  }
  void run(void (*registration)()) {
    load_stage(registration);
    call_log.clear();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    reg(R_A0) = OBJECT;
    call(0x09D63118);
  }
  // `expected` lists a1 .. t3 of each creator call (as many as it takes).
  void expect_calls(const std::vector<Call>& expected) {
    ASSERT_EQ(call_log.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(call_log[i].fn, expected[i].routine);
      EXPECT_EQ(call_log[i].arg(0), MANAGER + 0x100 * i);
      for (std::size_t k = 0; k < expected[i].arguments.size(); ++k) {
        EXPECT_EQ(call_log[i].arg(k + 1), expected[i].arguments[k]) << "argument " << k + 1;
      }
    }
    EXPECT_EQ(call_log.back().fn, eb::area_view_reset::address);
    EXPECT_EQ(call_log.back().arg(0), OBJECT);
  }
};

TEST_F(AreaSetupsTest, CreatorsRunInOrderWithTheirRecords) {
  const u32 k01 = eb::area_record_create_k01::address, k13 = eb::area_record_create_k13::address,
            k17 = eb::area_record_create_k17::address, k19 = eb::area_record_create_k19::address;
  struct Case {
    const char* stage;
    void (*registration)();
    std::vector<Call> calls;
  };
  const Case cases[] = {
      {"stage002", game::stage002::kit_register_module, {{k13, {0x09D634B8}}, {k17, {0, 0x09D634F0}}}},
      {"stage141", game::stage141::kit_register_module,
       {{k01, {0, 0x09D63910}}, {k13, {0x09D63930}}, {k13, {0x09D63944}}}},
      {"stage072", game::stage072::kit_register_module,
       {{k13, {0x09D63490}},
        {k19, {17, 0x09D639F0, 0, 0, 0, 0, 1}},
        {k19, {1, 0x09D63A00, 0, 0x80, 0, 1, 1}},
        {k19, {0, 0x09D63A00, 0x200, 0, 0, 2, 1}},
        {k19, {16, 0x09D63A00, 0, 0, 0, 3, 1}}}},
      {"stage044", game::stage044::kit_register_module, {{k13, {0x09D63458}}, {k19, {0, 0x09D63970, 512, 0, 0, 0, 1}}}},
      // The two one-call forms: a table only, and a word and a table.
      {"stage162", game::stage162::kit_register_module, {{eb::area_record_create_c28::address, {0x09D63BA0}}}},
      {"stage202", game::stage202::kit_register_module, {{k17, {0, 0x09D634A8}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    run(c.registration);
    expect_calls(c.calls);
  }
}

TEST_F(AreaSetupsTest, ASetUpTwoStagesShareIsTheHostsAndItsResumeEntriesAreRegistered) {
  load_stage(game::stage044::kit_register_module);
  const guest_fn host = psp_lookup(0x09D63118);
  run(game::stage152::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63118), host);
  EXPECT_EQ(call_log.size(), 3u);
  load_stage(game::stage141::kit_register_module);
  for (u32 resume : {0x09D63140u, 0x09D63154u, 0x09D63168u, 0x09D63170u}) {
    EXPECT_NE(psp_lookup(resume), nullptr) << std::hex << resume;
  }
}

TEST_F(AreaSetupsTest, TheOneCallSetUpsShareTheirTailsWithTheirFormsHost) {
  // stage003's set-up is its own, its tails after the creator (0x09d6313c) and after the view
  // reset (0x09d63144) are stage162's; resumed at the first, the view reset runs on the object.
  load_stage(game::stage162::kit_register_module);
  const guest_fn after_creator = psp_lookup(0x09D6313C), after_reset = psp_lookup(0x09D63144);
  const guest_fn own = psp_lookup(0x09D63118);
  load_stage(game::stage003::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D6313C), after_creator);
  EXPECT_EQ(psp_lookup(0x09D63144), after_reset);
  EXPECT_NE(psp_lookup(0x09D63118), own);
  call_log.clear();
  kit::frame_open(16);
  psp_store_u32(reg(R_SP) + 12, 0);
  psp_store_u32(reg(R_SP) + 8, reg(R_S0));
  const u32 s0 = reg(R_S0);
  reg(R_S0) = OBJECT;
  after_creator();
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].fn, eb::area_view_reset::address);
  EXPECT_EQ(call_log[0].arg(0), OBJECT);
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

TEST_F(AreaSetupsTest, ResumedAfterACreatorTheSetUpGoesOnWithTheNextCall) {
  // A return the return check turns into a dispatch to 0x09d63154 (after the first kind-13
  // call): the rest of the set-up runs on the frame the method opened.
  load_stage(game::stage141::kit_register_module);
  call_log.clear();
  kit::frame_open(16);
  psp_store_u32(reg(R_SP) + 12, 0);
  psp_store_u32(reg(R_SP) + 8, reg(R_S0));
  const u32 s0 = reg(R_S0);
  reg(R_S0) = OBJECT;
  psp_lookup(0x09D63154)();
  ASSERT_EQ(call_log.size(), 2u);
  EXPECT_EQ(call_log[0].fn, eb::area_record_create_k13::address);
  EXPECT_EQ(call_log[0].arg(1), 0x09D63944u);
  EXPECT_EQ(call_log[1].arg(0), OBJECT);
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

}  // namespace
