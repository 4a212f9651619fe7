#include <bit>

#include "game/lobby_task/lobby_actors/motion_test_fixture.h"
#include "host/core/game_hooks.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/aim_result.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/game_sub/lobby_context.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/timing_record.h"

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
constexpr u32 ID_FIRST = 0x09B04DE0;
constexpr u32 ID_CHARGE_SECOND = 0x09B05286;
constexpr u32 ID_AIM_SECOND = 0x09B05288;

}  // namespace

class EventActionTest : public LobbyMotionFixture {
 protected:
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
    psp_store_u16(ID_FIRST, 501);
    psp_store_u16(ID_CHARGE_SECOND, 502);
    psp_store_u16(ID_AIM_SECOND, 503);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_SOUND_PARAM_A, 0xA1);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_SOUND_PARAM_B, 0xB2);
    logged(0x09c60ca0, "spawn", 4);  // spawn_class06_at_joint (variant, argument, joint, vector)
    logged(0x088c5fe4, "sub_h", 3);  // area_subrecord_create_h
    logged(0x08813560, "camera", 3);
    logged(0x08813388, "shake", 1);
    logged(0x09ab5098, "marker", 0);  // actor_aim_marker_draw
    logged(0x08890e08, "layer", 1);
    logged(0x08825da8, "2d", 0);
    logged(0x08890e38, "attr302", 1);
    logged(0x08890de8, "attrs", 2);
    logged(0x0882a9dc, "sprite", 3);
    fake_fn(0x088c60fc, [this] {  // area_subrecord_create_i
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      log.push_back("sub_i " + n(reg(R_A1)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(0x088140e4, [this] {  // camera_target_get
      EXPECT_EQ(reg(R_A0), CAMERA);
      const f32 t[4] = {1.5f, 2.5f, 3.5f, 0.0f};
      for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_A1) + 4 * i, t[i]);
      log.push_back("target");
    });
    fake_fn(0x08812f18, [this] {  // camera_point_effect_start
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 2.5f);
      log.push_back("point " + n(reg(R_A1)));
    });
    fake_fn(0x08866284, [this] {  // model_draw_flags
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x64;
    });
    fake_fn(0x08883b54, [this] {  // sound_effect_request_at
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0x64u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), ACTOR + PLAYER_CHARACTER_POSITION_QUAD);
      EXPECT_EQ(reg(R_T3), 0xA1u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0xB2u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), 0u);
      log.push_back("at " + n(reg(R_A2)));
    });
    fake_fn(0x08882e24, [this] {  // sound_request_queue
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log.push_back("queue " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(0x09a7b790, [this] {  // lobby_msg_text
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = reg(R_A1) == 501 ? TEXT_FIRST : second_text;
      log.push_back("msg " + n(reg(R_A1)));
    });
    fake_fn(0x08891474, [this] {  // text_printf
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), 0x09B07CA8u);
      log.push_back("printf " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(0x08890e48, [this] {  // text_string_width
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A1), second_text);
      log.push_back("width");
      reg(R_V0) = text_width;
    });
    fake_fn(0x08838b08, [this] {  // ui_panel_draw_chain
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
      log.push_back("panel " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)));
    });
    fake_fn(0x09c33980, [this] {  // managed_objects_nth
      EXPECT_EQ(reg(R_A0), OBJECTS);
      log.push_back("nth " + n(reg(R_A1)));
      reg(R_V0) = reg(R_A1) < objects.size() ? objects[reg(R_A1)] : 0;
    });
    fake_fn(0x09a93af8, [this] {  // value_band_of
      EXPECT_EQ(reg(R_A0), RESULT + AIM_RESULT_RESULT_VALUE);
      log.push_back("band");
      reg(R_V0) = band;
    });
  }
  void set_state(u32 s) { psp_store_u32(PROGRESS + LOBBY_CHECK_SERVICE_SPOT_EVENT_STATE, s); }
  u32 state() const { return psp_load_u32(PROGRESS + LOBBY_CHECK_SERVICE_SPOT_EVENT_STATE); }
  void expect_placed(f32 x, f32 y, f32 z) {
    const f32 p[4] = {x, y, z, 0.0f};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD + 4 * i), p[i]);
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * i), p[i]);
    }
  }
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

class TimingChargeTest : public EventActionTest {
 protected:
  static constexpr u32 H = lt::lobby_actor_timing_charge::address;
  void SetUp() override {
    EventActionTest::SetUp();
    psp_store_u8(TIMING + TIMING_RECORD_TUNING_INDEX, 2);
    const u8 phases[3] = {10, 5, 7};  // row 2
    for (u32 k = 0; k < 3; ++k) psp_store_u8(0x09B07C80 + 6 + k, phases[k]);
    psp_store_u8(0x09B07C90 + 2, 30);
    psp_store_float(0x09B07C98 + 8, 1.25f);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_MOTION_ID, 1841);
  }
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
    EXPECT_EQ(steps(), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER1_STEP), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(gauge(), 0u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(frame(H, true, false), (Lines{"cue 44"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(frame(H, false, true), (Lines{"cue 44", "spawn 6 0 2 0"}));
    EXPECT_EQ(steps(), 1.25f);
    EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER1_STEP), 1.25f);
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 3u);
    EXPECT_EQ(step(), 2u);
  }
}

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

TEST_F(TimingChargeTest, CycleEndsSwitchBetweenChargeAndRecovery) {
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, 0);
  charging(12, 1841);
  psp_store_float(ACTOR + PLAYER_CHARACTER_LAYER0_STEP, 9.0f);
  EXPECT_EQ(frame(H, false), join({"code 1842 2 0"}, panel(502, (10 + 4) * 7 + 36)));
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
  EXPECT_EQ(steps(), 1.25f);
  charging(12, 1842);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 6);
  EXPECT_EQ(frame(H, false), join({"code 1841 6 44", "spawn 6 0 2 0"}, panel(502, (10 + 4) * 7 + 36)));
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
}

TEST_F(TimingChargeTest, PanelWidthFollowsTheSecondText) {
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
      psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS | 0x80);
      psp_store_u8(TIMING + TIMING_RECORD_JUDGED_PHASE, 9);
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
  charging(7, 1841);
  EXPECT_EQ(frame(H, false), (Lines{"code 1842 2 0", "method"}));
  EXPECT_EQ(method_number, 12u);  // the recovery's frame with count 0: phase 2
}
