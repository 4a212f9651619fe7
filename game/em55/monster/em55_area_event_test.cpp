// The em55 area event: the point by the remapped area id and the flag, the two sounds before the
// objects, the two class-0x02 objects, the class-0x0D effect and the camera request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, CAMERA = 0x08C20000;
// The kind stored in the monster is also the index into the sound byte table, so both stores in
// the set-up must use the same number.
constexpr u32 KIND = 55;
using Log = std::vector<std::string>;

// Each faked sound, spawn and camera call adds one line of text to the log, the point included
// where it has one, so a single comparison covers the order of the calls as well as their
// positions.
class Em55AreaEventTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    // The top bit is set on purpose for the check below: the byte must arrive sign-extended, as
    // 0xFFFFFF85.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0x85);
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Every read gives a new number, and the sound fake expects the latest one, so flags read
      // once and reused for the second sound would fail.
      reg(R_V0) = ++flags;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFF85u);
      EXPECT_EQ(reg(R_A3), flags);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T2), 10u);
      note("sound " + std::to_string(reg(R_A1)) + at(reg(R_T1)));
    });
    fake_fn(gs::spawn_class02_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 9u);
      EXPECT_EQ(guest_regs.f[12], 3.0f);
      note("02 " + std::to_string(reg(R_A3)) + at(reg(R_T0)));
    });
    fake_fn(gs::spawn_class0d_at_entity_matched::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(guest_regs.f[12], 30.0f);
      note("0d" + at(reg(R_A1)));
    });
    fake_fn(eb::camera_shake_from_actor_ranged::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      EXPECT_EQ(reg(R_A3), 2u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 44), GuestTest::RETURN_POINT);  // ra +44 of the 48-byte frame
      note("camera");
    });
  }
  void note(const std::string& s) { log.push_back(s); }
  // The cast to int drops nothing, as the points in use are whole numbers.
  std::string at(u32 p) {
    EXPECT_EQ(p, reg(R_SP) + 16);  // the 48-byte frame's point
    return " " + std::to_string(static_cast<int>(psp_load_float(p))) + "," +
           std::to_string(static_cast<int>(psp_load_float(p + 4))) + "," +
           std::to_string(static_cast<int>(psp_load_float(p + 8)));
  }
  // Runs one event and returns the first sound's point as text. "sound 69 " is 9 characters long,
  // so what follows is "x,y,z".
  std::string event(u32 area, u32 flag) {
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, area);
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = flag;
    call(em::em55_area_event::address);
    EXPECT_EQ(log.size(), 6u);
    return log.empty() ? "" : log.front().substr(9);
  }
  Log log;
  u32 flags = 0;
};

TEST_F(Em55AreaEventTest, PointByAreaAndFlag) {
  const struct {
    // The flag is tested as a whole word: 0x100 has a zero low byte but still counts as set, so
    // area 12 keeps its y of 1500. In area 5 a flag of 0 changes nothing, as only area 12 has the
    // low point.
    u32 area, flag;
    const char* point;
  } cases[] = {{176, 0, "10069,1630,16847"}, {28, 1, "10900,500,20158"}, {12, 1, "7300,1500,12400"},
               {12, 0, "7300,500,12400"},    {12, 0x100, "7300,1500,12400"}, {5, 0, "7300,1500,12400"},
               {0xFFFF, 0, "7300,1500,12400"}};
  for (const auto& c : cases) EXPECT_EQ(event(c.area, c.flag), c.point) << c.area << " " << c.flag;
  // An area flagged for the remap takes its counterpart's point; 0xFFFF as counterpart keeps it.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  // Both tables hold one halfword per area id, hence the factor 2.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 176);
  EXPECT_EQ(event(40, 0), "10069,1630,16847");
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 0xFFFF);
  EXPECT_EQ(event(40, 0), "7300,1500,12400");
  // The id 0xFFFF is not remapped even when its table slots say so; otherwise area 28's point
  // would come out here.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 0xFFFF, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 0xFFFF, 28);
  EXPECT_EQ(event(0xFFFF, 0), "7300,1500,12400");
}

TEST_F(Em55AreaEventTest, SoundsThenObjectsThenCamera) {
  event(28, 0);
  EXPECT_EQ(log, (Log{"sound 69 10900,500,20158", "sound 68 10900,500,20158", "02 0 10900,500,20158",
                      "02 1 10900,500,20158", "0d 10900,500,20158", "camera"}));
  EXPECT_EQ(flags, 2u);  // the draw flags are read for each sound
}

}  // namespace
