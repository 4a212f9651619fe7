// The parameter commands: each entry of both jump tables (bytes, the actor's virtual methods with
// the value, the avoided area), all parameters in number order, numbers past the tables, and
// command 10.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 OPS = 0x08D00000;
constexpr u32 METHODS = 0x09B10000;  // the method at slot s at METHODS + s
constexpr u32 RESET_ENTRIES[] = {0x09abc7c8, 0x09abc7d0, 0x09abc7d8, 0x09abc7e0, 0x09abc7e8,
                                 0x09abc804, 0x09abc820, 0x09abc83c, 0x09abc858, 0x09abc874};
constexpr u32 SET_ENTRIES[] = {0x09abd298, 0x09abd2a0, 0x09abd2a8, 0x09abd2b0, 0x09abd2b8,
                               0x09abd2d4, 0x09abd2f0, 0x09abd30c, 0x09abd328};
constexpr u32 BYTES[] = {1206, 1323, 1204, 1326};
constexpr u32 SLOTS[] = {148, 156, 164, 204, 212};

class ParamCommandsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    for (u32 s : SLOTS) {
      psp_store_u32(VTABLE + s, METHODS + s);
      fake_logged(METHODS + s, "", [this] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
    }
    // The tables in reverse row order, so numbers and rows differ: number j names row 10 - j
    // (command 13) or 9 - j (command 12); word 0 names the no-effect entry.
    psp_store_u32(0x09C0CF60, 0x09abc87c);
    for (u32 j = 1; j <= 10; ++j) psp_store_u32(0x09C0CF60 + 4 * j, RESET_ENTRIES[10 - j]);
    psp_store_u32(0x09C0CF90, 0x09abd33c);
    for (u32 j = 1; j <= 9; ++j) psp_store_u32(0x09C0CF90 + 4 * j, SET_ENTRIES[9 - j]);
  }
  u32 command(u32 handler, std::vector<u8> operands) {
    for (u32 i = 0; i < operands.size(); ++i) psp_store_u8(OPS + i, operands[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(handler);
    return reg(R_V0);
  }
  void fill() {
    for (u32 b : BYTES) psp_store_u8(ACTOR + b, 0x77);
    psp_store_u16(ACTOR + 1342, 0x1234);
  }
  // The virtual slots called, in order, each with its a1.
  std::vector<std::pair<u32, u32>> log() const {
    std::vector<std::pair<u32, u32>> out;
    for (const guest_call& c : call_log) out.push_back({c.fn - METHODS, c.a[1]});
    return out;
  }
};

TEST_F(ParamCommandsTest, ResetOneOrAll) {
  // Number 1 names the avoided area, 2 to 6 the virtual methods (last row first), 7 to 10 bytes.
  fill();
  EXPECT_EQ(command(gt::action_reset_params::address, {1}), OPS + 1);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(command(gt::action_reset_params::address, {2}), OPS + 1);
  EXPECT_EQ(log(), (std::vector<std::pair<u32, u32>>{{212, 0}}));
  call_log.clear();
  fill();
  EXPECT_EQ(command(gt::action_reset_params::address, {0}), OPS + 1);
  EXPECT_EQ(log(), (std::vector<std::pair<u32, u32>>{{212, 0}, {204, 0}, {164, 0}, {156, 0}, {148, 0}}));
  for (u32 b : BYTES) EXPECT_EQ(psp_load_u8(ACTOR + b), 0u) << b;
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
  call_log.clear();
  fill();
  EXPECT_EQ(command(gt::action_reset_params::address, {11}), OPS + 1);
  EXPECT_EQ(command(gt::action_reset_params::address, {255}), OPS + 1);
  EXPECT_TRUE(log().empty());
  for (u32 b : BYTES) EXPECT_EQ(psp_load_u8(ACTOR + b), 0x77u);
}

TEST_F(ParamCommandsTest, SetOneOrAll) {
  fill();
  EXPECT_EQ(command(gt::action_set_params::address, {1, 200}), OPS + 2);
  EXPECT_EQ(log(), (std::vector<std::pair<u32, u32>>{{212, 200}}));  // 200, not -56
  call_log.clear();
  EXPECT_EQ(command(gt::action_set_params::address, {9, 5}), OPS + 2);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 5u);
  EXPECT_EQ(command(gt::action_set_params::address, {0, 9}), OPS + 2);
  EXPECT_EQ(log(), (std::vector<std::pair<u32, u32>>{{212, 9}, {204, 9}, {164, 9}, {156, 9}, {148, 9}}));
  for (u32 b : BYTES) EXPECT_EQ(psp_load_u8(ACTOR + b), 9u) << b;
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0x1234u);
  call_log.clear();
  fill();
  EXPECT_EQ(command(gt::action_set_params::address, {10, 3}), OPS + 2);
  EXPECT_TRUE(log().empty());
  for (u32 b : BYTES) EXPECT_EQ(psp_load_u8(ACTOR + b), 0x77u);
}

TEST_F(ParamCommandsTest, ReactionByte) {
  psp_store_u8(OPS, 0xAB);
  reg(R_A0) = ACTOR;
  reg(R_A1) = OPS;
  run(gt::action_set_byte_975::address);
  EXPECT_EQ(reg(R_V0), OPS + 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 975), 0xABu);
}

}  // namespace
