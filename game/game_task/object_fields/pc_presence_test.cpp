// The presence step: which actors of the task's list register the character, the yaw toward the
// last of them and the quest flags they raise.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Builds a task actor list in guest memory, runs pc_presence_step once per case and checks what it
// leaves in the character and in the actors. seed resets the character and empties the list, actor
// fills one slot with an actor that passes the registration checks, and a test then spoils or
// varies single fields before calling step. Order matters: seed wipes the list, so it comes before
// actor, and overrides come after both.
constexpr u32 LIST = 0x08C60000;
constexpr u32 ACTOR_BASE = 0x08C80000;
// Larger than the highest actor offset written here (1592), so neighbouring actors never overlap.
constexpr u32 ACTOR_STRIDE = 0x800;
constexpr u32 AREA = 7;
constexpr u32 OLD_YAW = 0x1234;
// Lies beyond the 20 possible actor addresses, so finding it again proves that the remembered
// actor was not replaced.
constexpr u32 OLD_ACTOR = 0x08CFF000;
constexpr u32 OTHER_FLAGS = 0x40020;  // quest flags this step never touches

class PresenceTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    seed();
  }
  // The character's fields of the step, an empty actor list.
  void seed() {
    // The step reads the list through this global and walks 20 pointers from +4640; zero marks an
    // empty slot.
    psp_store_u32(0x09C121B0, LIST);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(LIST + 4640 + 4 * i, 0);
    psp_store_u16(PC + 486, LOCAL_INDEX);
    psp_store_u32(PC + 500, 0);
    psp_store_u16(PC + 666, AREA);
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 520, -50.0f);
    psp_store_u32(PC + 704, OLD_YAW);
    psp_store_u32(PC + 756, OLD_ACTOR);
    // Stale values from a previous frame: the step must drop 0x100 before scanning, copy the 1 at
    // +1382 over the 9 at +1674, and then clear +1382.
    psp_store_u32(PC + 4380, OTHER_FLAGS | 0x100);
    psp_store_u8(PC + 1382, 1);
    psp_store_u8(PC + 1674, 9);
  }
  // A registering actor in slot i at (dx, dz) from the character; the actor core's yaw of that
  // direction is a quarter turn when it lies toward +x.
  u32 actor(u32 i, u32 kind, f32 dx = 1.0f, f32 dz = 0.0f) {
    const u32 e = ACTOR_BASE + ACTOR_STRIDE * i;
    psp_store_u32(LIST + 4640 + 4 * i, e);
    psp_store_u8(e + 488, kind);
    psp_store_float(e + 512, 100.0f + dx);
    psp_store_float(e + 520, -50.0f + dz);
    psp_store_u16(e + 666, AREA);
    psp_store_u32(e + 1592, 0x8);
    psp_store_u8(e + 664, 2);
    psp_store_u8(e + 1283, 1u << LOCAL_INDEX);
    psp_store_u8(e + 1209, 1);
    // Another player's mark is already present, so the step has to add its bit rather than
    // overwrite the byte.
    psp_store_u8(e + 1210, 0x1);
    return e;
  }
  void step() {
    reg(R_A0) = PC;
    run(gt::pc_presence_step::address);
  }
  u32 flags() { return psp_load_u32(PC + 4380); }
};

// Registration needs all its conditions at once, so each row breaks exactly one. What still
// changes without a match is the shift of +1382 into +1674 and the loss of flag 0x100.
TEST_F(PresenceTest, ActorsThatDoNotRegisterThePlayerChangeNothingButTheFrameMarks) {
  struct Case {
    const char* what;
    u32 offset;
    u32 value;
    int width;
  };
  const Case cases[] = {
      {"other area", 666, AREA + 1, 16},       {"motion flag 0x8 clear", 1592, 0xF7, 32},
      {"action group 5", 664, 5, 8},           {"player bit clear", 1283, 0xFF & ~(1u << LOCAL_INDEX), 8},
      {"status 0", 1209, 0, 8},                {"status 2", 1209, 2, 8},
  };
  for (const Case& c : cases) {
    seed();
    // Slot 19 is the last one scanned, and kind 27 would raise the engaged flag as well if the
    // actor slipped through.
    const u32 e = actor(19, 27);
    if (c.width == 8) {
      psp_store_u8(e + c.offset, c.value);
    } else if (c.width == 16) {
      psp_store_u16(e + c.offset, c.value);
    } else {
      psp_store_u32(e + c.offset, c.value);
    }
    step();
    EXPECT_EQ(psp_load_u8(PC + 1674), 1u) << c.what;
    EXPECT_EQ(psp_load_u8(PC + 1382), 0u) << c.what;
    EXPECT_EQ(flags(), OTHER_FLAGS) << c.what;
    EXPECT_EQ(psp_load_u32(PC + 704), OLD_YAW) << c.what;
    EXPECT_EQ(psp_load_u32(PC + 756), OLD_ACTOR) << c.what;
    EXPECT_EQ(psp_load_u8(e + 1210), 0x1u) << c.what;
  }
}

TEST_F(PresenceTest, EveryRegisteringActorIsMarkedAndTheLastOneIsRemembered) {
  // Seen from 0x8000, neither yaw (0x0001 and 0x4000) falls in the window ahead, and kinds 60 and
  // 61 do not engage, so flag 0x1 must stay clear.
  psp_store_u32(PC + 500, 0x8000);  // facing away from both
  const u32 first = actor(0, 60, 0.0f, 3.0f);
  const u32 last = actor(19, 61, 2.0f, 0.0f);
  step();
  EXPECT_EQ(psp_load_u8(first + 1210), 0x1u | (1u << LOCAL_INDEX));
  EXPECT_EQ(psp_load_u8(last + 1210), 0x1u | (1u << LOCAL_INDEX));
  EXPECT_EQ(psp_load_u32(PC + 756), last);
  EXPECT_EQ(psp_load_u32(PC + 704), 0x4000u);
  EXPECT_EQ(psp_load_u8(PC + 1382), 1u);
  EXPECT_EQ(psp_load_u8(PC + 1674), 1u);
  EXPECT_EQ(flags(), OTHER_FLAGS | 0x100);
}

// The yaw is atan2(-dz, dx) plus 0x4000: (3, -3) gives 0x2000 + 0x4000 = 0x6000. With both
// differences zero the normalization is skipped, the angle is 0 and the yaw is 0x4000.
TEST_F(PresenceTest, TheYawTowardTheActorFollowsTheActorCoresConvention) {
  struct Case {
    f32 dx, dz;
    u32 yaw;
  };
  // Toward +x a quarter turn, toward -x three quarters, toward +z about none, toward -z a half.
  const Case cases[] = {{5.0f, 0.0f, 0x4000}, {-5.0f, 0.0f, 0xC000}, {0.0f, 5.0f, 0x0001},
                        {0.0f, -5.0f, 0x8000}, {0.0f, 0.0f, 0x4000}, {3.0f, -3.0f, 0x6000}};
  for (const Case& c : cases) {
    seed();
    actor(4, 60, c.dx, c.dz);
    step();
    EXPECT_EQ(psp_load_u32(PC + 704), c.yaw) << c.dx << ", " << c.dz;
  }
}

TEST_F(PresenceTest, CompanionKindsSetThePresenceFlagsButNotTheHostileMark) {
  struct Case {
    u32 kind;
    bool hostile, engaged;
  };
  const Case cases[] = {{15, false, true}, {45, false, true}, {27, true, true}, {28, true, true},
                        {31, true, true},  {77, true, true},  {16, true, false}, {76, true, false}};
  for (const Case& c : cases) {
    seed();
    // Keeps the actor out of the window ahead, so flag 0x1 can come only from its kind.
    psp_store_u32(PC + 500, 0x8000 + 0x4000);  // facing away from the actor toward +x
    actor(3, c.kind);
    step();
    EXPECT_EQ(psp_load_u8(PC + 1382), c.hostile ? 1u : 0u) << c.kind;
    EXPECT_EQ(flags(), OTHER_FLAGS | 0x100 | (c.engaged ? 0x1u : 0u)) << c.kind;
  }
}

// The window test is (yaw - facing + 0x3555) & 0xFFFF < 0x6AAC, which is lopsided by one unit.
// Facing 0x4000 - 0x3556 gives 0x6AAB and engages, while 0x4000 + 0x3556 wraps to 0xFFFF and does
// not. The mask also makes a facing of 0x14000 equal to 0x4000.
TEST_F(PresenceTest, AnActorWithinAbout75DegreesOfTheFacingEngages) {
  struct Case {
    u32 facing;
    bool engaged;
  };
  // The actor lies at yaw 0x4000.
  const Case cases[] = {{0x4000, true},          {0x4000 - 0x3555, true}, {0x4000 - 0x3556, true},
                        {0x4000 - 0x3557, false}, {0x4000 + 0x3555, true}, {0x4000 + 0x3556, false},
                        {0x14000, true},         {0x4000 + 0x8000, false}};
  for (const Case& c : cases) {
    seed();
    psp_store_u32(PC + 4380, OTHER_FLAGS);
    psp_store_u32(PC + 500, c.facing);
    actor(3, 60);
    step();
    EXPECT_EQ(flags() & 0x1, c.engaged ? 1u : 0u) << std::hex << c.facing;
  }
}

// The step clears only the presence bit at its start, so 0x1 survives even a frame with an empty
// list.
TEST_F(PresenceTest, TheEngagedFlagIsNeverCleared) {
  psp_store_u32(PC + 4380, OTHER_FLAGS | 0x1);
  step();
  EXPECT_EQ(flags(), OTHER_FLAGS | 0x1);
}

// The player's bit is cut to one byte, so an index of 8 + LOCAL_INDEX leaves a mask of 0, which
// matches no actor even when its own mask is 0xFF.
TEST_F(PresenceTest, APlayerIndexOfEightOrMoreMatchesNoActor) {
  psp_store_u16(PC + 486, 8 + LOCAL_INDEX);
  const u32 e = actor(0, 60);
  psp_store_u8(e + 1283, 0xFF);
  step();
  EXPECT_EQ(psp_load_u32(PC + 756), OLD_ACTOR);
  EXPECT_EQ(flags(), OTHER_FLAGS);
  EXPECT_EQ(psp_load_u8(e + 1210), 0x1u);
}

// An empty slot is passed over rather than ending the scan: slots 0 to 9 hold 0, yet the actor in
// slot 10 is found.
TEST_F(PresenceTest, EmptyEntriesAreSkipped) {
  const u32 e = actor(10, 60);
  psp_store_u32(LIST + 4640 + 4 * 9, 0);
  step();
  EXPECT_EQ(psp_load_u32(PC + 756), e);
}

}  // namespace
