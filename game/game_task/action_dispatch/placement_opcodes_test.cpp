// The actor opcodes 17, 101, 104, 144, 145, 153, 146 and 147: what each writes and where the
// script goes on.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
// The address is odd because a script operand may sit at any byte; the handlers read it with byte
// loads, so no alignment is needed.
constexpr u32 P = 0x08D00001;
constexpr u32 KIND = 21;
constexpr u32 POINTS = 0x08C40000;

// Gives an actor of one kind four points and runs single handlers on it. The kind byte leads to
// the kind's parameter entry, whose pointer leads to the point list, the same path the handlers
// for 144 and 145 follow.
class PlacementOpcodesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_POINTS, POINTS);  // the kind's point list
    // Point n is (10 + n, 20 + n, -30 - n), so a wrong point number or a swapped coordinate shows:
    // point 3 is (13, 23, -33).
    for (u32 n = 0; n < 4; ++n) {
      psp_store_float(POINTS + 12 * n, 10.0f + n);
      psp_store_float(POINTS + 12 * n + 4, 20.0f + n);
      psp_store_float(POINTS + 12 * n + 8, -30.0f - n);
    }
  }
  // Returns v0, where the script goes on: P for an opcode without an operand, P + 1 for one that
  // takes the byte at P.
  u32 op(u32 handler, u32 operand = 0) {
    psp_store_u8(P, operand);
    reg(R_A0) = ACTOR;
    reg(R_A1) = P;
    run(handler);
    return reg(R_V0);
  }
};

TEST_F(PlacementOpcodesTest, Opcode17TakesTheHighestNoticedSlot) {
  struct Case {
    u32 mask, controlled;
    u32 value, byte_1402;
  };
  // The loop stores each set bit's number in rising order, so the last one stays: 0x0A stores 1,
  // then 3. Bits 4 to 7 are not looked at, so 0x10 keeps 0x1234 and 0xF4 gives 2. The controlled
  // byte counts as set for any non-zero value, whatever the mask.
  const Case cases[] = {{0x0A, 0, 3, 0x77}, {0x01, 1, 0, 2}, {0x06, 0, 2, 0x77}, {0x10, 5, 0x1234, 2},
                        {0x00, 0, 0x1234, 0x77}, {0xF4, 0, 2, 0x77}, {0x08, 0xFF, 3, 2}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + 1753, c.mask);
    psp_store_u8(ACTOR + 1755, c.controlled);
    // Refilled for each case, since the handler leaves +1402 and +1284 alone in some of them.
    psp_store_u8(ACTOR + 1402, 0x77);
    psp_store_u16(ACTOR + 1284, 0x1234);
    psp_store_u16(ACTOR + 1286, 11);
    psp_store_u16(ACTOR + 1288, 9);
    EXPECT_EQ(op(gt::action_op_target_from_mask_1753::address), P);
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), c.value) << std::hex << c.mask;
    EXPECT_EQ(psp_load_u8(ACTOR + 1402), c.byte_1402) << std::hex << c.mask;
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), 0u);
  }
}

TEST_F(PlacementOpcodesTest, Opcode101ClearsTheFourPerPlayerValues) {
  // Words 1360 and 1380 are guards on both sides of the four cleared ones, 1364 to 1376.
  for (u32 a = 1360; a < 1384; a += 4) psp_store_u32(ACTOR + a, 0x11110000 + a);
  EXPECT_EQ(op(gt::action_op_clear_all_target_words_1364::address), P);
  EXPECT_EQ(psp_load_u32(ACTOR + 1360), 0x11110000u + 1360);
  for (u32 a = 1364; a < 1380; a += 4) EXPECT_EQ(psp_load_u32(ACTOR + a), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1380), 0x11110000u + 1380);
}

TEST_F(PlacementOpcodesTest, Opcode104BeginsAnActionAndGoesOnAtP) {
  // The action begins for real: the restart bit, then the entry reset of the actor.
  fake_fn(gt::actor_action_entry_reset::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  // Bit 0 is set beforehand to show that the restart bit 0x10 is added and the others stay: 0x1
  // becomes 0x11.
  psp_store_u32(ACTOR + 1592, 0x1);
  EXPECT_EQ(op(gt::action_op_begin_action::address), P);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x11u);
  EXPECT_EQ(calls(gt::actor_action_entry_reset::address), 1u);
}

TEST_F(PlacementOpcodesTest, Opcode144PlacesTheActorAtAPointOfItsKind) {
  for (u32 n : {0u, 2u}) {
    // The previous position starts out different, so the loop below passes for base 528 only if
    // the handler copies the point there too.
    psp_store_float(ACTOR + 528, 99.0f);
    EXPECT_EQ(op(gt::action_op_place_at_kind_point::address, n), P + 1);
    for (u32 base : {512u, 528u}) {
      EXPECT_EQ(psp_load_float(ACTOR + base), 10.0f + n) << n;
      EXPECT_EQ(psp_load_float(ACTOR + base + 4), 20.0f + n) << n;
      EXPECT_EQ(psp_load_float(ACTOR + base + 8), -30.0f - n) << n;
    }
  }
}

TEST_F(PlacementOpcodesTest, Opcode145FacesAPointOfItsKindWithTheYawZeroExtended) {
  psp_store_float(ACTOR + 512, 1.0f);
  psp_store_float(ACTOR + 516, 2.0f);
  psp_store_float(ACTOR + 520, 3.0f);
  fake_fn(gt::yaw_between_points::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 512);
    // The point's copy lies in the handler's stack frame, so it has to be checked here, during the
    // call.
    EXPECT_EQ(psp_load_float(kit::reg(R_A2)), 13.0f);
    EXPECT_EQ(psp_load_float(kit::reg(R_A2) + 4), 23.0f);
    EXPECT_EQ(psp_load_float(kit::reg(R_A2) + 8), -33.0f);
    // The set upper half must be masked off before the store: 0xFFFF9ABC becomes 0x9ABC.
    kit::reg(R_V0) = 0xFFFF9ABC;
  });
  EXPECT_EQ(op(gt::action_op_face_kind_point::address, 3), P + 1);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x9ABCu);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 1.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 3.0f);
}

TEST_F(PlacementOpcodesTest, Opcode153SetsTheYawInSteps256) {
  for (u32 b : {0x00u, 0x40u, 0x80u, 0xFFu}) {
    // All ones beforehand show that the whole word is replaced, not only its low half; 0x40, a
    // quarter turn, gives 0x4000.
    psp_store_u32(ACTOR + 500, 0xFFFFFFFF);
    EXPECT_EQ(op(gt::action_op_set_yaw::address, b), P + 1);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), b * 256) << b;
  }
}

TEST_F(PlacementOpcodesTest, Opcodes146And147DoNothing) {
  psp_store_u32(ACTOR + 500, 0x1234);
  EXPECT_EQ(op(gt::action_op_nop_146::address), P);
  EXPECT_EQ(op(gt::action_op_nop_147::address), P);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1234u);
}

}  // namespace
