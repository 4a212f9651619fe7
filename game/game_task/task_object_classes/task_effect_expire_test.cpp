/*
 * Runs the effect expiry routine on a hand-built object in emulated memory and checks which calls
 * it makes, with which arguments, and what it leaves in the object. Set-up points the case table
 * at the four endings and replaces the callees with fakes that log their register arguments as
 * text. Each test picks a kind, runs the routine through one helper, then compares the ordered log
 * and two object fields.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 WORK = 0x08C96000, MAP = 0x08C97000, VT = 0x08CA0000, VT_36 = 0x08CA0100;
constexpr u32 IMPACT_CASE = 0x09b7e678, QUIET_CASE = 0x09b7e6f8, CRATER_CASE = 0x09b7e74c, DEFAULT_CASE = 0x09b7e9f0;
constexpr u32 AREA = 0x6AF0E;

using Events = std::vector<std::string>;

class TaskEffectExpireTest : public TaskClassTest {
 protected:
  // Values handed out by the random16 fake, front first. Once the queue is empty the fake returns
  // 0, so leftovers show how many draws were made.
  std::vector<u32> randoms;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u16(STATE + AREA, 3);
    // Matches the area halfword stored in STATE, which lets the crater case spawn; a different
    // value here makes it skip the probe, spawns and random draws.
    psp_store_u16(OBJECT + 24, 3);
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 36, VT_36);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, 9);
    // Wider than 16 bits on purpose: the routine loads a halfword, so the spawns must receive abcd
    // without the leading 2.
    psp_store_u32(OBJECT + 148, 0x2ABCD);
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 10.0f * (i + 1));
    // Every table entry needs a valid case address because the routine jumps through it for kinds
    // below 42; the overrides must come after this loop.
    for (u32 k = 0; k < 42; ++k) psp_store_u32(EXPIRY_CASES + 4 * k, DEFAULT_CASE);
    psp_store_u32(EXPIRY_CASES + 4 * 5, IMPACT_CASE);
    psp_store_u32(EXPIRY_CASES + 4 * 6, QUIET_CASE);
    for (u32 k : {36u, 37u, 38u}) psp_store_u32(EXPIRY_CASES + 4 * k, CRATER_CASE);
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0))); });
    fake_fn(gt::task_effect_impact::address, [this] {
      log("impact " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(psp_load_float(reg(R_A2))) + " " +
          std::to_string(psp_load_float(reg(R_A2) + 8)));
    });
    fake_fn(game::game_sub::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      // The probe's float result replaces y in the spawn point, so spawns log y=7 rather than the
      // object's own 20.
      guest_regs.f[0] = 7.0f;
      log("probe");
    });
    const auto spawn11 = [this](const char* name) {
      return [this, name] {
        log(std::string(name) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
            std::to_string(guest_regs.f[12]) + " y=" + std::to_string(psp_load_float(reg(R_A0) + 4)) +
            (std::string(name) == "c11p" ? " t0=" + str(reg(R_T0)) : ""));
      };
    };
    fake_fn(game::game_sub::spawn_class11_at_position_c::address, spawn11("c11p"));
    fake_fn(game::game_sub::spawn_class11_at_position_d::address, spawn11("c11"));
    fake_fn(game::game_sub::spawn_class08_at_position::address, [this] {
      log("c08 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + std::to_string(guest_regs.f[12]) +
          " x=" + std::to_string(psp_load_float(reg(R_A0))) + " z=" + std::to_string(psp_load_float(reg(R_A0) + 8)));
    });
    fake_fn(game::eboot::random16::address, [this] {
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
  }
  // Byte +29 and the three words at +120 are refilled before each run, so a cleared byte or an
  // installed state can't be left over from an earlier call.
  void expire(u32 kind) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u8(OBJECT + 29, 0x44);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 120 + 4 * i, 1);
    reg(R_A0) = OBJECT;
    run(gt::task_effect_expire::address);
  }
  // Only the middle word carries the value, which lands at OBJECT + 124 when installed; zero there
  // means no state is installed.
  void set_state(u32 at, u32 a) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(at + 4 * i, i == 1 ? a : 0);
  }
};

// The default and kinds of 42 or more: only virtual +36; nothing else changes.
TEST_F(TaskEffectExpireTest, DefaultCallsVirtual36) {
  // 41 is the last table entry, while 42 and 255 fail the bounds check and reach the default
  // without reading the table.
  for (u32 kind : {0u, 41u, 42u, 255u}) {
    expire(kind);
    EXPECT_EQ(take(), (Events{"v36 " + hex(OBJECT)})) << kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 0x44u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 1u);
  }
}

// The impact with a copy of the position; the quiet end; both install their state when set.
TEST_F(TaskEffectExpireTest, ImpactAndQuiet) {
  set_state(IMPACT_STATE, 0x91);
  expire(5);
  EXPECT_EQ(take(), (Events{"impact " + hex(OBJECT) + " 1 10.000000 30.000000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x91u);
  set_state(QUIET_STATE, 0);
  expire(6);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 1u);
  set_state(QUIET_STATE, 0x92);
  expire(6);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x92u);
}

// The crater in the current area: five class-0x11 objects on the floor by the kind's scale, then
// a dust object at a random offset with a random size; outside it nothing but +29 and the state.
TEST_F(TaskEffectExpireTest, CraterByKind) {
  set_state(CRATER_STATE, 0x93);
  const struct {
    u32 kind;
    f32 scale;
  } kinds[] = {{36, 1.3f}, {38, 1.2f}, {37, 1.0f}};
  for (const auto& k : kinds) {
    // Consumed in the order x, z, size. 250 % 200 - 100 + 10 gives x = -40, 65535 % 200 - 100 + 30
    // gives z = 65, and 199 % 100 gives a size of 1.196 * 13 = 15.548 for kind 36.
    randoms = {250, 0xFFFF, 199};
    expire(k.kind);
    const std::string s = std::to_string(k.scale);
    const f32 size = (static_cast<f32>(199 % 100) / 100.0f * 0.4f + 0.8f) * (k.scale * 10.0f);
    const f32 x = (static_cast<f32>(250 % 200) - 100.0f) + 10.0f;
    const f32 z = (static_cast<f32>(0xFFFF % 200) - 100.0f) + 30.0f;
    EXPECT_EQ(take(), (Events{"probe", "c11p 24 9 abcd " + s + " y=7.000000 t0=0", "c11 25 9 0 " + s + " y=7.000000",
                              "c11 25 9 3 " + s + " y=7.000000", "c11 25 9 6 " + s + " y=7.000000",
                              "c11 25 9 9 " + s + " y=7.000000", "c11p 27 9 abcd " + s + " y=7.000000 t0=0",
                              "c08 9 1 0 " + std::to_string(size) + " x=" + std::to_string(x) +
                                  " z=" + std::to_string(z)}))
        << k.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x93u);
    EXPECT_TRUE(randoms.empty());
  }
  psp_store_u16(OBJECT + 24, 4);
  randoms = {1};
  expire(36);
  EXPECT_TRUE(take().empty());
  // The queued value survives, so no random number is drawn outside the current area.
  EXPECT_EQ(randoms.size(), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x93u);
}

}  // namespace
