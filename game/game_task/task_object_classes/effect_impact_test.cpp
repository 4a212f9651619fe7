/*
 * Checks which effects an impact sets off, and in what order, by replacing the routines it calls
 * with fakes that write one text line per call. SetUp builds an effect, its owner and a matching
 * area, and installs the fakes; impact() then sets the kind, sub-variant and contact mode, runs
 * the routine and returns the log to be compared with a literal list. Since whole lists are
 * compared, a missing, extra or reordered call fails just as a wrong argument does. Arguments that
 * are the same on every path are asserted inside the fakes instead of logged.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Distinct addresses let the log show which pointer reached a call: 8c30000 is the contact point,
// while 8c00040 is the effect's own position.
constexpr u32 POINT = 0x08C30000;
constexpr u32 CAMERA = 0x08C40000;
constexpr u32 SOUNDS = 0x08C50000;
// Used twice by the routine: as the index into the sound byte table and as the last integer
// argument of the class-c spawn.
constexpr u32 OWNER_KIND = 7;

class EffectImpactTest : public TaskClassTest {
 protected:
  // The fake record match's answer; the owner's burst sound is requested only when it is 1.
  u32 in_owner_area = 1;
  // Handed back in f0 by the fake cosine, and expected in f12 when the sound level is set.
  f32 cosine = 0.0f;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, OWNER_KIND);
    psp_store_u8(0x089aa1c8 + OWNER_KIND, 0xFE);  // -2
    // Wider than a halfword on purpose: the yaw is masked with 0xFFFF, so the spawns must log
    // 2345.
    psp_store_u32(OBJECT + 148, 0x12345);
    // The effect's area and the game state's current area must be equal, or the routine returns
    // without a call.
    psp_store_u16(OBJECT + 24, 6);
    psp_store_u16(STATE + 0x6AF0E, 6);
    // Writes no log line; its 0x60 is checked as a3 of the sound request that follows.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // Inside the impact's 48-byte frame: its ra at +44, its s1 (the effect) at +32.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 44), GuestTest::RETURN_POINT);
      EXPECT_EQ(reg(R_S1), OBJECT);
      reg(R_V0) = 0x60;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The table byte 0xFE must arrive sign-extended, not as 254.
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x60u);
      EXPECT_EQ(reg(R_T0), 0u);
      log("rs " + str(reg(R_A1)) + " " + hex(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    fake_fn(gs::managed_object_spawn_class_c::address, [this] {
      log("class_c " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class14_at_position::address, [this] {
      log("class14 " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      log("class0e " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class11_at_position::address, [this] {
      log("class11 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    logged(eb::camera_effect_at_position::address, "camera", {R_A0, R_A1, R_A2});
    logged(gt::spawn_task_object_12::address, "spawn12", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::spawn_task_object_07::address, "spawn07", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::actor_spawn_kind_object::address, "kind_object", {R_A0, R_A1});
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      log("in_area " + hex(reg(R_A0)));
      reg(R_V0) = in_owner_area;
    });
    // The 0xA5 returned here must turn up as the fifth argument of the effect's sound request.
    fake_fn(gt::task_object_serial_flags::address, [this] {
      log("serial " + hex(reg(R_A0)));
      reg(R_V0) = 0xA5;
    });
    // This request takes eleven arguments: eight in registers and three stack words at sp +0 to
    // +8. Those three are logged without spaces, so zeros read as 000.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      log("effect_sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + str(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " +
          hex(psp_load_u32(reg(R_SP))) + hex(psp_load_u32(reg(R_SP) + 4)) + hex(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(eb::facing_cosine_to_player::address, [this] {
      log("cosine " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      guest_regs.f[0] = cosine;
    });
    fake_fn(eb::sound_level_byte_set::address, [this] {
      log("level " + hex(reg(R_A0)) + " " + std::to_string(guest_regs.f[12]));
    });
  }
  // The log is cleared first, so one test can run many cases without earlier calls leaking in.
  Events impact(u32 kind, u32 mode, u32 sub = 0) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u8(OBJECT + 139, sub);
    events.clear();
    reg(R_A0) = OBJECT;
    // Passed as a full word, so the routine's own narrowing to a halfword is tested too.
    reg(R_A1) = mode;
    reg(R_A2) = POINT;
    run(gt::effect_impact::address);
    return take();
  }
};

// What kinds 8 and 3 share in the air. The owner's sound must stay second, because a later test
// removes it by position.
const Events BURST_AIR = {"in_area 8c10000",
                          "rs 57 8c00040 17",
                          "serial 8c00000",
                          "effect_sound 8c50000 1 79 0 a5 0 8c00040 17 000",
                          "class0e 8c30000 1 0.450000",
                          "class11 8c30000 2345 4 0 0.450000",
                          "class11 8c30000 2345 9 0 3.000000"};

TEST_F(EffectImpactTest, ReactionsByKind) {
  struct Case {
    u32 kind, mode, sub;
    Events want;
  };
  // Contact on the ground adds two calls at the end and changes none of the earlier ones.
  Events burst_ground = BURST_AIR;
  burst_ground.insert(burst_ground.end(), {"class11 8c30000 2345 11 0 3.000000", "camera 8c40000 5 8c30000"});
  // Lines from logged() print hexadecimal, so spawn12's 28 and 27 are 40 and 39 and spawn07's e is
  // 14; the sound numbers after rs are decimal. Mode 0x10000 narrows to 0 and counts as ground,
  // while 0xFFFF doesn't. Kinds the routine doesn't handle must log nothing.
  const Case cases[] = {
      {13, 0, 0,
       {"rs 37 8c00040 14", "class_c 8c30000 2345 17 7 1.000000", "camera 8c40000 4 8c30000",
        "spawn12 8c80000 8c10000 8c30000 28"}},
      {13, 2, 0,
       {"rs 37 8c00040 14", "class_c 8c30000 2345 17 7 1.000000", "camera 8c40000 4 8c30000",
        "spawn12 8c80000 8c10000 8c30000 28"}},
      // Kind 9, sub-variant 1: whatever the mode.
      {9, 0, 1, {"rs 62 8c00040 3", "class14 8c30000 29 0 1.200000", "spawn07 8c80000 8c10000 8c30000 e"}},
      {9, 2, 1, {"rs 62 8c00040 3", "class14 8c30000 29 0 1.200000", "spawn07 8c80000 8c10000 8c30000 e"}},
      // Another sub-variant: subtype 33 only on the ground.
      {9, 0, 2,
       {"rs 59 8c00040 3", "class_c 8c30000 2345 32 7 1.000000", "spawn07 8c80000 8c10000 8c30000 7",
        "class_c 8c30000 2345 33 7 1.000000"}},
      {9, 2, 0, {"rs 59 8c00040 3", "class_c 8c30000 2345 32 7 1.000000", "spawn07 8c80000 8c10000 8c30000 7"}},
      {8, 2, 0, BURST_AIR},
      {8, 0, 0, burst_ground},
      {8, 0x10000, 0, burst_ground},  // the mode is a halfword
      {8, 0xFFFF, 0, BURST_AIR},      // -1 behaves like 2
      // Kind 2 sounds at the contact point.
      {2, 0, 0,
       {"rs 15 8c30000 3", "class_c 8c30000 2345 45 7 1.000000", "kind_object 8c10000 8c30000",
        "camera 8c40000 4 8c30000", "spawn12 8c80000 8c10000 8c30000 27"}},
      {0, 0, 0, {}},
      {1, 0, 0, {}},
      {4, 0, 0, {}},
      {12, 0, 0, {}},
      {14, 0, 0, {}},
      {255, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.kind) + " " + hex(c.mode) + " " + str(c.sub));
    EXPECT_EQ(impact(c.kind, c.mode, c.sub), c.want);
  }
}

// Kind 3 runs the same burst as kind 8, but the level must be set before the burst's sounds. The
// cosine call gets the game state, then the effect's velocity at +160 and its position at +64.
TEST_F(EffectImpactTest, Kind3SetsTheLevelByTheFacing) {
  for (f32 v : {-1.0f, 0.0f, 0.5f}) {
    SCOPED_TRACE(v);
    cosine = v;
    Events want = {"cosine 8c60000 8c000a0 8c00040", "level 8c50000 " + std::to_string(v)};
    want.insert(want.end(), BURST_AIR.begin(), BURST_AIR.end());
    EXPECT_EQ(impact(3, 2), want);
  }
}

TEST_F(EffectImpactTest, BurstSoundOnlyForAnOwnerInItsArea) {
  in_owner_area = 0;
  Events want = BURST_AIR;
  // Drops the owner's rs line only: the effect's own sound and the spawns don't depend on the
  // record match.
  want.erase(want.begin() + 1);
  EXPECT_EQ(impact(8, 2), want);
  in_owner_area = 2;  // only 1 counts
  EXPECT_EQ(impact(8, 2), want);
}

// Area 7 against the effect's 6. The five kinds listed are those that do something when the areas
// match, so an empty list proves the area test and not an unhandled kind.
TEST_F(EffectImpactTest, NothingOutsideTheCurrentArea) {
  psp_store_u16(STATE + 0x6AF0E, 7);
  for (u32 kind : {13u, 9u, 8u, 3u, 2u}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(impact(kind, 0, 1).empty());
  }
}

}  // namespace
