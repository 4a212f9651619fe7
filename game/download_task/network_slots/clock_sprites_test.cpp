/*
 * Runs the clock sprites' update and draw routines in emulated guest memory, with the system
 * clock, 64-bit division, random numbers, cues, drawing and node removal replaced by fakes. A test
 * moves the fake time, calls a routine on a node, then checks the node's fields and a text log of
 * the calls it made. Updates turn elapsed time into ticks of 600,000 us and record the phase (tick
 * modulo 4) in task state shared by both nodes. Draw calls then read the frame, phase, step and
 * variant from the node, so a draw test can set these fields directly without an update.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_sprite_rect.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace im = game::imports;

namespace {

constexpr u32 NODE = 0x08A00000;
constexpr u32 NODE_B = 0x08A00100;
constexpr u32 PICTURE = 0x09000000;
constexpr u64 ORIGIN = 0x0000000100000000ull;  // a clock origin with a high word

}  // namespace

// The fixture's log keeps cues, draws and removals in one list, so comparing it checks their order
// as well as their arguments. Tests clear it between stages.
class ClockSpritesTest : public GuestTest {
 protected:
  u64 now = ORIGIN;
  std::vector<u32> randoms;
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The routines reach the task state through this pointer, so it must be set before any of them
    // runs.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    // The 64-bit stamp is stored as two words, low word first. It equals the initial fake time, so
    // elapsed time starts at zero.
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CLOCK_STAMP, static_cast<u32>(ORIGIN));
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CLOCK_STAMP + 4, static_cast<u32>(ORIGIN >> 32));
    // No phase from 0 to 3 equals 0xFFFF, so the first update of a running node sees a change even
    // in phase 0.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_CLOCK_PHASE, 0xFFFF);
    // Entry 2 of the picture table matches the image slot that running() gives a node; entries are
    // 4 bytes wide.
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_PICTURES + 4 * 2, PICTURE);
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
      reg(R_V0) = static_cast<u32>(now);
      reg(R_V1) = static_cast<u32>(now >> 32);
    }, {regs(R_V0, R_V1)});
    // Builds the fake for 64-bit division or remainder: dividend in a1:a0, divisor in a3:a2,
    // result in v1:v0, high word first in each pair.
    const auto wide = [](bool quotient) {
      return [quotient] {
        const u64 a = (static_cast<u64>(guest_regs.r[R_A1]) << 32) | guest_regs.r[R_A0];
        const u64 b = (static_cast<u64>(guest_regs.r[R_A3]) << 32) | guest_regs.r[R_A2];
        const u64 r = quotient ? a / b : a % b;
        guest_regs.r[R_V0] = static_cast<u32>(r);
        guest_regs.r[R_V1] = static_cast<u32>(r >> 32);
      };
    };
    fake_fn(game::eboot::__udivdi3::address, wide(true), {regs(R_V0, R_V1)});
    fake_fn(game::eboot::__umoddi3::address, wide(false), {regs(R_V0, R_V1)});
    fake_fn(game::eboot::rand::address, [this] {
      // Queued values come out in order. An empty queue yields 0, so tests that queue nothing stay
      // deterministic.
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("cue " + std::to_string(reg(R_A0)));
    });
    fake_fn(dl::dl_draw_sprite::address, [this] {
      std::string s = "draw";
      // The log line holds eight register arguments, then two from the stack: colour word,
      // picture, x, y, width, height, source left and top, source right and bottom. Signed
      // conversion makes an all-ones word read as -1.
      for (int r : {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) s += " " + std::to_string(static_cast<s32>(reg(r)));
      s += " " + std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP)))) + " " +
           std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP) + 4)));
      log.push_back(s);
    });
    fake_fn(dl::dl_proc_remove::address, [this] { log.push_back("remove " + std::to_string(reg(R_A0))); });
    running(NODE);
    running(NODE_B);
  }
  // Puts a node in state 2, the one in which the clock is followed. The half in x shows that
  // drawing passes whole coordinates: 100.5 is logged as 100.
  void running(u32 n) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 2);
    psp_store_u8(n + DL_PROC_NODE_IMAGE_SLOT, 2);
    psp_store_float(n + DL_PROC_NODE_X, 100.5f);
    psp_store_float(n + DL_PROC_NODE_Y, 50.0f);
    psp_store_float(n + DL_PROC_NODE_WIDTH, 24.0f);
    psp_store_float(n + DL_PROC_NODE_HEIGHT, 30.0f);
  }
  // Time is given relative to the stored stamp, so at(600000) is exactly tick 1.
  void at(u64 us) { now = ORIGIN + us; }
  void run(u32 address, u32 n = NODE) {
    reg(R_A0) = n;
    call(address);
  }
  // The frame is a 16-bit field, sign-extended here so that a negative value would compare as
  // negative.
  s32 frame(u32 n = NODE) { return static_cast<s16>(psp_load_u16(n + DL_PROC_NODE_FRAME)); }
};

TEST_F(ClockSpritesTest, StateStep) {
  for (const u32 update : std::vector<u32>{dl::dl_sprite_clock_update::address, dl::dl_sprite_clock_b_update::address}) {
    // State 4 requests removal through draw state 99, state 3 hides the sprite, and state 1 waits
    // until the picture status is 2 before moving to state 2. State 6 leaves the draw state at its
    // preset 7.
    const struct {
      u32 state, status, state_after, draw_state;
    } CASES[] = {{4, 0, 4, 99}, {3, 0, 3, 0}, {1, 3, 1, 0}, {1, 2, 2, 0}, {6, 0, 6, 7}};
    for (const auto& c : CASES) {
      psp_store_u8(NODE + DL_PROC_NODE_STATE, c.state);
      psp_store_u8(NODE + DL_PROC_NODE_PICTURE_STATUS, c.status);
      psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 7);
      run(update);
      EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_STATE), c.state_after);
      EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_STATE), c.draw_state);
    }
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ClockSpritesTest, PlainSpriteFollowsThePhase) {
  std::vector<s32> frames;
  for (const u64 tick : {1u, 2u, 3u, 4u}) {
    // Five microseconds past the boundary is still early enough for the tick's cue.
    at(tick * 600000 + 5);
    // A nonzero count makes the reset visible.
    psp_store_u16(NODE + DL_PROC_NODE_TICKS, 9);
    run(dl::dl_sprite_clock_update::address);
    frames.push_back(frame());
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_TICKS), 0u);  // a new phase starts its count
    run(dl::dl_sprite_clock_update::address);  // the same phase again: nothing
  }
  EXPECT_EQ(frames, (std::vector<s32>{1, 2, 3, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"cue 22", "cue 21", "cue 23", "cue 21"}));
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_CLOCK_PHASE), 0u);
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_SPEED), 0u);
  // a tick noticed late: the frame follows, no cue
  log.clear();
  // 3,100,000 us is tick 5 with 100,000 us left over, and 5 modulo 4 gives frame 1.
  at(5 * 600000 + 100000);
  run(dl::dl_sprite_clock_update::address);
  EXPECT_EQ(frame(), 1);
  EXPECT_TRUE(log.empty());
  // a second clock sprite finds no change for this tick
  run(dl::dl_sprite_clock_update::address, NODE_B);
  EXPECT_EQ(frame(NODE_B), 0);
}

TEST_F(ClockSpritesTest, FigureGestureTicks) {
  at(38 * 600000 + 137);  // an origin 22,822,137 us back: tick 38, phase 2
  run(dl::dl_sprite_clock_b_update::address);
  // Past tick 32 the figure's frame is the tick modulo 32: 38 gives 6.
  EXPECT_EQ(frame(), 6);
  EXPECT_EQ(log, (std::vector<std::string>{"cue 21"}));
  log.clear();
  at(67 * 600000);  // tick 67: phase 3 and 67 mod 32 = 3, the gesture
  randoms = {1230};
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 9);
  run(dl::dl_sprite_clock_b_update::address);
  EXPECT_EQ(frame(), 3);
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_TICKS), 0u);
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_RANDOM_TURN), 0u);  // 1230 mod 10: variant A
  EXPECT_EQ(log, (std::vector<std::string>{"cue 40"}));
  log.clear();
  // Tick 68 is phase 0, which plays cue 21. It also separates the two phase 3 ticks, so the next
  // one counts as a change.
  at(68 * 600000);
  run(dl::dl_sprite_clock_b_update::address);
  EXPECT_EQ(log, (std::vector<std::string>{"cue 21"}));
  log.clear();
  at(71 * 600000);  // phase 3 again, no gesture frame
  // Tick 71 gives frame 7 rather than 3, so the ordinary phase 3 cue plays, yet a random turn is
  // still drawn.
  randoms = {7};
  run(dl::dl_sprite_clock_b_update::address);
  EXPECT_EQ(frame(), 7);
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_RANDOM_TURN), 7u);
  EXPECT_EQ(log, (std::vector<std::string>{"cue 23"}));
  log.clear();
  at(72 * 600000);
  run(dl::dl_sprite_clock_b_update::address);
  EXPECT_EQ(log, (std::vector<std::string>{"cue 21"}));
}

TEST_F(ClockSpritesTest, FigureKeepsFrameZeroBeforeTick33) {
  for (const u64 tick : {1u, 3u, 30u, 32u}) {
    at(tick * 600000);
    run(dl::dl_sprite_clock_b_update::address);
    // Forgetting the phase makes the next update count as a change whatever phase it lands on.
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_CLOCK_PHASE, 0xFFFF);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_SPEED), tick & 3);
  }
  at(1ull << 40);  // a tick count with a high word also counts
  run(dl::dl_sprite_clock_b_update::address);
  // 2^40 us is tick 1,832,519, and modulo 32 that is frame 7. Dropping the high word of the
  // elapsed time would lose the tick.
  EXPECT_EQ(static_cast<u32>(frame()), static_cast<u32>((((1ull << 40) / 600000) & 31)));
}

TEST_F(ClockSpritesTest, PlainDraw) {
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 5);
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 2);
  run(dl::dl_sprite_clock_draw::address);
  // Frames lie side by side in the picture: frame 2 at width 24 starts at 48 and ends at 72.
  EXPECT_EQ(log, (std::vector<std::string>{"draw -1 " + std::to_string(PICTURE) + " 100 50 24 30 48 0 72 30"}));
  log.clear();
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 99);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES, 3);
  run(dl::dl_sprite_clock_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove " + std::to_string(NODE)}));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES), 4u);
  log.clear();
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 0);
  run(dl::dl_sprite_clock_draw::address);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  // Slot 5 was given no picture, so even a visible draw state produces no draw call.
  psp_store_u8(NODE + DL_PROC_NODE_IMAGE_SLOT, 5);
  run(dl::dl_sprite_clock_draw::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(ClockSpritesTest, FigurePiecesAndGestureCues) {
  const auto rect = [](u32 at, u32 w, u32 h, u32 u, u32 v) {
    psp_store_u16(at + DL_SPRITE_RECT_WIDTH, w);
    psp_store_u16(at + DL_SPRITE_RECT_HEIGHT, h);
    psp_store_u16(at + DL_SPRITE_RECT_U, u);
    psp_store_u16(at + DL_SPRITE_RECT_V, v);
  };
  // Rect records are 8 bytes, so this fills record 1. The index entry for phase 2 selects it
  // below, while frame 5 only keeps the gesture out.
  rect(DL_FIGURE_POSE_RECTS + 8, 10, 11, 12, 13);
  psp_store_u16(DL_FIGURE_POSE_INDEX + 2 * 2, 1);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  psp_store_u16(NODE + DL_PROC_NODE_SPEED, 2);  // phase 2
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 5);
  run(dl::dl_sprite_clock_b_draw::address);
  const std::string pic = std::to_string(PICTURE);
  // The pose sits 17 right of and 42 below the node, and the source end is start plus size: 12 +
  // 10 = 22 and 13 + 11 = 24.
  EXPECT_EQ(log, (std::vector<std::string>{"draw -1 " + pic + " 117 92 10 11 12 13 22 24"}));
  // variant A, step 0
  log.clear();
  rect(DL_FIGURE_A_FIRST_RECTS, 1, 2, 3, 4);
  rect(DL_FIGURE_A_SECOND, 5, 6, 7, 8);
  rect(DL_FIGURE_A_THIRD_RECTS + 8, 9, 10, 11, 12);
  psp_store_u16(DL_FIGURE_A_THIRD_INDEX, 1);
  // Frame 3 selects the gesture pieces even though the stored phase is still 2.
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 3);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0);
  psp_store_u16(NODE + DL_PROC_NODE_RANDOM_TURN, 0);
  run(dl::dl_sprite_clock_b_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"cue 42", "cue 44", "draw -1 " + pic + " 150 72 1 2 3 4 4 6",
                                           "draw -1 " + pic + " 175 87 5 6 7 8 12 14",
                                           "draw -1 " + pic + " 100 78 9 10 11 12 20 22"}));
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_TICKS), 1u);
  // variant B: cues on steps 0 and 4 only, the step stops at 15
  psp_store_u16(NODE + DL_PROC_NODE_RANDOM_TURN, 3);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0);
  std::vector<std::string> cues;
  // Eighteen passes run beyond the last step, showing that the count holds at 15 and no cue
  // repeats. Each cue is logged with its pass number.
  for (int i = 0; i < 18; ++i) {
    log.clear();
    run(dl::dl_sprite_clock_b_draw::address);
    for (const auto& l : log)
      if (l.rfind("cue", 0) == 0) cues.push_back(std::to_string(i) + " " + l);
  }
  EXPECT_EQ(cues, (std::vector<std::string>{"0 cue 41", "0 cue 43", "4 cue 43"}));
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_TICKS), 15u);
  // Sizes 1 to 4 identify the table behind each piece. Zero source origins make the end corners
  // equal the sizes.
  rect(DL_PANEL_ROUTINES, 1, 1, 0, 0);
  rect(DL_PANEL_ROUTINES + 8, 2, 2, 0, 0);
  rect(DL_FIGURE_B_THIRD_RECTS, 3, 3, 0, 0);
  rect(DL_FIGURE_B_FOURTH_RECTS, 4, 4, 0, 0);
  log.clear();
  run(dl::dl_sprite_clock_b_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"draw -1 " + pic + " 117 122 1 1 0 0 1 1",
                                           "draw -1 " + pic + " 174 70 2 2 0 0 2 2",
                                           "draw -1 " + pic + " 151 73 3 3 0 0 3 3",
                                           "draw -1 " + pic + " 206 50 4 4 0 0 4 4"}));
}

TEST_F(ClockSpritesTest, FigureDrawGates) {
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 0x63);  // 99
  run(dl::dl_sprite_clock_b_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"remove " + std::to_string(NODE)}));
  log.clear();
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 0);
  run(dl::dl_sprite_clock_b_draw::address);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  // Clearing the picture entry tests the missing-picture gate separately from the hidden draw
  // state above.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_PICTURES + 4 * 2, 0);
  run(dl::dl_sprite_clock_b_draw::address);
  EXPECT_TRUE(log.empty());
}
