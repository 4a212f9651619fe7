/*
 * Tests the step-by-step handlers that move lobby actors through the timing charge, the event
 * performances, the aim and the result scenes. A test writes guest memory, runs one handler for a
 * frame and compares the log of faked guest calls, order included, with the expected lines. What a
 * handler leaves for later frames is read back from memory: the actor's step, its counters and
 * angles, the result block and the event state. That event state links the handlers, since one
 * handler's write to it releases, cuts short or skips another.
 */
#include <bit>

#include "game/lobby_task/lobby_actors/motion_test_fixture.h"
#include "host/core/game_hooks.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/aim_result.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/timing_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 TIMING = 0x08AD0000;
constexpr u32 RESULT = 0x08AE0000;
constexpr u32 CAMERA = 0x08AF0000;
constexpr u32 AREA = 0x08B00000;
constexpr u32 SOUNDS = 0x08B10000;
constexpr u32 TEXTS = 0x08B20000;
constexpr u32 OBJECTS = 0x08B30000;
constexpr u32 TEXT_FIRST = 0x08B40000;   // what lobby_msg_text answers for the first id
constexpr u32 TEXT_SECOND = 0x08B40100;  // and for the second

}  // namespace

// Points the guest's global pointers at private blocks and replaces the guest functions the
// handlers call with fakes. A fake logs the arguments that vary between cases and checks the fixed
// ones on the spot, so a wrong constant fails inside the fake and a wrong order fails in the log.
class EventActionTest : public LobbyMotionFixture {
 protected:
  // These four are the answers of the fakes. A test changes them before running a frame, and the
  // fakes read them at call time.
  u32 second_text = TEXT_SECOND;
  u32 text_width = 10;
  u32 band = 0;
  std::vector<u32> objects;  // managed_objects_nth by index

  void SetUp() override {
    LobbyMotionFixture::SetUp();
    psp_store_u32(LOBBY_DRAW_WEIGHT_SOURCE_PTR, TIMING);
    psp_store_u32(LOBBY_DRAW_COUNT_SOURCE_PTR, RESULT);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    // Three different ids let the log show which label a handler asked for: 501 is shared, 502
    // belongs to the charge and 503 to the aim.
    psp_store_u16(LABEL_MARK_MSG_ID, 501);
    psp_store_u16(CHARGE_SECOND_ID, 502);
    psp_store_u16(AIM_SECOND_ID, 503);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_SOUND_PARAM_A, 0xA1);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_SOUND_PARAM_B, 0xB2);
    // spawn_class06_at_joint (variant, argument, joint, vector)
    logged_args(0x09c60ca0, "spawn", {1, 2, 3, 4}, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The float argument travels in its own register, outside the integer list that is logged,
      // so it needs a separate check.
      EXPECT_EQ(guest_regs.f[12], 4.0f);
    });
    logged(0x088c5fe4, "sub_h", 3);  // area_subrecord_create_h
    logged(0x08813560, "camera", 3);
    logged(0x08813388, "shake", 1);
    logged(0x09ab5098, "marker", 0);  // actor_aim_marker_draw
    logged(0x08890e08, "layer", 1);
    logged(0x08825da8, "2d", 0);
    logged(0x08890e38, "attr302", 1);
    logged(0x08890de8, "attrs", 2);
    logged(0x0882a9dc, "sprite", 3);
    // The list holds argument positions counted from a0. Position 2 is left out because the body
    // checks it: it must be the acting actor.
    logged_args(0x088c60fc, "sub_i", {1, 3, 4, 5}, [this] {  // area_subrecord_create_i
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A2), ACTOR);
    });
    logged_args(0x088140e4, "target", {}, [this] {  // camera_target_get
      EXPECT_EQ(reg(R_A0), CAMERA);
      // The fake fills the caller's vector with values that the point fake looks for again, which
      // shows that the handler passes on the target it has just fetched.
      const f32 t[4] = {1.5f, 2.5f, 3.5f, 0.0f};
      for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_A1) + 4 * i, t[i]);
    });
    logged_args(0x08812f18, "point", {1}, [this] {  // camera_point_effect_start
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 2.5f);
    });
    fake_fn(0x08866284, [this] {  // model_draw_flags
      EXPECT_EQ(reg(R_A0), ACTOR);
      // This call is not logged. Its answer shows up instead as the fifth argument of the "at"
      // request below, so both fakes must agree on 0x64.
      reg(R_V0) = 0x64;
    });
    logged_args(0x08883b54, "at", {2}, [this] {  // sound_effect_request_at
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0x64u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), ACTOR + PLAYER_CHARACTER_POSITION_QUAD);
      EXPECT_EQ(reg(R_T3), 0xA1u);
      // Eight integer arguments fit in a0 to a3 and t0 to t3, so the ninth to eleventh are read
      // from the caller's stack.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0xB2u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), 0u);
    });
    logged_args(0x08882e24, "queue", {1, 2, 3}, [this] { EXPECT_EQ(reg(R_A0), SOUNDS); });  // sound_request_queue
    logged_args(0x09a7b790, "msg", {1}, [this] {  // lobby_msg_text
      EXPECT_EQ(reg(R_A0), LOBBY);
      // An id other than 501 gets second_text, which a test may set to 0 to act out a missing
      // text.
      reg(R_V0) = reg(R_A1) == 501 ? TEXT_FIRST : second_text;
    });
    logged_args(0x08891474, "printf", {1, 2, 4, 5}, [this] {  // text_printf
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), 0x09B07CA8u);
    });
    logged_args(0x08890e48, "width", {}, [this] {  // text_string_width
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A1), second_text);
      reg(R_V0) = text_width;
    });
    logged_args(0x08838b08, "panel", {1, 2, 3, 4, 5, 6}, [this] {  // ui_panel_draw_chain
      EXPECT_EQ(reg(R_A0), MENU);
      // The layer must already be 9 when the panel is drawn, so setting it after the draw would
      // fail here even if the final value were right.
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
    });
    logged_args(0x09c33980, "nth", {1}, [this] {  // managed_objects_nth
      EXPECT_EQ(reg(R_A0), OBJECTS);
      // An index past the end of the list answers 0 rather than reading outside the vector.
      reg(R_V0) = reg(R_A1) < objects.size() ? objects[reg(R_A1)] : 0;
    });
    logged_args(0x09a93af8, "band", {}, [this] {  // value_band_of
      EXPECT_EQ(reg(R_A0), RESULT + AIM_RESULT_RESULT_VALUE);
      reg(R_V0) = band;
    });
  }
  // The state passes between handlers. The start performances and event_start_b write 1 once their
  // effect or cue comes; the aim's finish writes 2, which cuts performances and partners short. 3
  // marks a finished performance, follow or result show, 4 asks the result handlers to skip, and 5
  // is left by a band ending that played out.
  void set_state(u32 s) { psp_store_u32(PROGRESS + LOBBY_CHECK_SERVICE_SPOT_EVENT_STATE, s); }
  u32 state() const { return psp_load_u32(PROGRESS + LOBBY_CHECK_SERVICE_SPOT_EVENT_STATE); }
  // Position and previous position must both take the new place, including a fourth component of
  // 0.
  void expect_placed(f32 x, f32 y, f32 z) {
    const f32 p[4] = {x, y, z, 0.0f};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD + 4 * i), p[i]);
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * i), p[i]);
    }
  }
  // Builds the call sequence for one label panel. The second text is fetched twice, once to print
  // and once to measure, and a null text is not measured. With a measured width the panel is
  // (width + 4) x 7 + 36 wide, so the default 10 gives 134.
  Lines panel(u32 second_id, u32 width) const {
    Lines l = {"layer 0", "2d", "attr302 0", "attrs 14 14", "msg 501", "msg " + n(second_id),
               "printf 36 18 " + n(TEXT_FIRST) + " " + n(second_text), "msg " + n(second_id)};
    if (second_text != 0) l.push_back("width");
    l.push_back("panel 0 16 " + n(width) + " 16 " + n(0x801D3905) + " 0");
    l.push_back("sprite 16 16 51");
    return l;
  }
  static Lines join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// Step 0 places the actor and starts the motion. The frame after it must leave a changed position
// alone, which proves that the placing is not repeated. In a "code" line the numbers are the
// motion, the blend and the start frame.
TEST_F(EventActionTest, TimingMarkPlacesTheActorOnce) {
  set_step(0);
  EXPECT_EQ(frame(lt::lobby_actor_timing_spot_pose::address, true), (Lines{"code 1840 0 0"}));
  expect_placed(11814.0f, 1.0f, 11034.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), 2731u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), 2731u);
  EXPECT_EQ(step(), 1u);
  psp_store_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD, 5.0f);
  EXPECT_TRUE(frame(lt::lobby_actor_timing_spot_pose::address, true).empty());
  EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD), 5.0f);
}

// Runs the charge handler against tuning row 2, with table values written by the test so that the
// expected numbers follow from what is visible here.
class TimingChargeTest : public EventActionTest {
 protected:
  static constexpr u32 H = lt::lobby_actor_timing_charge::address;
  void SetUp() override {
    EventActionTest::SetUp();
    psp_store_u8(TIMING + TIMING_RECORD_TUNING_INDEX, 2);
    const u8 phases[3] = {10, 5, 7};  // row 2
    // The index 2 scales by the row size of each table: three phase bytes a row give offset 6, one
    // limit byte gives offset 2, and one float gives offset 8.
    for (u32 k = 0; k < 3; ++k) psp_store_u8(0x09B07C80 + 6 + k, phases[k]);
    psp_store_u8(0x09B07C90 + 2, 30);
    psp_store_float(0x09B07C98 + 8, 1.25f);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_MOTION_ID, 1841);
  }
  // Enters step 2 as if count - 1 frames had passed, in the charge motion (1841) or the recovery
  // (1842). The count named by the caller is thus the one the handler works with in the frame
  // under test.
  void charging(u32 count, u32 code) {
    set_step(2);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470, count - 1);  // the frame counts one more
    psp_store_u16(ACTOR + PLAYER_CHARACTER_MOTION_ID, code);
  }
  f32 steps() const { return psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER0_STEP); }
  u32 gauge() const { return psp_load_u16(ACTOR + PLAYER_CHARACTER_KIND_TIMER); }
};

TEST_F(TimingChargeTest, SetUpAndFirstCue) {
  for (const bool fps60 : {true, false}) {
    psp_set_fps60_enabled(fps60);
    set_step(0);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_KIND_TIMER, 9);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS);  // not looked at yet
    EXPECT_EQ(frame(H, true), (Lines{"code 1841 6 0"}));
    // Until the cue, the motion advances by 1.0 a frame at 60 fps and by 2.0 otherwise, so it
    // takes the same time at both rates.
    EXPECT_EQ(steps(), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER1_STEP), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(gauge(), 0u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(frame(H, true, false), (Lines{"cue 44"}));
    EXPECT_EQ(step(), 1u);
    // The cue alone moves the handler on, although the motion is reported as ended here. Both
    // layers then take the row's 1.25 at either frame rate, and the counter starts from 3 instead
    // of 0.
    EXPECT_EQ(frame(H, false, true), (Lines{"cue 44", "spawn 6 0 2 0"}));
    EXPECT_EQ(steps(), 1.25f);
    EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER1_STEP), 1.25f);
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 3u);
    EXPECT_EQ(step(), 2u);
  }
}

// While charging, the gauge is 60 x count / limit and stays at 60 from the limit on: with a limit
// of 30, count 29 gives 58 and count 31 still gives 60. In the recovery it shows 60 while the
// flash counter is below 6, counting one up a frame, then 0 with the counter left where it is.
TEST_F(TimingChargeTest, GaugeFollowsTheCount) {
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, 0);
  const struct {
    u32 count, code, flash, gauge, flash_after;
  } cases[] = {
      {15, 1841, 0, 30, 0},  // 60 x 15 / 30
      {1, 1841, 0, 2, 0},   {29, 1841, 0, 58, 0}, {30, 1841, 0, 60, 0}, {31, 1841, 0, 60, 0},
      {4, 1842, 0, 60, 1},  {4, 1842, 5, 60, 6},  {4, 1842, 6, 0, 6},   {4, 1842, 200, 0, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count * 10000 + c.code + c.flash);
    charging(c.count, c.code);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, c.flash);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_KIND_TIMER, 9);  // not the last case's gauge
    frame(H, true);
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), c.count);
    EXPECT_EQ(gauge(), c.gauge);
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), c.flash_after);
  }
  // A limit of 0: full at once, no division.
  psp_store_u8(0x09B07C90 + 2, 0);
  charging(1, 1841);
  frame(H, true);
  EXPECT_EQ(gauge(), 60u);
}

// The end of either motion starts the other and sets the count back to 0, and the panel is still
// drawn in the same frame.
TEST_F(TimingChargeTest, CycleEndsSwitchBetweenChargeAndRecovery) {
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, 0);
  charging(12, 1841);
  // A step no table holds, so that finding 1.25 afterwards proves the switch stored it again.
  psp_store_float(ACTOR + PLAYER_CHARACTER_LAYER0_STEP, 9.0f);
  EXPECT_EQ(frame(H, false), join({"code 1842 2 0"}, panel(502, (10 + 4) * 7 + 36)));
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
  EXPECT_EQ(steps(), 1.25f);
  charging(12, 1842);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 6);
  // The charge motion resumes at frame 44, the frame of the first cue, so the effect is spawned
  // again here rather than by waiting for that cue. The flash counter is cleared for the next
  // recovery.
  EXPECT_EQ(frame(H, false), join({"code 1841 6 44", "spawn 6 0 2 0"}, panel(502, (10 + 4) * 7 + 36)));
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
}

TEST_F(TimingChargeTest, PanelWidthFollowsTheSecondText) {
  // A pressed button other than cross must not end the charge; the panel is drawn as usual.
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, 0x20);
  const struct {
    u32 text, width, want;
  } cases[] = {{TEXT_SECOND, 0, 64}, {TEXT_SECOND, 5, 99}, {TEXT_SECOND, 5000, 0xFFFF88F8}, {0, 5, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    second_text = c.text;
    text_width = c.width;
    charging(5, 1841);
    EXPECT_EQ(frame(H, true), panel(502, c.want));  // (5000 + 4) x 7 + 36 as a signed halfword
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
  }
}

// Cross ends the charge, and the count is judged against the running sums of the phases, each
// bound included: 10 is still phase 0, 11 is phase 1, 16 is phase 2, and from 23 on it is phase 3.
// The recovery ignores the sums: counts 0 and 1 give phase 2, later ones phase 0. Phase 0 leads to
// method 13, phases 1 and 2 to 12, phase 3 to 11.
TEST_F(TimingChargeTest, ReleaseJudgesThePhase) {
  // Row 2's phases: 10, 5 and 7 frames, sums 10, 15, 22.
  const struct {
    u32 count, code, phase, number;
  } cases[] = {
      {1, 1841, 0, 13},  {10, 1841, 0, 13}, {11, 1841, 1, 12}, {15, 1841, 1, 12}, {16, 1841, 2, 12},
      {22, 1841, 2, 12}, {23, 1841, 3, 11}, {200, 1841, 3, 11}, {1, 1842, 2, 12}, {2, 1842, 0, 13},
      {9, 1842, 0, 13},
  };
  for (const bool fps60 : {true, false}) {
    psp_set_fps60_enabled(fps60);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.count * 10000 + c.code);
      charging(c.count, c.code);
      // The extra bit shows that cross is tested as a bit and need not be the one button pressed.
      psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS | 0x80);
      // 9 is a phase no case expects, so a leftover value cannot pass for a judgement.
      psp_store_u8(TIMING + TIMING_RECORD_JUDGED_PHASE, 9);
      // The judging frame hands over at once and draws no panel. It also puts the motion step back
      // to the ordinary rate, as checked below.
      EXPECT_EQ(frame(H, true), (Lines{"method"}));
      EXPECT_EQ(psp_load_u8(TIMING + TIMING_RECORD_JUDGED_PHASE), c.phase);
      EXPECT_EQ(method_set, 8u);
      EXPECT_EQ(method_number, c.number);
      EXPECT_EQ(steps(), fps60 ? 1.0f : 2.0f);
    }
  }
  // The recovery's first frame counts 0: the charge motion ended in this very frame.
  charging(7, 1842);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 6);
  EXPECT_EQ(frame(H, false), (Lines{"code 1841 6 44", "spawn 6 0 2 0", "method"}));
  EXPECT_EQ(method_number, 13u);  // the charge motion again, with a count of 0: phase 0
  // The other way round, the charge motion ends just as cross is pressed. The switch comes before
  // the judgement, so the recovery with count 0 is judged and not the charge with count 7.
  charging(7, 1841);
  EXPECT_EQ(frame(H, false), (Lines{"code 1842 2 0", "method"}));
  EXPECT_EQ(method_number, 12u);  // the recovery's frame with count 0: phase 2
}

// Walks both longer performances through opening, middle and closing. Step 1 waits for the cue and
// step 2 for the end of the middle motion; step 3 waits for the closing to end and then writes
// state 3. From step 4 on the handler does nothing.
TEST_F(EventActionTest, StartPerformancesRunTheirFourSteps) {
  const struct {
    u32 handler, opening, cue, camera;
    Lines subrecords;
    // The middle sound depends on the judged phase in the medium performance, 6390 for phase 1 and
    // 6391 for phase 2, while the large one uses 6392 for both.
    u32 sound, middle_phase1, middle_phase2, closing;
  } cases[] = {
      {lt::lobby_actor_event_start_large::address, 1843, 104, 6,
       {"sub_h 0 2 -1", "sub_h 1 6 -1", "sub_h 3 4 -1", "sub_h 4 4 -1", "sub_h 5 3 -1"}, 25, 6392, 6392, 1846},
      {lt::lobby_actor_event_start_medium::address, 1844, 52, 3,
       {"sub_h 0 2 -1", "sub_h 1 2 -1", "sub_h 2 2 -1", "sub_h 5 2 -1"}, 26, 6390, 6391, 1847},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opening);
    const u32 h = c.handler;
    set_state(0);
    set_step(0);
    psp_store_u8(TIMING + TIMING_RECORD_JUDGED_PHASE, 2);
    EXPECT_EQ(frame(h, false), (Lines{"code " + n(c.opening) + " 6 0"}));
    EXPECT_EQ(step(), 1u);
    // The cue is asked for, but as neither the cue nor the end is reported, the handler stays in
    // step 1.
    EXPECT_EQ(frame(h, true, false), (Lines{"cue " + n(c.cue)}));
    // The cue and the opening's end in one frame: the effect first, then the middle motion.
    Lines want = {"cue " + n(c.cue), "target", "point " + n(c.camera)};
    want = join(want, c.subrecords);
    want = join(want, {"at " + n(c.sound), "code 1845 4 0"});
    EXPECT_EQ(frame(h, false, true), want);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(frame(h, true, true), (Lines{"cue 46", "queue 1 " + n(c.middle_phase2) + " 100"}));
    // The phase is read when the middle cue fires and not stored at the start, so changing it
    // between two frames of step 2 changes the sound.
    psp_store_u8(TIMING + TIMING_RECORD_JUDGED_PHASE, 1);
    EXPECT_EQ(frame(h, true, true), (Lines{"cue 46", "queue 1 " + n(c.middle_phase1) + " 100"}));
    EXPECT_EQ(frame(h, false, false), (Lines{"cue 46", "code " + n(c.closing) + " 4 0"}));
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(frame(h, true).empty());
    EXPECT_EQ(state(), 1u);
    EXPECT_TRUE(frame(h, false).empty());
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(step(), 4u);
    EXPECT_TRUE(frame(h, false).empty());
    set_step(9);
    EXPECT_TRUE(frame(h, false).empty());
    EXPECT_EQ(step(), 9u);
  }
}

// State 2 jumps from steps 0, 1 and 2 to the closing motion, without blend and from a late frame.
// Even a reported cue plays no effect or sound.
TEST_F(EventActionTest, LaunchedEventSkipsThePerformancesToTheirClosing) {
  const struct {
    u32 handler;
    std::string code;
    u32 step_after;
  } cases[] = {
      {lt::lobby_actor_event_start_large::address, "code 1846 0 130", 4},
      {lt::lobby_actor_event_start_medium::address, "code 1847 0 280", 4},
      {lt::lobby_actor_event_start_small::address, "code 1848 0 198", 3},
  };
  for (const auto& c : cases) {
    for (const u32 s : {0u, 1u, 2u}) {
      SCOPED_TRACE(c.code + " " + n(s));
      set_state(2);
      set_step(s);
      EXPECT_EQ(frame(c.handler, false, true), (Lines{c.code}));
      // The step lands past the closing's wait, 4 for the longer performances and 3 for the small
      // one. The closing's end therefore cannot overwrite state 2 with 3.
      EXPECT_EQ(step(), c.step_after);
      EXPECT_EQ(state(), 2u);
    }
  }
}

// The small performance shares the medium one's opening, 1844, but has no middle motion: its first
// cue fires the effect and starts the closing in the same frame. It has one step fewer, so it is
// done at 3.
TEST_F(EventActionTest, SmallPerformanceGoesStraightToItsClosing) {
  const u32 h = lt::lobby_actor_event_start_small::address;
  set_step(0);
  psp_store_u8(TIMING + TIMING_RECORD_JUDGED_PHASE, 0xFF);  // read unsigned
  EXPECT_EQ(frame(h, false), (Lines{"code 1844 6 0"}));
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 52"}));  // no end test in step 1
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 52", "target", "point 0", "sub_h 0 255 -1", "sub_h 1 0 -1",
                                         "sub_h 5 1 -1", "at 27", "code 1848 0 0"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(frame(h, true, false), (Lines{"cue 50"}));
  // The closing's sound cue and its end may fall in one frame. The sound is still requested before
  // the performance counts as finished.
  EXPECT_EQ(frame(h, false, true), (Lines{"cue 50", "queue 1 6388 60"}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(frame(h, false, true).empty());
}

TEST_F(EventActionTest, AimSetUpWaitsForTheEventThenHandsOverToTheAim) {
  const u32 h = lt::lobby_actor_aim_setup::address;
  set_step(0);
  set_state(0);
  EXPECT_EQ(frame(h, false), (Lines{"sub_i 4 0 0 0", "code 1 0 0"}));
  expect_placed(7849.0f, 113.0f, 9586.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), 3641u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), 3641u);
  EXPECT_EQ(step(), 1u);
  // Exactly state 1 releases the wait. A test for "not 0" would wrongly let 2, 3 and 5 through.
  for (const u32 s : {0u, 2u, 3u, 5u}) {
    set_state(s);
    EXPECT_TRUE(frame(h, false).empty());
  }
  EXPECT_EQ(step(), 1u);
  set_state(1);
  psp_store_u16(ACTOR + PLAYER_CHARACTER_LEAN_ANGLE, 9);
  psp_store_float(ACTOR + PLAYER_CHARACTER_AIM_PITCH, 9.0f);
  EXPECT_EQ(frame(h, false), (Lines{"code 1414 0 0"}));
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_LEAN_ANGLE), 0u);
  // Read as raw bits, so a negative zero would fail too.
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_AIM_PITCH), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(frame(h, true).empty());
  // Steps from 2 up behave alike: wait for the motion to end, then hand over to method 15.
  for (const u32 s : {2u, 3u, 200u}) {
    set_step(s);
    EXPECT_EQ(frame(h, false), (Lines{"method"}));
    EXPECT_EQ(method_number, 15u);
  }
}

// Starts in step 1, where the aim takes input, because step 0 merely raises a flag and moves on.
class AimTest : public EventActionTest {
 protected:
  static constexpr u32 H = lt::lobby_actor_aim::address;
  void SetUp() override {
    EventActionTest::SetUp();
    set_step(1);
  }
  // Runs one frame with the given buttons and stick tilt while the motion plays on. The drawing
  // calls are not compared, so the callers can look at the angles alone.
  void aim(u32 held, u32 tilt, u32 pressed = 0) {
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_HELD, held);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_STICK_MAGNITUDE, tilt);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, pressed);
    frame(H, true);
  }
  u32 yaw() const { return psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET); }
  f32 pitch() const { return psp_load_float(ACTOR + PLAYER_CHARACTER_AIM_PITCH); }
  u32 mode() const { return psp_load_u8(ACTOR + PLAYER_CHARACTER_PAIR_BLOCK); }
};

TEST_F(AimTest, StepZeroMarksTheAimWithoutDrawing) {
  set_step(0);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_MAIN_FLAGS, 0x20);
  EXPECT_TRUE(frame(H, true).empty());
  // Bit 0x1000 is added to the flags already there; the finish of the aim takes it away again.
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_MAIN_FLAGS), 0x1020u);
  EXPECT_EQ(step(), 1u);
}

// The tilt picks the turn speed: none below 40, 76 from 40, 128 from 60 and 215 from 90. From 123
// the frames are counted, and the speed becomes 400 once the count passes 11: 10 before gives 11
// and still 215, 11 before gives 12 and 400. A tilt of 40 to 122 clears the count, but one below
// 40 leaves it as it was.
TEST_F(AimTest, TurnSpeedByTilt) {
  const struct {
    u32 tilt, frames_before, speed, frames_after;
  } cases[] = {
      {39, 5, 0, 5},    {40, 5, 76, 0},   {59, 5, 76, 0},    {60, 5, 128, 0},  {89, 5, 128, 0},
      {90, 5, 215, 0},  {122, 5, 215, 0}, {123, 0, 215, 1},  {123, 10, 215, 11}, {123, 11, 400, 12},
      {255, 40, 400, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt * 100 + c.frames_before);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 1000);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_AIM_HOLD_FRAMES, c.frames_before);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_PAIR_BLOCK, 0);
    aim(0x800000, c.tilt);
    EXPECT_EQ(yaw(), 1000 + c.speed);
    EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_AIM_HOLD_FRAMES), c.frames_after);
    EXPECT_EQ(mode(), c.speed == 0 ? 0u : 10u);
  }
}

// At tilt 122 a frame turns by 215 and raises or lowers by 4. The heading is kept within -1819 to
// 9102, read as a signed halfword, and the pitch within -100 to 50: 9000 + 215 stops at 9102, 48 +
// 4 at 50. Option 2 reverses both axes. Mode 10 marks a turn direction held, even when two cancel
// out, and 5 a raise or lower, which takes precedence.
TEST_F(AimTest, DirectionsTurnAndRaiseWithinTheirLimits) {
  const struct {
    u32 held, option, yaw, yaw_after;
    f32 pitch, pitch_after;
    u32 mode;
  } cases[] = {
      {0x800000, 0, 1000, 1215, 0.0f, 0.0f, 10},
      {0x200000, 0, 1000, 785, 0.0f, 0.0f, 10},
      {0xA00000, 0, 1000, 1000, 0.0f, 0.0f, 10},  // both cancel out
      {0x800000, 2, 1000, 785, 0.0f, 0.0f, 10},   // reversed
      {0x200000, 2, 1000, 1215, 0.0f, 0.0f, 10},
      {0x800000, 0, 9000, 9102, 0.0f, 0.0f, 10},
      {0x200000, 0, 0xF8E5 + 100, 0xF8E5, 0.0f, 0.0f, 10},  // -1719 - 215 stops at -1819
      {0x200000, 0, 100, 0xFF8D, 0.0f, 0.0f, 10},           // -115 is inside the range
      {0x100000, 0, 1000, 1000, 10.0f, 14.0f, 5},
      {0x400000, 0, 1000, 1000, 10.0f, 6.0f, 5},
      {0x100000, 2, 1000, 1000, 10.0f, 6.0f, 5},
      {0x400000, 2, 1000, 1000, 10.0f, 14.0f, 5},
      {0x500000, 0, 1000, 1000, 10.0f, 14.0f, 5},  // up wins
      {0x100000, 0, 1000, 1000, 48.0f, 50.0f, 5},
      {0x400000, 0, 1000, 1000, -98.0f, -100.0f, 5},
      {0x900000, 0, 1000, 1215, 0.0f, 4.0f, 5},  // turned and raised: 5 wins
      {0x0F0000, 0, 1000, 1000, 0.0f, 0.0f, 0},  // no direction bit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held + c.option + c.yaw);
    psp_store_u8(GAME_STATE + GAME_STATE_AIM_OPTION, c.option);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, c.yaw);
    psp_store_float(ACTOR + PLAYER_CHARACTER_AIM_PITCH, c.pitch);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_AIM_HOLD_FRAMES, 0);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_PAIR_BLOCK, 0);
    aim(c.held, 122);
    EXPECT_EQ(yaw(), c.yaw_after);
    EXPECT_EQ(pitch(), c.pitch_after);
    EXPECT_EQ(mode(), c.mode);
  }
  // No direction held: nothing moves and the full-tilt count keeps its value.
  psp_store_u32(ACTOR + PLAYER_CHARACTER_AIM_HOLD_FRAMES, 5);
  psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 1000);
  aim(0x0F0000, 123);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_AIM_HOLD_FRAMES), 5u);
  EXPECT_EQ(yaw(), 1000u);
  // A heading past the top clamps whichever way it turned.
  psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 9400);
  // The last table case left the option at 0, so this turn adds: 9400 + 76 is 9476, brought down
  // to 9102.
  aim(0x800000, 40);
  EXPECT_EQ(yaw(), 9102u);
}

TEST_F(AimTest, DisplayDrawsTheMarkerAngleAndPanel) {
  const struct {
    f32 pitch;
    u32 angle;
  } cases[] = {{50.0f, 910}, {4.0f, 73}, {-4.0f, 0xFFB8}, {-100.0f, 0xF8E5}, {0.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    psp_store_float(ACTOR + PLAYER_CHARACTER_AIM_PITCH, c.pitch);
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_HELD, 0);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, 0);
    EXPECT_EQ(frame(H, true), join({"marker"}, panel(503, (10 + 4) * 7 + 36)));
    EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_LEAN_ANGLE), c.angle);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
  }
  second_text = 0;
  EXPECT_EQ(frame(H, true), join({"marker"}, panel(503, 120)));
}

TEST_F(AimTest, CrossLaunchesWithTheElevationsValue) {
  const struct {
    f32 pitch;
    u32 value;
  } cases[] = {{-100.0f, 23}, {-4.0f, 75}, {0.0f, 78}, {4.0f, 82}, {50.0f, 133}};
  // The values fit 78 plus 1.1 per unit above level and 0.55 per unit below, with the fraction
  // dropped: 4.0 gives 82.4, so 82, and -4.0 gives 75.8, so 75. Both pitch limits thus lie 55 away
  // from 78.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    set_step(1);
    psp_store_float(ACTOR + PLAYER_CHARACTER_AIM_PITCH, c.pitch);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 1000);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_HELD, 0x900000);  // the launch takes the frame
    psp_store_u16(ACTOR + PLAYER_CHARACTER_STICK_MAGNITUDE, 122);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS);
    const Lines got = frame(H, true);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "sub_i 0 " + n(c.value) + " 0 0");
    EXPECT_EQ(got[1], "marker");
    EXPECT_EQ(step(), 2u);
    // Starts the countdown that step 2 runs down before it finishes the aim. Direction buttons
    // held in this frame change neither heading nor pitch, as the next two checks show.
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 40u);
    EXPECT_EQ(yaw(), 1000u);
    EXPECT_EQ(pitch(), c.pitch);
  }
}

// The finish runs in the frame that brings the counter from 1 to 0. It goes through the managed
// objects and sets flag 0x8 on those whose id has 8 in its top byte, keeping their other flags. It
// then grades the result, stores the band, clears mode and aim flag, and writes state 2.
TEST_F(AimTest, FinishAfterFortyFramesMarksClassEightAndGrades) {
  const u32 a = 0x08B50000, b = 0x08B50100, c = 0x08B50200;
  psp_store_u32(a + MANAGED_OBJECT_ID, 0x08000001);
  psp_store_u32(b + MANAGED_OBJECT_ID, 0x07000002);
  psp_store_u32(c + MANAGED_OBJECT_ID, 0x08FFFFFF);
  psp_store_u32(a + MANAGED_OBJECT_FLAGS, 0x1);
  psp_store_u32(c + MANAGED_OBJECT_FLAGS, 0x8);
  objects = {a, b, c};
  psp_store_u32(OBJECTS + OBJECT_MANAGER_COUNT, 3);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_MAIN_FLAGS, 0x1001);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_PAIR_BLOCK, 5);
  band = 2;
  set_step(2);
  // Starting from 2 covers both sides of the limit in two frames, one that just counts and one
  // that finishes.
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470, 2);
  EXPECT_TRUE(frame(H, true).empty());  // 39 frames: nothing
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
  EXPECT_EQ(frame(H, true), (Lines{"shake 1", "camera 88 0 0", "nth 0", "nth 1", "nth 2", "band", "mark 8 16 0"}));
  EXPECT_EQ(psp_load_u32(a + MANAGED_OBJECT_FLAGS), 0x9u);
  EXPECT_EQ(psp_load_u32(b + MANAGED_OBJECT_FLAGS), 0u);
  // Object c already had the flag, so marking it again must leave it unchanged.
  EXPECT_EQ(psp_load_u32(c + MANAGED_OBJECT_FLAGS), 0x8u);
  EXPECT_EQ(psp_load_u8(RESULT + AIM_RESULT_RESULT_BAND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_PAIR_BLOCK), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_MAIN_FLAGS), 0x1u);
  EXPECT_EQ(state(), 2u);
  // No objects (or a count below 1): no pass.
  for (const u32 count : {0u, 0xFFFFFFFFu}) {
    // The count is compared as signed, so 0xFFFFFFFF is -1 and the pass over the objects is
    // skipped. Storing 1 in the counter is enough to bring the finish round again, as the step was
    // left in place.
    psp_store_u32(OBJECTS + OBJECT_MANAGER_COUNT, count);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    EXPECT_EQ(frame(H, true), (Lines{"shake 1", "camera 88 0 0", "band", "mark 8 16 0"}));
  }
}

TEST_F(EventActionTest, ResultShowPlacesPlaysAndHandsOverToTheBand) {
  const u32 h = lt::lobby_actor_result_show::address;
  psp_store_u8(RESULT + AIM_RESULT_RESULT_BAND, 2);
  // Gives the four bands their own row of two halfwords, so the queue line shows which row was
  // read: band 2 must yield 7002 and 52.
  for (u32 b = 0; b < 4; ++b) {
    psp_store_u16(0x09B07CB0 + 4 * b, 7000 + b);
    psp_store_u16(0x09B07CB0 + 4 * b + 2, 50 + b);
  }
  set_step(0);
  set_state(4);  // the skip is not looked at in the first frame
  psp_store_u32(ACTOR + PLAYER_CHARACTER_ACTION_FLAGS, 0x7);
  EXPECT_EQ(frame(h, true), (Lines{"code 1833 0 0", "sub_i 2 2 0 0"}));
  expect_placed(8170.0f, 98.0f, 9690.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), 0x8000u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), 0x8000u);
  // Bit 0 is cleared on placing and the other flag bits stay.
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_ACTION_FLAGS), 0x6u);
  EXPECT_EQ(step(), 1u);
  set_state(1);
  EXPECT_TRUE(frame(h, true).empty());
  EXPECT_EQ(frame(h, false), (Lines{"code 1834 4 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(frame(h, true).empty());
  EXPECT_EQ(frame(h, false), (Lines{"queue 1 7002 52", "method"}));
  EXPECT_EQ(method_number, 19u);
  EXPECT_EQ(state(), 3u);
  // Step 5 acts like step 2, while step 3 is idle. Step 3 is where a skip ends up, so a skipped
  // show does not hand over later.
  set_step(5);
  EXPECT_EQ(frame(h, false), (Lines{"queue 1 7002 52", "method"}));
  set_step(3);
  EXPECT_TRUE(frame(h, false).empty());
}

// A skip after the first frame starts the band's ending directly, using the same motions and start
// frames as the band handlers. Bands outside 0 to 3, such as 4 and 0xFF, start no motion but still
// go to step 3.
TEST_F(EventActionTest, ResultShowSkipsToTheBandsEnding) {
  const u32 h = lt::lobby_actor_result_show::address;
  const struct {
    u32 band;
    Lines calls;
  } cases[] = {{0, {"code 1835 0 30"}}, {1, {"code 1836 0 30"}}, {2, {"code 1837 0 66"}},
               {3, {"code 1838 0 102"}}, {4, {}}, {0xFF, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band);
    psp_store_u8(RESULT + AIM_RESULT_RESULT_BAND, c.band);
    set_state(4);
    set_step(1);
    EXPECT_EQ(frame(h, false), c.calls);
    EXPECT_EQ(step(), 3u);
  }
}

TEST_F(EventActionTest, BandEndingsPlayOnceThenFinish) {
  const struct {
    u32 handler, motion, blend, skip;
  } cases[] = {
      {lt::lobby_actor_result_band0::address, 1835, 4, 30},
      {lt::lobby_actor_result_band1::address, 1836, 4, 30},
      {lt::lobby_actor_result_band2::address, 1837, 4, 66},
      {lt::lobby_actor_result_band3::address, 1838, 8, 102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    set_state(3);
    set_step(0);
    EXPECT_EQ(frame(c.handler, false), (Lines{"code " + n(c.motion) + " " + n(c.blend) + " 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(frame(c.handler, true).empty());
    EXPECT_EQ(state(), 3u);
    EXPECT_TRUE(frame(c.handler, false).empty());
    EXPECT_EQ(state(), 5u);
    EXPECT_EQ(step(), 2u);
    // State 3 is put back so that a second write of 5 in step 2 would be noticed.
    set_state(3);
    EXPECT_TRUE(frame(c.handler, false).empty());
    EXPECT_EQ(state(), 3u);
    // A skip, in the first frame or while waiting: coded from the skip frame, no 5.
    for (const u32 s : {0u, 1u}) {
      set_state(4);
      set_step(s);
      EXPECT_EQ(frame(c.handler, false), (Lines{"code " + n(c.motion) + " 0 " + n(c.skip)}));
      EXPECT_EQ(step(), 2u);
      // A skipped ending goes straight to step 2, past the wait that would write 5, so the 4 that
      // asked for the skip stays.
      EXPECT_EQ(state(), 4u);
    }
  }
}

TEST_F(EventActionTest, EventStartBOpensTheEventAtFrame60) {
  const u32 h = lt::lobby_actor_event_start_b::address;
  set_state(0);
  set_step(0);
  psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 0x1234);
  EXPECT_EQ(frame(h, false), (Lines{"code 1605 0 0"}));
  // The bit pattern, about 7922.37, makes the comparison exact to the last bit. The yaw is stored
  // here but the yaw target is left alone, unlike in the other placings.
  expect_placed(12244.0f, 2.0f, std::bit_cast<f32>(0x45F792F6u));
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), 14564u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), 0x1234u);
  EXPECT_TRUE(frame(h, true).empty());
  EXPECT_EQ(frame(h, false), (Lines{"code 1606 0 0"}));
  // Step 2 looks at the cue and not at the motion's end, so an ended motion without the cue keeps
  // it waiting.
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 60"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 60", "code 1607 4 0"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_TRUE(frame(h, true).empty());
  EXPECT_EQ(frame(h, false), (Lines{"restart 0 4 0"}));
  // Later steps share the last wait: once the motion has ended they restart too.
  set_step(7);
  EXPECT_EQ(frame(h, false), (Lines{"restart 0 4 0"}));
}

TEST_F(EventActionTest, PlayOncePlaysItsMotionThenRestarts) {
  const u32 h = lt::lobby_actor_play_once::address;
  set_state(3);
  set_step(0);
  EXPECT_EQ(frame(h, false), (Lines{"code 1640 4 0"}));
  EXPECT_TRUE(frame(h, true).empty());
  EXPECT_EQ(frame(h, false), (Lines{"restart 0 4 0"}));
}

// State 2 ends these three handlers in steps 0 to 2 even while their motion runs and a cue is
// reported. The follow handler also turns its actor to 0x8000, half a turn; the other two leave
// the heading, and none of them moves the actor.
TEST_F(EventActionTest, LaunchedEventEndsThePartnersAtOnce) {
  const struct {
    u32 handler;
    bool turns;
  } cases[] = {{lt::lobby_actor_event_start_b::address, false},
               {lt::lobby_actor_play_once::address, false},
               {lt::lobby_actor_event_follow::address, true}};
  for (const auto& c : cases) {
    for (const u32 s : {0u, 1u, 2u}) {
      SCOPED_TRACE(c.handler + s);
      set_state(2);
      set_step(s);
      psp_store_u32(ACTOR + PLAYER_CHARACTER_YAW, 5);
      psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 5);
      psp_store_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD, 1.0f);
      EXPECT_EQ(frame(c.handler, true, true), (Lines{"restart 0 0 0"}));
      EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), c.turns ? 0x8000u : 5u);
      EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), c.turns ? 0x8000u : 5u);
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD), 1.0f);
      // The restart is a fake that changes no step, so an unchanged step shows that the handlers
      // returned right after it.
      EXPECT_EQ(step(), s);
    }
  }
}

TEST_F(EventActionTest, FollowWaitsForTheEventThenShowsIt) {
  const u32 h = lt::lobby_actor_event_follow::address;
  set_step(0);
  // The follower starts on state 1 alone. State 2 is missing from this list because it restarts
  // the actor at once.
  for (const u32 s : {0u, 3u, 4u}) {
    set_state(s);
    EXPECT_TRUE(frame(h, false).empty());
  }
  EXPECT_EQ(step(), 0u);
  set_state(1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_YAW, 5);
  EXPECT_EQ(frame(h, false), (Lines{"camera 94 0 0", "code 250 0 0"}));
  expect_placed(15175.0f, -17.0f, 2214.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(frame(h, true).empty());
  set_step(1);
  // At the motion's end the handler writes state 3 and turns the actor around, the same turn as in
  // the cut-short case.
  EXPECT_EQ(frame(h, false), (Lines{"restart 0 0 0"}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_YAW), 0x8000u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), 0x8000u);
  EXPECT_EQ(step(), 2u);  // the fake restart leaves the step, which is then counted on
  // Bringing state 1 back must not show the event a second time, as step 2 no longer looks for it.
  set_state(1);
  EXPECT_TRUE(frame(h, false).empty());
}
