// The em83 track-driven movement step: which tracks run, their ORed results, the track frame's
// advance and the move in stances 2 and 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"

namespace {

namespace em = game::em83;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000;
using Order = std::vector<std::string>;

// Runs the real update body against logged fakes for the three track steps and the move, so a test
// sees which calls were made, in what order and with what arguments.
class Em83TrackMoveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    const struct {
      u32 address;
      const char* name;
      u32* result;
    } tracks[] = {{em::em83_track_a_step::address, "A", &result_a},
                  {em::em83_track_b_step::address, "B", &result_b},
                  {em::em83_track_c_step::address, "C", &result_c}};
    for (const auto& t : tracks) {
      // The pointer is copied into the closure because the table is local to SetUp. The fake reads
      // through it at call time, so a test can change result_a to result_c between updates.
      u32* result = t.result;
      fake_logged(t.address, t.name, [this, result] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        // Ties any update that enables a track to the default start frame of 10.
        EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_TRACK_FRAME), 10u);  // before the advance
        reg(R_V0) = *result;
      });
    }
    // The angles are checked inside the call, which proves they are stored before the move runs:
    // 0, the yaw word, 0.
    fake_logged(gt::actor_move_and_accelerate::address, "move", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), 0x00019ABCu);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
    });
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x00019ABC);
  }
  u32 update(u32 enables, u32 stance, f32 step = 1.0f, u32 frame = 10) {
    call_log.clear();
    // Bit t of enables switches track t, so 5 writes 0x80, 0, 0x80. The value 0x80 shows that any
    // nonzero byte enables a track, not just 1.
    for (u32 t = 0; t < 3; ++t) psp_store_u8(MONSTER + EM83_MONSTER_TRACK_ENABLE + t, (enables >> t) & 1 ? 0x80 : 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, stance);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, step);
    psp_store_u16(MONSTER + EM83_MONSTER_TRACK_FRAME, frame);
    // Nonzero seeds make the update's zero stores visible, and show when it left the angles alone.
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 0x11);
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 0x33);
    reg(R_A0) = MONSTER;
    call(em::em83_track_and_move_update::address);
    return reg(R_V0);
  }
  u32 frame() { return psp_load_u16(MONSTER + EM83_MONSTER_TRACK_FRAME); }

  u32 result_a = 0, result_b = 0, result_c = 0;
};

TEST_F(Em83TrackMoveTest, TracksByEnableAndTheirResults) {
  struct Case {
    u32 enables, a, b, c, want;
    Order order;
  };
  // Disabled tracks still get nonzero results, so a stray call would show in the OR. In the third
  // row 0x01, then 0x203 and 0x403 cut to a byte, leave 3.
  const Case cases[] = {
      {0, 1, 2, 4, 0, {"move"}},
      {7, 0, 2, 4, 6, {"A", "B", "C", "move"}},
      {7, 0x101, 0x202, 0x400, 3, {"A", "B", "C", "move"}},  // bytes only
      {1, 0x1F0, 2, 4, 0xF0, {"A", "move"}},
      {2, 1, 2, 4, 2, {"B", "move"}},
      {4, 1, 2, 4, 4, {"C", "move"}},
      {5, 0x10, 0, 0x24, 0x34, {"A", "C", "move"}},
      {3, 0x21, 0x42, 0, 0x63, {"A", "B", "move"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enables);
    result_a = c.a;
    result_b = c.b;
    result_c = c.c;
    EXPECT_EQ(update(c.enables, 2), c.want);
    EXPECT_EQ(logged_names(), c.order);
  }
}

TEST_F(Em83TrackMoveTest, MovesOnlyInStances2And4) {
  const u32 stances[] = {0, 1, 2, 3, 4, 5};
  for (u32 s : stances) {
    SCOPED_TRACE(s);
    update(0, s);
    const bool moves = s == 2 || s == 4;
    EXPECT_EQ(logged_names(), moves ? Order{"move"} : Order{});
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), moves ? 0u : 0x11u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), moves ? 0u : 0x33u);
    // The frame goes from 10 to 11 in every stance, with or without a move.
    EXPECT_EQ(frame(), 11u);
  }
}

TEST_F(Em83TrackMoveTest, TrackFrameAdvance) {
  struct Case {
    f32 step;
    u32 before, after;
  };
  // The step is truncated toward zero before it is added: 1.9 adds 1, and -1.5 adds -1, giving 9
  // rather than 8. The sum wraps at 16 bits, so 0xFFFF plus 1 stores 0.
  const Case cases[] = {{0.5f, 10, 10},     {1.9f, 10, 11},     {-1.5f, 10, 9},       {3.0f, 10, 13},
                        {1.0f, 32767, 0x8000}, {1.0f, 0xFFFF, 0}, {-1.0f, 0x8000, 0x7FFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // No tracks and stance 0 keep the fakes out, as theirs is a fixed start frame.
    update(0, 0, c.step, c.before);
    EXPECT_EQ(frame(), c.after);
  }
}

}  // namespace
