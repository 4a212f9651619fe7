// The roll cues: the start by the last slot's state, the result music by the hits, the cue
// timeline's frames and each cue's conditions, the ends by the music or a skip, and the
// hand-overs.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives the roll cue handler frame by frame against fakes that check their object argument, log
// their operands and answer from fixture fields. The fields any_hit, occupied, flagged, present,
// random and music_busy steer the branches, while the skip byte lives in guest memory, where the
// fake setter and getter share it. run enters a chosen step with an empty log, and cue_frame also
// places the timeline counter. The tests follow the handler's steps in order: start, music, cues,
// the two ways to end, and the hand-over.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, ACTIVITY = 0x08C10000, FADE = 0x08C20000, SOUND = 0x08C30000;
constexpr u32 CAMERA = 0x08C40000, CHARS = 0x08C60000, PLAYERS = 0x08C70000, PLAYER = 0x08C80000;
constexpr u32 WORK = 0x08C90000, CHARACTERS = 0x08D00000;

using Args = std::vector<u32>;
enum : u32 {
  SKIP_SET = 0x5E7, PHASE = 0x9A5, MOTION = 0x307, GET = 0x9E7, ACTION = 0xAC7, CAM_RESET = 0xCA0, CAM = 0xCA3,
  WHITE = 0x3417, LEVEL = 0x1E7, HIT = 0x417, PLAY = 0x91A, EFFECT = 0xEF, EFFECT_AT = 0xEFA, OCCUPIED = 0x0CC,
  FLAG = 0xF1A, CHAR_AT = 0xC4A, FLAGS = 0xF15, RANDOM = 0x4A4, MARK = 0x3A4, BUSY = 0x5B0, RESET = 0x4E5,
  SKIP_GET = 0x56E, FADE_OUT = 0xF0D, INSTALL = 0x3E7, FRAME = 0xF0,
};

class RollCuesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    psp_store_u8(GAME_STATE + GAME_STATE_SOUND_LEVEL, 3);
    // The two constants a hand-over can read: the first is expected when the scene ran to its end,
    // the second after a skip.
    psp_store_u32(0x09B03740, 0x740);
    psp_store_u32(0x09B03750, 0x750);
    // Really stores the flag, so that a press noted at the top of a frame is already seen by the
    // skip check later in that same frame.
    fake_fn(lt::ctl_skip_set::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({SKIP_SET});
      psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    });
    fake_fn(lt::ctl_skip_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({SKIP_GET});
      reg(R_V0) = psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP);
    });
    on(gs::activity_phase_set::address, PHASE, ACTIVITY, 1);
    on(gs::activity_chars_set_motion::address, MOTION, ACTIVITY, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back({GET});
      reg(R_V0) = PLAYER;
    });
    on(lt::gs_mark_then_vcall27::address, ACTION, PLAYER, 1);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    on(eb::camera_request::address, CAM, CAMERA, 3);
    on(eb::screen_fade_start_white::address, WHITE, FADE, 2);
    fake_fn(eb::volume_from_setting::address, [this] {
      log.push_back({LEVEL, reg(R_A1), reg(R_A2)});
      // An arbitrary level that must come back as a3 of the music request, which shows that the
      // handler kept it over the hit test made in between.
      reg(R_V0) = 54;
    });
    fake_fn(gs::activity_any_roll_hit::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({HIT});
      reg(R_V0) = any_hit;
    });
    fake_fn(eb::sound_slot_play::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({PLAY, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      // Eight arguments travel in registers and the ninth lies at the handler's stack pointer,
      // which the fake sees unchanged.
      log.push_back({EFFECT, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                     psp_load_u32(reg(R_SP))});
      psp_store_u32(reg(R_SP), 0x0BAD0005);  // a callee may use its stack arguments' words
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      // The three stack words are ORed into one operand, so 0 means that all three are zero. The
      // plain request before it leaves 0x0BAD0005 in the first word, so the handler must write its
      // zeros again for this call.
      log.push_back({EFFECT_AT, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                     psp_load_u32(reg(R_SP)) | psp_load_u32(reg(R_SP) + 4) | psp_load_u32(reg(R_SP) + 8)});
    });
    answer_k(gs::activity_slot_occupied::address, OCCUPIED, &occupied);
    answer_k(gs::activity_roll_flag::address, FLAG, &flagged);
    fake_fn(lt::lobby_char_at::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      log.push_back({CHAR_AT, reg(R_A1)});
      // Bit k of present decides whether slot k has a character, and the address tells the slots
      // apart: slot 3 gives 0x08D03000, a cleared bit gives 0.
      reg(R_V0) = (present >> reg(R_A1) & 1) != 0 ? CHARACTERS + 0x1000 * reg(R_A1) : 0;
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      log.push_back({FLAGS, reg(R_A0)});
      reg(R_V0) = 0xF1A9;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back({RANDOM});
      reg(R_V0) = random;
    });
    on(gs::activity_slot_mark::address, MARK, ACTIVITY, 1);
    fake_fn(eb::sound_slot_busy::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({BUSY, reg(R_A1)});
      reg(R_V0) = music_busy;
    });
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Registers a fake that returns nothing: it checks a0 against first and logs code with the next
  // operands registers from a1 on. operands may be at most 3, the length of order.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // A per-slot answer of the activity: bit k of *mask.
  void answer_k(u32 address, u32 code, const u32* mask) {
    fake_fn(address, [this, code, mask] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({code, reg(R_A1)});
      // A no is 0x100 rather than 0: its low byte is zero, so a handler that tested the whole
      // register would take it for a yes. The mask is read through its pointer on each call, so
      // tests can change it after SetUp.
      reg(R_V0) = (*mask >> reg(R_A1) & 1) != 0 ? 1 : 0x100;
    });
  }
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_roll_cues::address);
  }
  // One frame of step 2 at counter value `counter` (the counter before it is counter - 1).
  void cue_frame(u32 counter) {
    // The handler counts up before it looks at the timeline, so the cue of frame 80 plays on the
    // call that finds 79 here.
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, counter - 1);
    run(2);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), counter);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  // Appends the calls that close a step 2 frame while the music still plays and no skip is set; it
  // does not fit a frame that moves on to step 3.
  static std::vector<Args> with_end(std::vector<Args> v) {
    v.insert(v.end(), {{BUSY, 1}, {SKIP_GET}, {FRAME}});
    return v;
  }
  // The masks hold one bit per slot; 0x1F sets bits 0 to 4, so by default the five slots are
  // occupied, hit and present.
  u32 any_hit = 0, occupied = 0x1F, flagged = 0x1F, present = 0x1F, random = 0, music_busy = 1;
  std::vector<Args> log;
};

TEST_F(RollCuesTest, StartUsesTheLastSlotsCamera) {
  struct Case {
    u32 state, camera;
  };
  // The state byte is compared as a whole: 0x83 has the low bits of 3 but still gets camera 82.
  const Case CASES[] = {{3, 83}, {1, 82}, {0, 82}, {0x83, 82}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.state);
    // The state byte of the fifth roster record, at index 4 with 112 bytes to a record, so 448
    // bytes past the first.
    psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_RECORDS + 4 * 112, c.state);
    run(0);
    EXPECT_EQ(log, (std::vector<Args>{{PHASE, 2}, {MOTION, 151}, {GET}, {ACTION, 2}, {CAM_RESET}, {CAM, c.camera, 0, 0},
                                      {WHITE, 4, 0}, {FRAME}}));
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(RollCuesTest, ResultMusicByTheHits) {
  psp_store_u32(FADE + 28, 1);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  struct Case {
    u32 hit, music;
  };
  const Case CASES[] = {{0, 6638}, {0x100, 6638}, {1, 6644}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.hit);
    any_hit = c.hit;
    // A leftover count that step 1 must clear, or the timeline would begin at frame 56 instead of
    // 1.
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 55);
    run(1);
    EXPECT_EQ(log, (std::vector<Args>{{LEVEL, 127, 3}, {HIT}, {PLAY, 1, c.music, 54, 0}, {FRAME}}));
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 0u);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(RollCuesTest, CueFramesPlayTheirSlots) {
  // Frames next to the cues and the closing sound. 81 and 86 miss the spacing of 7; 115 and 199
  // fit it, with offsets 35 and 119, but would be slots 5 and 17, which the limit of five slots
  // rejects.
  for (u32 counter : {1u, 79u, 81u, 86u, 115u, 197u, 199u, 400u}) {
    SCOPED_TRACE(counter);
    cue_frame(counter);
    EXPECT_EQ(log, with_end({}));
  }
  cue_frame(198);
  EXPECT_EQ(log, with_end({{EFFECT, 3, 69, 0, 0, 0, 0, 0, 0}}));
  const u32 CUES[] = {80, 87, 94, 101, 108};
  for (u32 k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    // Bit 16 is set in both values, so a choice made on anything but bit 0 would give the same
    // sound for even and odd slots.
    random = k % 2 == 0 ? 0x10001 : 0x10000;  // bit 0 picks the second sound
    cue_frame(CUES[k]);
    const u32 character = CHARACTERS + 0x1000 * k;
    // For k = 2 the counter is 94, the first sound 118 and the character 0x08D02000; the second
    // sound gets the address of its position, 512 bytes in. The mark comes last, after both
    // sounds.
    EXPECT_EQ(log, with_end({{OCCUPIED, k}, {FLAG, k}, {CHAR_AT, k}, {FLAGS, character},
                             {EFFECT, 7, 116 + k, 0, 0xF1A9, 1, 0, 0, 0}, {RANDOM}, {FLAGS, character},
                             {EFFECT_AT, 7, k % 2 == 0 ? 53u : 50u, 0, 0xF1A9, 0, character + 512, 2, 0},
                             {MARK, k}}));
  }
}

TEST_F(RollCuesTest, ACueNeedsAnOccupiedHitSlotWithACharacter) {
  // The masks stay changed for the rest of the test, and each cue fails one check later than the
  // one before. A failed check ends the cue at once, but the music and skip checks still run, as
  // with_end expects.
  occupied = 0x1E;  // slot 0 empty
  cue_frame(80);
  EXPECT_EQ(log, with_end({{OCCUPIED, 0}}));
  flagged = 0x1D;  // slot 1's roll missed
  cue_frame(87);
  EXPECT_EQ(log, with_end({{OCCUPIED, 1}, {FLAG, 1}}));
  present = 0x1B;  // slot 2 without a character
  cue_frame(94);
  EXPECT_EQ(log, with_end({{OCCUPIED, 2}, {FLAG, 2}, {CHAR_AT, 2}}));
}

TEST_F(RollCuesTest, TheMusicsEndOrASkipCoversInWhite) {
  music_busy = 0x100;  // ended
  cue_frame(5);
  // With the music over, the skip flag is not even asked for: the slot is reset and the cover
  // starts.
  EXPECT_EQ(log, (std::vector<Args>{{BUSY, 1}, {RESET, 1}, {WHITE, 4, 1}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  music_busy = 1;
  psp_store_u32(PAD_PRESSED_WORD, 0x0001);
  cue_frame(5);
  // After a skip the slot is faded over 4 and not reset here, since a reset would cut the fade
  // short; step 3 does the reset later.
  EXPECT_EQ(log, (std::vector<Args>{{SKIP_SET}, {BUSY, 1}, {SKIP_GET}, {FADE_OUT, 1, 4}, {WHITE, 4, 1}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(RollCuesTest, HandOverOnceCovered) {
  psp_store_u32(FADE + 28, 2);
  // While the slot still sounds during the cover it is left alone, so a fade started by a skip can
  // finish.
  music_busy = 1;
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY, 1}, {FRAME}}));
  music_busy = 0;
  run(3);  // the silent slot is reset on every frame of the fade
  EXPECT_EQ(log, (std::vector<Args>{{BUSY, 1}, {RESET, 1}, {FRAME}}));
  // Once the fade is idle the slot is reset without asking whether it is busy, so the music cannot
  // run on into the next handler.
  psp_store_u32(FADE + 28, 3);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{RESET, 1}, {SKIP_GET}, {INSTALL, 0x740}, {FRAME}}));
  EXPECT_EQ(handler(), 0x740u);
  EXPECT_EQ(step(), 0u);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{RESET, 1}, {SKIP_GET}, {INSTALL, 0x750}, {FRAME}}));
  EXPECT_EQ(handler(), 0x750u);
  EXPECT_EQ(step(), 0u);
  for (u32 s : {4u, 0xFFFFFFFFu}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  }
}

}  // namespace
