/*
 * Runs the shot's spin-out, fall and sound entries against guest memory laid out by hand, with the
 * calls they make outward replaced by fakes. SetUp builds one shot with an owner, a landed record
 * and a matching area, and the fixture fields floor, check and level decide what the fakes answer.
 * A test writes raw offsets in SHOT, passes arguments in registers, runs the entry, then reads
 * back memory, v0 or the recorded sound requests.
 */
#include <array>

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 SOUND_MANAGER = 0x08A4A000;

}  // namespace

class ShotStepsTest : public TaskObjectsTest {
 protected:
  // Height the faked floor probe returns in f0. The low default keeps a falling shot in the air
  // until a test raises it.
  f32 floor = -1000.0f;
  // One entry per positional sound request: a0 to a3, t0 to t3, then the three stack words ORed
  // together, so a single 0 proves that all three were zero.
  std::vector<std::array<u32, 9>> effects;
  // The entity sounds in call_log (a0-a3, t0, t1 of each), in order.
  std::vector<std::array<u32, 6>> entity_sounds() const {
    std::vector<std::array<u32, 6>> out;
    for (const guest_call& c : calls_of(gs::entity_sound_request::address)) {
      out.push_back({c.arg(0), c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(5)});
    }
    return out;
  }
  // Answers of the faked kind check and level lookup. They are read when the fake runs, so set
  // them before calling event().
  u32 check = 0, level = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(0x09D1A060, 0x08A4B000);
    fake_fn(gs::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A4B000u);
      EXPECT_EQ(reg(R_A1), SHOT + 64);
      EXPECT_EQ(reg(R_A2), 0u);
      guest_regs.f[0] = floor;
    });
    // Makes the third word of the landed record nonzero, so the record counts as set and its 0x38
    // can be recognised in the shot's state after landing.
    psp_store_u32(0x09BFF038 + 8, 0x38);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(SHOT + 16, OWNER);
    // The shot and the game state share area 12, which opens the area gate of the sound events; a
    // test closes it by moving the shot to 13.
    psp_store_u16(SHOT + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_u8(SHOT + 216, 5);
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      effects.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                         psp_load_u32(sp) | psp_load_u32(sp + 4) | psp_load_u32(sp + 8)});
    });
    fake_logged(gs::entity_sound_request::address, "entity_sound");
    fake_fn(eb::actor_halfword1260_kind_check::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = check;
    });
    fake_fn(gt::cx_lookup_1257::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), psp_load_u8(SHOT + 13));
      reg(R_V0) = level;
    });
  }
  // Drops the earlier sound requests first, so the checks after a call see that event alone.
  // Lookup calls are not dropped and add up over the test.
  void event(u32 kind, u32 code) {
    effects.clear();
    forget(gs::entity_sound_request::address);
    psp_store_u8(SHOT + 13, kind);
    reg(R_A0) = SHOT;
    reg(R_A1) = code;
    run(gt::task_object_sound_event::address);
  }
};

TEST_F(ShotStepsTest, SpinOutFliesThirtyFrames) {
  psp_store_float(SHOT + 160, 2.0f);
  psp_store_float(SHOT + 180, -1.0f);
  psp_store_u32(SHOT + 144, 100);
  psp_store_u32(SHOT + 148, 77);
  // Starts the phase nonzero so that the step's clearing of it shows.
  psp_store_u8(SHOT + 20, 2);
  for (u32 frame = 1; frame <= 30; ++frame) {
    reg(R_A0) = SHOT;
    run(gt::shot_spin_out_step::address);
    ASSERT_EQ(reg(R_V0), 0u) << frame;
  }
  EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  EXPECT_EQ(psp_load_u8(SHOT + 240), 1u);
  EXPECT_EQ(psp_load_float(SHOT + 64), 60.0f);
  EXPECT_EQ(psp_load_float(SHOT + 164), -30.0f);
  EXPECT_EQ(psp_load_u32(SHOT + 144), 100u - 30 * 3072);  // below zero, unmasked
  EXPECT_EQ(psp_load_u32(SHOT + 148), 1024u);
  reg(R_A0) = SHOT;
  // Run 31 only reports the end: x stays at 60, the sum of 30 moves of 2.
  run(gt::shot_spin_out_step::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_float(SHOT + 64), 60.0f);
}

TEST_F(ShotStepsTest, ReflectedFallIsStraightForTwentyFramesThenLands) {
  psp_store_float(SHOT + 68, 100.0f);
  psp_store_float(SHOT + 164, 0.0f);
  psp_store_float(SHOT + 180, -2.0f);
  // The step reads the counter without advancing it, so the test sets it: 19 is the last straight
  // frame and 20 the first under gravity.
  psp_store_u16(SHOT + 194, 19);
  reg(R_A0) = SHOT;
  run(gt::shot_fall_step::address);
  EXPECT_EQ(psp_load_float(SHOT + 164), 0.0f);
  EXPECT_EQ(psp_load_u8(SHOT + 29), 99u);
  EXPECT_EQ(psp_load_float(SHOT + 84), 100.0f);
  psp_store_u16(SHOT + 194, 20);
  reg(R_A0) = SHOT;
  run(gt::shot_fall_step::address);
  EXPECT_EQ(psp_load_float(SHOT + 68), 98.0f);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0u);
  // Puts the floor exactly where the next step ends, proving that touching it already counts as
  // landing.
  floor = 94.0f;
  reg(R_A0) = SHOT;
  run(gt::shot_fall_step::address);  // 98 - 4 = 94: at the floor
  EXPECT_EQ(psp_load_u8(SHOT + 29), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0x38u);
  EXPECT_EQ(psp_load_float(SHOT + 84), 98.0f);
}

TEST_F(ShotStepsTest, SoundEvents) {
  event(3, 2);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], (std::array<u32, 9>{SOUND_MANAGER, 1, 150, 0, 0xA5, 0, SHOT + 64, 3, 0}));
  for (u32 kind : {12u, 13u, 14u}) {
    event(kind, 0);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], (std::array<u32, 9>{SOUND_MANAGER, 1, 78, 0, 0xA5, 0, SHOT + 64, 1, 0}));
  }
  for (u32 kind : {11u, 15u}) {
    event(kind, 0);
    EXPECT_TRUE(effects.empty());
  }
  // The expected sound is 10 plus the level, plus 6 when the low byte of check is 1: 0x101 with
  // level 2 gives 18. Level 3 is out of range, so sound 0 here means no request.
  struct Case {
    u32 check, level, sound;
  };
  for (const Case& c : {Case{1, 1, 17}, Case{0, 1, 11}, Case{0, 0, 10}, Case{0x101, 2, 18}, Case{0, 3, 0}}) {
    check = c.check;
    level = c.level;
    event(5, 1);
    if (c.sound == 0) {
      EXPECT_TRUE(entity_sounds().empty());
    } else {
      ASSERT_EQ(entity_sounds().size(), 1u);
      EXPECT_EQ(entity_sounds()[0], (std::array<u32, 6>{OWNER, c.sound, 0, SHOT + 64, 1, 0}));
    }
  }
  event(32, 1);
  EXPECT_TRUE(entity_sounds().empty());
  event(3, 3);
  event(3, 0xFFFF);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(calls(gt::cx_lookup_1257::address), 5u);  // kind 32 and the other codes asked nothing
  // Kind 13 would sound for all three codes in the current area, so the silence comes from the
  // area test alone.
  psp_store_u16(SHOT + 24, 13);
  for (u32 code : {0u, 1u, 2u}) {
    event(13, code);
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(entity_sounds().empty());
  }
}
