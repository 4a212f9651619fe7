// The framed set-ups: each creator in order with its arguments, its stack words and the zero
// vectors made in the frame; the frame's size and ra's slot; AreaObject's init last; a set-up
// two stages share registered by both; a loop entered at its head runs on from there.
#include "game/stages/framed_setups/framed_setup_test.h"
#include "kit_gen/stage004.h"
#include "kit_gen/stage034.h"
#include "kit_gen/stage039.h"
#include "kit_gen/stage050.h"
#include "kit_gen/stage109.h"
#include "kit_gen/stage110.h"
#include "kit_gen/stage144.h"
#include "kit_gen/stage259.h"

namespace {

namespace eb = game::eboot;

constexpr u32 C0 = eb::area_create_transform_model::address, C1 = eb::area_create_linked_color_model::address,
              C7 = eb::area_create_color_cycle_model::address, C12 = eb::area_record_alloc::address,
              C13 = eb::area_create_fade_zone_model::address, C19 = eb::area_create_animated_part::address,
              C21 = eb::area_create_scatter_particle::address, C27 = eb::area_create_camera_scatter_part::address,
              C32 = eb::area_create_cycling_model::address, C33 = eb::area_create_scattered_part::address;

std::vector<SetupCall> stage259_calls() {
  std::vector<SetupCall> calls = {{C19, {0, 0x09D63EF0, 512, 0, 0, 17, 0}},
                                  {C19, {0, 0x09D63F00, 512, 0, 0, 19, 0}},
                                  {C19, {16, 0x09D63F10, 0, 0, 0, 7, 1}}};
  for (int i = 0; i < 12; ++i) {
    calls.push_back({C21, {0x09D63910}});
    calls.push_back({C21, {0x09D63940}});
  }
  for (u32 i = 0; i < 5; ++i) calls.push_back({C33, {2, 8, 0x09D63970 + 16 * i, 32}, {}, 3});
  return calls;
}

std::vector<SetupCase> cases() {
  const SetupCall stage050_calls[] = {{C0, {0x09D63580}}, {C0, {0x09D635D0}},
                                      {C19, {0, 0x09D63B70, 512, 0, 0, 3, 1}},
                                      {C19, {16, 0x09D63B80, 0, 0, 0, 4, 1}}, {C27, {0x09D63640}}};
  return {
      {"stage004", game::stage004::kit_register_module, 64, 28, R_S0,
       {{C12, {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D63740, 0}, 4},
        {C13, {0x09D63770}},
        {C19, {0, 0x09D63CF0, 0, 0, 0, 4, 1}},
        {C19, {0, 0x09D63D00, 512, 0, 0, 5, 1}},
        {C19, {8, 0x09D63D10, 0, 0, 0, 6, 1}},
        {C19, {0, 0x09D63D20, 0, 256, 0, 7, 1}}}},
      {"stage034", game::stage034::kit_register_module, 16, 12, R_S0,
       {{C19, {0, 0x09D63630, 0, 256, 0, 7, 1}}, {C32, {0x09D63640}}}},
      {"stage039", game::stage039::kit_register_module, 16, 12, R_S0, {{C1, {0, 0x09D63660}}}},
      {"stage050", game::stage050::kit_register_module, 16, 12, R_S0, {std::begin(stage050_calls), std::end(stage050_calls)}},
      {"stage144", game::stage144::kit_register_module, 16, 12, R_S0, {std::begin(stage050_calls), std::end(stage050_calls)}},
      {"stage109", game::stage109::kit_register_module, 32, 28, R_S0,
       {{C7, {1, 65, 0x09D63A70, 6, 8, 0, 0}, {0, 0x09D63530, 0}},
        {C7, {1, 64, 0x09D63A80, 6, 9, 1024, 0}, {0, 0, 0}},
        {C7, {1, 68, 0x09D63A90, 6, 6, 128, 0}, {0, 0, 0}},
        {C13, {0x09D63538}}}},
      {"stage110", game::stage110::kit_register_module, 64, 28, R_S0,
       {{C1, {0, 0x09D63790}},
        {C19, {0, 0x09D63CF0, 0, 0, 0, 1, 1}},
        {C19, {0, 0x09D63D00, 512, 0, 0, 2, 1}},
        {C19, {0, 0x09D63D10, 0, 256, 0, 3, 1}},
        {C12, {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D637B0, 0}, 4}}},
      {"stage259", game::stage259::kit_register_module, 64, 28, R_S1, stage259_calls()},
  };
}

TEST_F(FramedSetupTest, CreatorsRunInOrderWithTheirArgumentsStackWordsAndVectors) {
  for (const SetupCase& c : cases()) {
    SCOPED_TRACE(c.stage);
    stack_fill(0x5EEDF00D);  // the stack words and vectors must be written, not found
    run_setup(c);
    expect_calls(c);
  }
}

TEST_F(FramedSetupTest, StackWordsAreWrittenBeforeEveryCallThatTakesThem) {
  // stage109's second and third class-7 calls take zero stack words: the first call's word
  // 0x09d63530 must not be left at sp+4 for them.
  const SetupCase c = cases()[5];
  ASSERT_STREQ(c.stage, "stage109");
  run_setup(c);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[0].stack[1], 0x09D63530u);
  EXPECT_EQ(made[1].stack[1], 0u);
  EXPECT_EQ(made[2].stack[1], 0u);
}

TEST_F(FramedSetupTest, SharedSetUpIsTheHostsBody) {
  load_stage(game::stage050::kit_register_module);
  const guest_fn host = psp_lookup(0x09D63118), tail = psp_lookup(0x09D631C4);
  load_stage(game::stage144::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63118), host);
  EXPECT_EQ(psp_lookup(0x09D631C4), tail);
  load_stage(game::stage109::kit_register_module);
  EXPECT_NE(psp_lookup(0x09D63118), host);
}

TEST_F(FramedSetupTest, Stage259ResumedAtItsVectorLoopHeadRunsTheRestOfTheLoop) {
  // Entered at the class-33 loop head with s0 = 3 on the method's frame: records 3 and 4, then
  // the init on the object kept in s1; f20 (0.0 in the loop) and the frame's slots restored.
  const SetupCase c = cases()[7];
  ASSERT_STREQ(c.stage, "stage259");
  load_stage(c.registration);
  fake_creators({C33}, R_S1, 28);
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  const u32 s0 = reg(R_S0), s1 = reg(R_S1);
  const f32 f20 = guest_regs.f[20];
  reg(R_RA) = 0;  // returns natively to this test
  kit::frame_open(64);
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  psp_store_float(reg(R_SP) + 12, f20);
  reg(R_S1) = OBJECT;
  reg(R_S0) = 3;
  guest_regs.f[20] = 0.0f;
  psp_store_float(reg(R_SP) + 48, 0.0f);
  psp_lookup(0x09D631FC)();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].regs[3], 0x09D639A0u);  // 0x09d63970 + 16 x 3
  EXPECT_EQ(made[1].regs[3], 0x09D639B0u);
  EXPECT_EQ(made[1].frame_words, std::vector<u32>(4, 0u));
  EXPECT_EQ(made[2].regs[0], OBJECT);
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_S1), s1);
  EXPECT_EQ(guest_regs.f[20], f20);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

}  // namespace
