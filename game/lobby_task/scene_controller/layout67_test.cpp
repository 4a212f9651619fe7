// The layout-6/7 rebuild: its steps, the frame by the step, the jingle's end by the target or a
// skip, and the settling of the slot and stored records.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 GAME_STATE = 0x08B00000;
// Separate guest blocks stand in for the objects the handler reaches through its global pointers,
// so a call made with the wrong object shows up as a wrong a0.
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, ACTIVITY = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, CHARS = 0x08C60000, OBJECTS = 0x08C70000;
constexpr u32 AREA = 0x08C80000, LIGHTS = 0x08C90000, RECORDS_OBJECT = 0x08CA0000;
constexpr u32 SLOTS = GAME_STATE + GAME_STATE_ROSTER_RECORDS, STORED = GAME_STATE + GAME_STATE_SAVED_RECORDS;

using Args = std::vector<u32>;
// Tags for the call log: the first word of an entry names the callee and the argument words
// follow. The values only have to differ from one another.
enum : u32 {
  SKIP_SET = 0x5E7, SKIP_GET = 0x56E, TOGGLE = 0x7061, OP_A = 0x09A, OP_B = 0x09B, CAM_RESET = 0xCA0, TAKE = 0x7A4E,
  MEMSET = 0x3E3, CLEAR = 0xC1E, INSTALL = 0x3E7, TARGET = 0x7A4, RESET = 0x4E5, BLACK = 0xFADE, PHASE = 0x9A5,
  DESTROY = 0xDE5, CLOSE5 = 0xC5, PREPARE = 0x94E, CREATE = 0xC4E, CAM = 0xCA3, PLAY_CAT = 0x9CA, FADE_OUT = 0xF0D,
  FLAG_CLEAR = 0xFC1, FRAME = 0xF0, REDUCED = 0x4ED,
};

// Runs the real sequence handler one frame at a time against faked callees. The fakes append to
// one log, and the tests compare that log whole, so a missing, extra or reordered logged call
// fails as surely as a wrong argument.
class Layout67Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(GAME_SUB_RECORDS_PTR, RECORDS_OBJECT);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x345);
    // The settle step must install the word stored here: the tests find 0x850 both in the INSTALL
    // entry and in the controller's handler field.
    psp_store_u32(0x09B03850, 0x850);
    // Sets the same controller byte that the ctl_skip_get fake reads, so a press noted at the top
    // of a frame is visible to step 2 in that frame.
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
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    on(eb::voice_channels_op_a::address, OP_A, SOUND, 2);
    on(eb::voice_channels_op_b::address, OP_B, SOUND, 2);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    on(gs::activity_slot_take::address, TAKE, ACTIVITY, 1);
    // Logs the destination as an offset from the stored records, so record 2 appears as 224. It
    // also really fills the memory, because the settle test reads a record back afterwards.
    fake_fn(eb::memset::address, [this] {
      log.push_back({MEMSET, reg(R_A0) - STORED, reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    on(gs::game_state_record_clear::address, CLEAR, RECORDS_OBJECT, 0);
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    // Returns the whole word, which lets a test put bits above the low byte that the handler looks
    // at.
    fake_fn(gs::activity_target_reached::address, [this] {
      log.push_back({TARGET});
      reg(R_V0) = target;
    });
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(gs::activity_phase_set::address, PHASE, ACTIVITY, 1);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    // The offset is a literal, so a change to LOBBY_CONTEXT_MODE32_SCREEN makes the layout 6 case
    // fail here.
    on(lt::lobby_sub_record_close5::address, CLOSE5, CONTEXT + 0xDA88, 0);
    on(gs::activity_prepare::address, PREPARE, ACTIVITY, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    on(eb::camera_request::address, CAM, CAMERA, 3);
    on(eb::sound_play_by_category::address, PLAY_CAT, SOUND, 2);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(gs::activity_flag101_clear::address, FLAG_CLEAR, ACTIVITY, 0);
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
    // The reduced frame, logged once by its first call.
    on(lt::pmf_invoke_if_set::address, REDUCED, CHARS, 0);
    // Faked without a log entry: the expected logs need not list these calls, and a change in them
    // goes unnoticed by these tests.
    const u32 rest[] = {lt::heap_slot7_op::address, lt::own_player_input::address, eb::camera_mode_update::address,
                        eb::model_camera_matrix_copy::address, gs::managed_objects_update::address,
                        gs::managed_objects_draw::address, eb::area_objects_update::address,
                        eb::area_objects_call16::address, eb::area_record_vcall::address,
                        eb::render_object_query::address};
    for (u32 a : rest) fake_fn(a, [] {});
  }
  // Fakes a callee that takes an object in a0. That is checked against first and left out of the
  // log; the next operands registers, at most the three in order, are logged after the code. With
  // 2 operands a fade logs as {BLACK, 8, 1}. v0 is left as it was.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Plays a single frame from the given step with an empty log. The other guest state, such as the
  // skip byte, the pad word and the fade, carries over from one run to the next within a test.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_layout67_sequence::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  u32 target = 0;
  std::vector<Args> log;
};

TEST_F(Layout67Test, CoverThenRebuild) {
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 8, 1}, {FADE_OUT, 0, 8}, {FLAG_CLEAR}, {OP_A, 8, 0}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 39u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(step(), 1u);
  // In these tests the values 1 and 2 in this fade word make the handler wait, while 0 and 3 let
  // it go on.
  psp_store_u32(FADE + 28, 2);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  struct Case {
    u32 layout;
    bool closes;
  };
  const Case CASES[] = {{6, true}, {7, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.layout);
    psp_store_u32(GAME_STATE + GAME_STATE_ROSTER_MODE, c.layout);
    run(1);
    std::vector<Args> expected = {{PHASE, 7}, {DESTROY}};
    if (c.closes) expected.push_back({CLOSE5});
    // The step is already 2 when the tail reads it again, so the frame that does the rebuild ends
    // in the reduced frame.
    expected.insert(expected.end(), {{PREPARE}, {CREATE, 0x345}, {BLACK, 16, 0}, {CAM, 95, 0, 0},
                                     {PLAY_CAT, 1, 6645}, {REDUCED}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Layout67Test, JingleEndsByTheTargetOrASkip) {
  // With the target reached, v0 is already 1 and the handler does not ask for the skip, hence no
  // SKIP_GET in the log.
  target = 1;
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{TARGET}, {RESET, 1}, {BLACK, 8, 1}, {REDUCED}}));
  EXPECT_EQ(step(), 3u);
  // The low byte of 0x100 is 0, so this counts as not reached: the handler falls through to the
  // skip, which is still unset, and stays in step 2.
  target = 0x100;
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{TARGET}, {SKIP_GET}, {REDUCED}}));
  EXPECT_EQ(step(), 2u);
  psp_store_u32(PAD_PRESSED_WORD, 0x0001);  // a press of this frame counts at once
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{SKIP_SET}, {TARGET}, {SKIP_GET}, {RESET, 1}, {BLACK, 8, 1}, {REDUCED}}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(Layout67Test, SettleTakesSlotsAndDropsStoredRecords) {
  psp_store_u32(FADE + 28, 1);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{REDUCED}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(FADE + 28, 3);
  // The slots are walked from 4 down to 0, giving takes 3, 1, 0. Slot 2 holds another state, and
  // 0x85 in slot 4 sign-extends to 0xFFFFFF85, which is not 5 although its low bits match.
  const u32 states[] = {5, 5, 4, 5, 0x85};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(SLOTS + 112 * i, states[i]);
  psp_store_u8(STORED + 112 * 2, 0x20);
  // The last byte of record 2 is set to show that all 112 bytes are wiped.
  psp_store_u8(STORED + 112 * 2 + 111, 0x77);
  // 0x30 contains 0x20, so the extra bit does not save record 7.
  psp_store_u8(STORED + 112 * 7, 0x30);
  psp_store_u8(STORED + 112 * 12, 0x10);  // bit 0x10 alone stays
  psp_store_u8(STORED + 112 * 13, 0x20);  // not a stored record
  // One bit for each of the 13 stored records. Dropping records 2 and 7 removes 0x04 and 0x80,
  // which leaves 0x1F7B.
  psp_store_u16(GAME_STATE + GAME_STATE_RECORD_BITS, 0x1FFF);
  for (u32 w = 0; w < 26; ++w) psp_store_u32(GAME_STATE + GAME_STATE_RECORD_PAIRS + 4 * w, 0x1111 + w);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(3);
  // The summary is cleared after each of the two dropped records and once more at the end, so
  // CLEAR appears three times. The step is back at 0 by the tail, which therefore runs the scene
  // frame.
  EXPECT_EQ(log, (std::vector<Args>{{TOGGLE, 0}, {OP_B, 1, 0}, {CAM_RESET}, {TAKE, 3}, {TAKE, 1}, {TAKE, 0},
                                    {MEMSET, 112 * 2, 0, 112}, {CLEAR}, {MEMSET, 112 * 7, 0, 112}, {CLEAR}, {CLEAR},
                                    {INSTALL, 0x850}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(STORED + 112 * 2 + 111), 0u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_RECORD_BITS), 0x1F7Bu);  // bits 2 and 7 cleared
  for (u32 w = 0; w < 26; ++w) {
    // Record r owns words 2r and 2r + 1, so words 4, 5, 14 and 15 are zeroed and the others keep
    // their values.
    const bool cleared = w / 2 == 2 || w / 2 == 7;
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_RECORD_PAIRS + 4 * w), cleared ? 0u : 0x1111 + w);
  }
  EXPECT_EQ(psp_load_u8(STORED + 112 * 13), 0x20u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x850u);
}

// The final clear does not depend on a record having been dropped, so one CLEAR remains with no
// TAKE or MEMSET.
TEST_F(Layout67Test, NothingToDropStillRebuildsTheSummaryOnce) {
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{TOGGLE, 0}, {OP_B, 1, 0}, {CAM_RESET}, {CLEAR}, {INSTALL, 0x850}, {FRAME}}));
  // Steps above 3 match no branch: the handler does no work, and the tail picks the reduced frame
  // because they are not below 2.
  for (u32 s : {4u, 9u}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{REDUCED}}));
  }
  // The tail compares as signed, so this is -1 and below 2; an unsigned compare would choose the
  // reduced frame.
  run(0xFFFFFFFF);  // a negative step gets the scene frame
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
}

}  // namespace
