// The em15 fan volley: the start, the pass-through step, the effect burst of variant 1 with its
// conditions, sizes and angle, the three fans, the recovery and the end.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

constexpr u32 MANAGER = 0x08A80000, OBJECTS = 0x08A90000, WORK = 0x08AA0000, RECORD = 0x08AB0000;
constexpr u32 KIND = 15;
using Names = std::vector<std::string>;

class Em15FanVolleyTest : public Em15ActionFixture {
 protected:
  std::set<f32> crossed;
  // The t2 word of each shot, kept out of the log so that all shots of a fan have equal log
  // entries.
  std::vector<u32> offsets;
  std::vector<u32> burst;  // a0..a3, t0..t3 and the stack words of each burst spawn
  // Four floats per spawn, read through the stack pointers during the call, because the frame
  // holding them is closed afterwards.
  std::vector<f32> rotation, scale;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(FILE_CACHE_PTR, RECORD);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    note(gt::actor_set_motion::address, "motion", 4);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(ge::actor_id666_matches_record::address, "matches", 1);
    note(ge::key_slot_index_get::address, "slot", 2);
    note(ge::random16::address, "random", 2);
    // These defaults let the burst through: the id matches, the slot is valid and the random value
    // is a quarter of 65536.
    answer["matches"] = 1;
    answer["slot"] = 2;
    answer["random"] = 16384;
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log.push_back({"window", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      log.push_back({"shot", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}});
      offsets.push_back(reg(R_T2));
    });
    // The last number is the count of stack words the spawn takes: five for burst_e, four for
    // burst_d.
    for (const auto& [address, name, words] : {std::tuple<u32, const char*, int>{gs::spawn_class21_m104c::address, "burst_e", 5},
                                               std::tuple<u32, const char*, int>{gs::model_effect_spawn_100c::address, "burst_d", 4}}) {
      const std::string n = name;
      const int w = words;
      fake_fn(address, [this, n, w] {
        // The table pointers are logged less OBJECTS, so a check reads as the plain offset within
        // the manager.
        log.push_back({n, {reg(R_A0), reg(R_A1), reg(R_A2) - OBJECTS, reg(R_A3) - OBJECTS, reg(R_T0), reg(R_T1), reg(R_T2)}});
        const u32 sp = reg(R_SP);
        for (int i = 0; i < w; ++i) burst.push_back(psp_load_u32(sp + 4 * i));
        for (int i = 0; i < 4; ++i) {
          rotation.push_back(psp_load_float(psp_load_u32(sp) + 4 * i));
          scale.push_back(psp_load_float(psp_load_u32(sp + 4) + 4 * i));
          EXPECT_EQ(psp_load_float(reg(R_T3) + 4 * i), 0.0f);
        }
        // The stack arguments are the callee's to overwrite: the next call must set its own.
        for (int i = 0; i < w; ++i) psp_store_u32(sp + 4 * i, 0x5EEDF00Du + 4 * i);
      });
    }
    // Size 3 over the kind's reference size 2 gives the scale of 1.5 expected below.
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 3.0f);
    psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + 64, 2.0f);
  }
  // Clears the records of the last run but leaves crossed and answer alone, so those carry over
  // from one call to the next within a test.
  void go(u32 step, u32 variant) {
    log.clear();
    offsets.clear();
    burst.clear();
    rotation.clear();
    scale.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    reg(R_A1) = variant;
    call(em::em15_action_fan_volley::address);
  }
};

TEST_F(Em15FanVolleyTest, StartAndPassThrough) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  go(0, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, std::vector<Call>{motion(47)});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  go(1, 0);  // step 1 runs the step-2 tests at once
  EXPECT_EQ(step(), 2u);
  // Variant 0 asks just for frames 176 and 254; the test of frame 10 belongs to variant 1.
  EXPECT_EQ(names(), (Names{"window", "window"}));
}

TEST_F(Em15FanVolleyTest, EffectBurstOfVariantOne) {
  crossed = {10.0f};
  go(1, 1);
  EXPECT_EQ(names(), (Names{"matches", "window", "slot", "random", "burst_e", "burst_d", "window", "window"}));
  EXPECT_EQ(log[2], (Call{"slot", {RECORD, KIND}}));
  EXPECT_EQ(log[3], (Call{"random", {WORK, 1}}));
  // Slot 2 selects 2 * 32 = 64 in the first table and 2 * 16 = 32 in the second.
  EXPECT_EQ(log[4], (Call{"burst_e", {8780, ACTOR, 0x194A0 + 64, 0x19A20 + 32, 12, 16, 34}}));
  EXPECT_EQ(log[5], (Call{"burst_d", {8525, ACTOR, 0x194A0 + 64, 0x19A20 + 32, 0, 7, 34}}));
  // burst holds words 0 to 4 of the first spawn and 5 to 8 of the second. Words 0, 1, 5 and 6 are
  // addresses in the stack frame, so their contents are checked through rotation and scale.
  EXPECT_EQ(burst[2], 0x09D305F0u);
  EXPECT_EQ(burst[3], 0x09D30608u);
  EXPECT_EQ(burst[4], 0x09D30618u);
  EXPECT_EQ(burst[7], 0x09D30640u);
  EXPECT_EQ(burst[8], 0x09D306A8u);
  const f32 angle = 16384.0f * 360.0f / 65536.0f / 360.0f * 6.28318548f;
  EXPECT_EQ(rotation, (std::vector<f32>{0.0f, 0.0f, angle, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(scale, (std::vector<f32>{1.5f, 1.5f, 1.5f, 0.0f, 1.5f, 1.5f, 1.5f, 0.0f}));
  // No burst for another id, a missing slot, a frame not crossed, or variant 0.
  answer["slot"] = 0xFF;
  go(2, 1);
  EXPECT_EQ(names(), (Names{"matches", "window", "slot", "window", "window"}));
  answer["slot"] = 2;
  // The shorter call lists also show the order of the conditions: id first, then the frame, then
  // the slot.
  answer["matches"] = 0;
  go(2, 1);
  EXPECT_EQ(names(), (Names{"matches", "window", "window"}));
  answer["matches"] = 1;
  crossed = {};
  go(2, 1);
  EXPECT_EQ(names(), (Names{"matches", "window", "window", "window"}));
  crossed = {10.0f};
  go(2, 0);
  EXPECT_EQ(names(), (Names{"window", "window"}));
}

TEST_F(Em15FanVolleyTest, Fans) {
  crossed = {176.0f};
  struct Case { u32 variant, seed; std::vector<u32> offsets; };
  // 0xCF sets all bits of the byte except 4 and 5 and must still give the narrow fan. Variant 2
  // takes the five shots just as variant 1 does.
  const Case cases[] = {{0, 0x00, {0, 1820, 63717}}, {0, 0xCF, {0, 1820, 63717}}, {0, 0x10, {0, 3641, 61896}},
                        {0, 0x20, {0, 3641, 61896}}, {0, 0x30, {0, 3641, 61896}},
                        {1, 0, {0, 5461, 60076, 10923, 54614}}, {2, 0, {0, 5461, 60076, 10923, 54614}}};
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    // The id is made not to match, and the shots must come all the same.
    answer["matches"] = 0;
    go(2, c.variant);
    EXPECT_EQ(offsets, c.offsets) << c.variant << " " << c.seed;
    EXPECT_EQ(count("shot"), c.offsets.size());
    for (const Call& k : log)
      if (k.what == "shot") { EXPECT_EQ(k, (Call{"shot", {MANAGER, ACTOR, 34, 6, 0, 0}})); }
  }
}

TEST_F(Em15FanVolleyTest, RecoveryAndEnd) {
  crossed = {254.0f};
  go(2, 0);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log.back(), motion(115));
  running(true, 0);
  go(3, 0);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  go(3, 0);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  // Step 4 has no branch, so the idle call is not repeated.
  go(4, 0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
