// The descriptor and slot opcodes 73, 75, 76, 77, 88, 91 and 97, and the counter and gauge
// opcodes 72, 78, 79 and 80.
#include "game/game_task/action_dispatch/script_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Runs each opcode handler on a small script and checks the returned offset and the actor's fields
// by raw byte offset. A result of 1 means the opcode byte alone was consumed, 2 means an operand
// byte as well.
class SlotOpcodesTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The gauge routines of the actor core: add, then clamp down to the limit.
    const std::pair<u32, std::pair<u32, u32>> GAUGES[] = {
        {gt::actor_add_clamped_1176::address, {1176, 1184}},
        {gt::actor_add_clamped_1172::address, {1172, 1188}},
        {gt::actor_add_clamped_1180::address, {1180, 1192}},
    };
    // The offsets are copied into plain locals and captured by value, because the fakes run from
    // the test bodies, after the table and this loop are gone.
    for (const auto& [address, fields] : GAUGES) {
      const u32 value = fields.first, limit = fields.second;
      fake_fn(address, [value, limit] {
        const u32 a = kit::reg(R_A0);
        psp_store_u32(a + value, psp_load_u32(a + value) + kit::reg(R_A1));
        // The compare must be signed: a limit of -7 read as unsigned would be above 7, and the
        // clamp would not happen. There is no lower bound.
        if (static_cast<s32>(psp_load_u32(a + limit)) < static_cast<s32>(psp_load_u32(a + value))) {
          psp_store_u32(a + value, psp_load_u32(a + limit));
        }
      });
    }
  }
};

TEST_F(SlotOpcodesTest, TargetPlayerAndItsCopy) {
  // The fill makes a halfword that the handler fails to write show up in the checks below, for the
  // request (1286, 1288, 1284) and its copy (1290, 1292, 1294) alike.
  for (u32 off = 1284; off <= 1294; off += 2) psp_store_u16(ACTOR + off, 0x5A5A);
  psp_store_u8(ACTOR + 1297, 255);
  // Without a chosen slot the operand 9 is still stepped over, but the index becomes 255 instead.
  EXPECT_EQ(run_at(gt::action_op_target_player::address, {73, 9}), 2u);
  for (u32 off : {1286u, 1290u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 1u);
  for (u32 off : {1288u, 1292u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 0u);
  for (u32 off : {1284u, 1294u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 255u);
  // Only the low four bits name the slot: 0x13 & 15 = 3, which is the parameter expected below.
  psp_store_u8(ACTOR + 1297, 0x13);
  EXPECT_EQ(run_at(gt::action_op_target_player::address, {73, 200}), 2u);
  for (u32 off : {1286u, 1290u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 11u);
  for (u32 off : {1288u, 1292u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 3u);
  for (u32 off : {1284u, 1294u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 200u);
}

TEST_F(SlotOpcodesTest, ClearingTheChosenSlotsWords) {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(ACTOR + 1672 + 4 * i, 10 + i);
    psp_store_u32(ACTOR + 1364 + 4 * i, 20 + i);
  }
  // 255 has to be tested before the mask, since 255 & 15 = 15 would put the zero far past the four
  // words.
  psp_store_u8(ACTOR + 1297, 255);
  EXPECT_EQ(run_at(gt::action_op_clear_target_word_1672::address, {75}), 1u);
  EXPECT_EQ(run_at(gt::action_op_clear_target_word_1364::address, {76}), 1u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(ACTOR + 1672 + 4 * i), 10 + i);
  psp_store_u8(ACTOR + 1297, 0x12);
  run_at(gt::action_op_clear_target_word_1672::address, {75});
  EXPECT_EQ(psp_load_u32(ACTOR + 1672 + 8), 0u);
  // Opcode 75 must leave the other array alone, so slot 2 still holds 20 + 2 here.
  EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 8), 22u);
  run_at(gt::action_op_clear_target_word_1364::address, {76});
  EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 8), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 4), 21u);
}

TEST_F(SlotOpcodesTest, CommitLinkedSlotCountdownsAndAreaValue) {
  psp_store_u16(ACTOR + 1286, 20);  // no set-up for this kind: only the copy
  psp_store_u16(ACTOR + 1288, 2);
  psp_store_u16(ACTOR + 1284, 3);
  EXPECT_EQ(run_at(gt::action_op_commit_target::address, {77}), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1290), 20u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1292), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1294), 3u);

  // This run relies on the link word at +1476 being 0, and so gets 255 as both index and chosen
  // slot.
  EXPECT_EQ(run_at(gt::action_op_target_linked_slot::address, {88}), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1284), 255u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1286), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1288), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1297), 255u);
  psp_store_u32(ACTOR + 1476, player(0));
  psp_store_u8(player(0) + 1346, 2);
  run_at(gt::action_op_target_linked_slot::address, {88});
  EXPECT_EQ(psp_load_u16(ACTOR + 1284), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1297), 2u);

  for (u32 i = 0; i < 4; ++i) psp_store_u16(ACTOR + 1300 + 2 * i, 9);
  // Bits 0 and 2 are set, so slots 0 and 2 count as held and keep their 9 while slots 1 and 3 are
  // cleared.
  psp_store_u8(ACTOR + 1299, 0x05);
  EXPECT_EQ(run_at(gt::action_op_clear_slot_countdowns::address, {91, 1}), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1302), 9u);
  EXPECT_EQ(run_at(gt::action_op_clear_slot_countdowns::address, {91, 0}), 2u);
  const u16 want[4] = {9, 0, 9, 0};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u16(ACTOR + 1300 + 2 * i), want[i]) << i;

  fake_fn(gt::actor_area_halfword1360_set::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  EXPECT_EQ(run_at(gt::action_op_area_halfword1360_set::address, {97}), 1u);
  // The call count proves that the fake ran; without it the check of a0 inside the fake could be
  // skipped unnoticed.
  EXPECT_EQ(calls(gt::actor_area_halfword1360_set::address), 1u);
}

TEST_F(SlotOpcodesTest, CounterAndGaugeRefills) {
  EXPECT_EQ(run_at(gt::action_op_set_counter_1912::address, {72, 200}), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1912), 200u);
  struct Case {
    u32 handler, value, limit;
    s32 limit_value, before, after;
  };
  // Half the limit is added, rounded toward zero, then clamped. 60 + 50 = 110 is cut to 100, and 0
  // + 3 = 3 for a limit of 7. With -7 the half is -3: 10 - 3 = 7 is cut to -7, while -20 - 3 = -23
  // is already below the limit and stays.
  const Case CASES[] = {
      {gt::action_op_add_half_limit_1176::address, 1176, 1184, 100, 10, 60},
      {gt::action_op_add_half_limit_1176::address, 1176, 1184, 100, 60, 100},
      {gt::action_op_add_half_limit_1172::address, 1172, 1188, 7, 0, 3},
      {gt::action_op_add_half_limit_1180::address, 1180, 1192, -7, 10, -7},
      {gt::action_op_add_half_limit_1180::address, 1180, 1192, -7, -20, -23},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value * 1000 + static_cast<u32>(c.before));
    psp_store_u32(ACTOR + c.limit, static_cast<u32>(c.limit_value));
    psp_store_u32(ACTOR + c.value, static_cast<u32>(c.before));
    // The handler is picked by its address, so the same opcode byte 78 serves all three gauges.
    EXPECT_EQ(run_at(c.handler, {78, 0}), 2u);
    EXPECT_EQ(static_cast<s32>(psp_load_u32(ACTOR + c.value)), c.after);
    EXPECT_EQ(run_at(c.handler, {78, 1}), 2u);  // a non-zero operand changes nothing
    EXPECT_EQ(static_cast<s32>(psp_load_u32(ACTOR + c.value)), c.after);
  }
}

}  // namespace
