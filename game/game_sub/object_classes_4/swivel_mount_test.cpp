// The swivel mount: the update's steering players (motion, frame, reach, area), its sounds and
// their quiet frames, its rest, and the draw of its two parts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/swivel_mount.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the mount's guest routines on records laid out in emulated memory and checks what they
// leave behind. The fixture fills a record, its placement and the global pointers, and puts fakes
// in place of the player, animation and sound calls; these check their arguments and answer from
// the players array. A test edits that array, then update() copies it into guest memory and runs
// one frame, so a change made between updates reaches the next one. Sound requests gather in one
// list, in order, until a test clears it. The draw, init, start, submit and destructor are run
// directly.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 PLAYER_MANAGER = 0x08DC0000;
constexpr u32 PLAYERS = 0x08DD0000;  // 0x1000 each
constexpr u32 SOUND_MANAGER = 0x08DE0000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// The defaults describe a player that steers: x matches the mount's point at (1000, 50, 2100) and
// z is 100 short of it, inside the 200-unit reach. A test can therefore break one condition by
// changing one field.
struct Player {
  bool present = true, in_area = true, frame_reached = true;
  u32 motion = 414;
  f32 x = 1000, y = 0, z = 2000;
  u32 yaw = 0x1234, lean = 0x0100;
};

// Slot n's guest record sits at PLAYERS + 0x1000 * n, which lets a fake turn the address it is
// given back into an index into players.
class SwivelMountTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // The fill pattern carries each word's own offset, so no field starts as a convenient zero;
    // the fields the tests depend on are set explicitly below.
    for (u32 a = RECORD; a < RECORD + 64; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u8(RECORD + AREA_SUB_RECORD_KIND, 30);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    // With options and both timers at 0, a steered change sounds on the first update, and at the
    // mount's point.
    psp_store_u32(RECORD + AREA_SWIVEL_MOUNT_OPTIONS, 0);
    psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET, 0);
    psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET, 0);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // Both motion bits, 0x200 and 1, are set, so motions 414 and 1414 are allowed unless a test
    // narrows the flags.
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x201);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u8(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_LOWER_PART, 4);
    psp_store_u8(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_LOWER_PART + 2, 6);
    psp_store_u8(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_TURN_SOUND, 40);
    psp_store_u8(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_TIP_SOUND, 41);
    // Half a turn, where 0x10000 is the full circle. It differs from the steered yaws used here,
    // so a mount at rest is easy to tell.
    psp_store_u16(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_REST_YAW, 0x8000);
    const f32 point[4] = {1000, 50, 2100, 1};
    for (u32 i = 0; i < 4; ++i) psp_store_float(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_POINT + 4 * i, point[i]);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      ASSERT_LT(reg(R_A1), 4u);
      reg(R_V0) = players[reg(R_A1)].present ? PLAYERS + 0x1000 * reg(R_A1) : 0;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      reg(R_V0) = players[(reg(R_A0) - PLAYERS) / 0x1000].in_area ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      // The argument points 128 bytes into the player's record; the integer division below still
      // yields the slot, as 0x1080 / 0x1000 is 1.
      EXPECT_EQ((reg(R_A0) - PLAYERS) % 0x1000, 128u);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 66.0f);
      reg(R_V0) = players[(reg(R_A0) - PLAYERS) / 0x1000].frame_reached ? 1 : 0;
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      check_sound();
      EXPECT_EQ(reg(R_T2), 0u);
      EXPECT_EQ(reg(R_T3), 0u);
      sounds.push_back("unplaced " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      check_sound();
      // The placed request passes the address of the point inside the placement, and a 1 where the
      // unplaced request has 0.
      EXPECT_EQ(reg(R_T2), PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_POINT);
      EXPECT_EQ(reg(R_T3), 1u);
      sounds.push_back("at " + std::to_string(reg(R_A2)));
    });
    // A default Player is present, so the slots are emptied here and each test fills the ones it
    // wants.
    for (u32 i = 0; i < 4; ++i) players[i].present = false;
  }
  void check_sound() {
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 128u);
    EXPECT_EQ(reg(R_T1), 30u);
    // The first eight integer arguments arrive in a0 to t3; the three after them are read from the
    // guest stack at sp + 0, 4 and 8.
    for (u32 w = 0; w < 12; w += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + w), 0u);
  }
  void place_players() {
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = PLAYERS + 0x1000 * i;
      psp_store_u16(p + PLAYER_CHARACTER_MOTION_ID, players[i].motion);
      psp_store_float(p + PLAYER_CHARACTER_POSITION_QUAD, players[i].x);
      psp_store_float(p + PLAYER_CHARACTER_Y, players[i].y);
      psp_store_float(p + PLAYER_CHARACTER_POSITION_QUAD + 8, players[i].z);
      // The yaw is stored as a whole word, while motion and lean are halfwords, so a yaw such as
      // 0x11234 reaches the update with its upper bits intact.
      psp_store_u32(p + PLAYER_CHARACTER_YAW, players[i].yaw);
      psp_store_u16(p + PLAYER_CHARACTER_LEAN_ANGLE, players[i].lean);
    }
  }
  void update() {
    place_players();
    reg(R_A0) = RECORD;
    run(gs::area_swivel_mount_update::address);
  }
  static u32 yaw() { return psp_load_u16(RECORD + AREA_SWIVEL_MOUNT_YAW); }
  // The pitch is signed, so its halfword is sign-extended: 0xFF00 reads as -256.
  static s32 pitch() { return static_cast<s16>(psp_load_u16(RECORD + AREA_SWIVEL_MOUNT_PITCH)); }
  Player players[4];
  std::vector<std::string> sounds;
};

// Whether one player in slot 1 steers: present, in the area, in motion 414 (bit 0x200) or 1414
// (bit 1), past frame 66, within 200 units on the ground plane.
TEST_F(SwivelMountTest, APlayerSteersOnlyInAnAllowedMotionPastItsFrameWithinReach) {
  struct Case {
    const char* what;
    Player p;
    u32 flags;
    bool steers;
  };
  Player base;
  Player far = base;
  // This lies 200.5 units from the point's z of 2100, just over the limit; the edge case at 2300
  // is exactly 200 and still steers.
  far.z = 2300.5f;
  Player edge = base;
  edge.z = 2300;
  Player high = base;
  high.y = 9000;  // the height does not count
  Player nan = base;
  // Ordered comparisons with NaN are false, so a reach check that merely rejected distances above
  // 200 would let this player steer.
  nan.x = std::numeric_limits<f32>::quiet_NaN();
  Player motion_b = base;
  motion_b.motion = 1414;
  Player other = base;
  other.motion = 415;
  Player early = base;
  early.frame_reached = false;
  Player away = base;
  away.in_area = false;
  const Case cases[] = {
      {"near", base, 0x201, true},        {"at 200", edge, 0x201, true},    {"past 200", far, 0x201, false},
      {"high", high, 0x201, true},        {"NaN", nan, 0x201, false},       {"1414", motion_b, 0x001, true},
      {"414 without its bit", base, 0x001, false}, {"1414 without its bit", motion_b, 0x200, false},
      {"other motion", other, 0x201, false}, {"early", early, 0x201, false}, {"away", away, 0x201, false},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 4; ++i) players[i].present = false;
    // Slot 0 stays empty, which also shows that the update looks past an absent player.
    players[1] = c.p;
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    // These values match neither the steered nor the rest pose, so an update that wrote nothing
    // would fail in every case.
    psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_YAW, 0x1111);
    psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_PITCH, 0x0200);
    // Timers at 5 are still running after one update, so the changes of pose stay silent and the
    // sound list remains empty from case to case.
    psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET, 5);
    psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET, 5);
    update();
    EXPECT_EQ(yaw(), c.steers ? 0x1234u : 0x8000u) << c.what;
    EXPECT_EQ(pitch(), c.steers ? 0x0100 : 0) << c.what;
    EXPECT_TRUE(sounds.empty());
  }
}

// A change sounds when its timer is out, then holds that sound 10 frames; the pose follows every
// update; the options pick an unplaced sound; the later steering slot decides.
TEST_F(SwivelMountTest, ChangesSoundWithTheirOwnQuietFrames) {
  players[0] = Player{};
  // The yaw will go from 0 to 0x1234 and the pitch from 0 to 0x0100, so both sounds are due, the
  // turn before the tip.
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_YAW, 0);
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_PITCH, 0);
  update();
  EXPECT_EQ(sounds, (std::vector<std::string>{"at 40", "at 41"}));
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET), 10u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET), 10u);
  sounds.clear();
  players[0].lean = 0x0300;
  update();  // the timers are still counting: no sound, the pose follows
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(pitch(), 0x0300);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET), 9u);
  // Together with the update above, these make nine steps down from 10, leaving 1.
  for (u32 n = 0; n < 8; ++n) update();
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET), 1u);
  players[0].lean = 0x0400;
  players[0].yaw = 0x11234;  // a yaw word past 16 bits always differs
  psp_store_u32(RECORD + AREA_SWIVEL_MOUNT_OPTIONS, AREA_SWIVEL_MOUNT_UNPLACED_SOUNDS);
  // The timer steps from 1 to 0 before it is tested, so the tenth update after a sound is the
  // first that can sound again.
  update();
  EXPECT_EQ(sounds, (std::vector<std::string>{"unplaced 40", "unplaced 41"}));
  // Just the low 16 bits are kept, so the next update compares 0x11234 with 0x1234 and finds a
  // change once more.
  EXPECT_EQ(yaw(), 0x1234u);
  sounds.clear();
  // The yaw counts as changed in all ten updates but sounds in the tenth alone, when its timer
  // runs out. The lean stays at 0x0400, equal to the stored pitch, so the tip is silent.
  for (u32 n = 0; n < 10; ++n) update();
  EXPECT_EQ(sounds, (std::vector<std::string>{"unplaced 40"}));
  // Two steering players: both run their steps, the later one's pose stays; the first one's
  // sounds hold the second one's back.
  sounds.clear();
  players[2] = Player{};
  players[2].yaw = 0x4321;
  players[2].lean = 0xFF00;
  psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET, 0);
  psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET, 0);
  // Slot 0 runs first: its yaw word 0x11234 requests sound 40 and starts the turn timer, while its
  // lean 0x0400 equals the stored pitch. Slot 2 then changes both angles, but the turn timer now
  // holds its sound back, so it adds 41 and no second 40.
  update();
  EXPECT_EQ(yaw(), 0x4321u);
  EXPECT_EQ(pitch(), -256);
  EXPECT_EQ(sounds, (std::vector<std::string>{"unplaced 40", "unplaced 41"}));
}

// Going to rest changes both angles while the timers are at 0, when a steered change would sound,
// so the silence comes from the rest path itself.
TEST_F(SwivelMountTest, WithNobodySteeringItRestsWithoutSound) {
  players[3] = Player{};
  players[3].present = false;
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_YAW, 0x1234);
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_PITCH, 0x0500);
  update();
  EXPECT_EQ(yaw(), 0x8000u);
  EXPECT_EQ(pitch(), 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET), 0u);  // a timer at 0 stays
}

// The lower part turned by the yaw at the point; the upper part 100 up and 75 along the yaw,
// tipped by minus its pitch first and turned second.
TEST_F(SwivelMountTest, DrawTurnsTheLowerPartAndTipsTheUpperOne) {
  // 0x4000 is a quarter turn and 0x1000 a sixteenth, which give the PI / 2 and -PI / 8 in the
  // expected matrices.
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_YAW, 0x4000);
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_PITCH, 0x1000);
  std::vector<std::vector<f32>> matrices;
  std::vector<u32> parts;
  // This fake really adds, because the upper part's position depends on the sum. Each component is
  // read before it is written, so the result may be stored over an input.
  fake_fn(eb::vec4_add::address, [&] {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_float(reg(R_A0) + i, psp_load_float(reg(R_A1) + i) + psp_load_float(reg(R_A2) + i));
    }
  });
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    std::vector<f32> m;
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
    matrices.push_back(m);
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    parts.push_back(reg(R_A3));
  });
  reg(R_A0) = RECORD;
  run(gs::area_swivel_mount_draw::address);
  EXPECT_EQ(parts, (std::vector<u32>{4, 6}));
  EXPECT_EQ(calls(eb::vec4_add::address), 1u);
  ASSERT_EQ(matrices.size(), 2u);
  const double a = PI / 2, b = -PI / 8;
  // These matrices are for row vectors: each row is the image of an axis, and the translation sits
  // in elements 12 to 14.
  const double ry[3][3] = {{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}};
  const double rx[3][3] = {{1, 0, 0}, {0, std::cos(b), std::sin(b)}, {0, -std::sin(b), std::cos(b)}};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      EXPECT_NEAR(matrices[0][4 * i + j], ry[i][j], 1e-6);
      double s = 0;
      // With row vectors the left factor acts first, so rx * ry tips the part and then turns it.
      // The reverse product would tip it about the fixed world x axis.
      for (u32 k = 0; k < 3; ++k) s += rx[i][k] * ry[k][j];
      EXPECT_NEAR(matrices[1][4 * i + j], s, 1e-6) << i << j;
    }
  }
  EXPECT_EQ(matrices[0][12], 1000.0f);
  EXPECT_EQ(matrices[0][13], 50.0f);
  EXPECT_EQ(matrices[0][14], 2100.0f);
  // At a quarter turn the part's z axis becomes (sin, 0, cos) = (1, 0, 0), so the 75 units go to
  // x, 1000 + 75, and z stays 2100. The height is 50 + 100. x and z need a tolerance because they
  // pass through a rounded sine and cosine.
  EXPECT_NEAR(matrices[1][12], 1075.0f, 1e-3);
  EXPECT_EQ(matrices[1][13], 150.0f);
  EXPECT_NEAR(matrices[1][14], 2100.0f, 1e-3);
  EXPECT_EQ(matrices[1][15], 1.0f);
}

TEST_F(SwivelMountTest, InitStartQueueAndDestructor) {
  put_handler(SWIVEL_MOUNT_START_STATE, 0x0C000000);
  psp_store_u32(PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_OPTION_WORD, 0x55);
  reg(R_A0) = RECORD;
  reg(R_A1) = PARAMS;
  // The placement is cleared so that the value found after the run must come from a1.
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0);
  run(gs::area_swivel_mount_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SWIVEL_MOUNT_OPTIONS), 0x55u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  put_handler(SWIVEL_MOUNT_RUN_STATE, 0x0B000000);
  // Non-zero values show what the start state resets: both timers and the yaw go to 0, while the
  // pitch keeps its 7.
  psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET, 3);
  psp_store_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET, 4);
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_YAW, 9);
  psp_store_u16(RECORD + AREA_SWIVEL_MOUNT_PITCH, 7);
  reg(R_A0) = RECORD;
  run(gs::area_swivel_mount_start::address);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TURN_QUIET), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_SWIVEL_MOUNT_TIP_QUIET), 0u);
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(pitch(), 7);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  put_handler(SWIVEL_MOUNT_RUNNING_STATE, OLD_HANDLER);
  // The mount is submitted while its handler is the running state's, so the record's three handler
  // words get the seed that state was given.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
  fake_queue(RECORD, SWIVEL_MOUNT_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_swivel_mount_submit::address, RECORD), (std::vector<Queued>{{5, PARAMS + AREA_SWIVEL_MOUNT_PLACEMENT_POINT, 1}}));
  reg(R_A0) = RECORD;
  run(gs::area_swivel_mount_destruct::address);
  // The record's first word is its vtable pointer, and the destructor leaves the base node's table
  // there.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
