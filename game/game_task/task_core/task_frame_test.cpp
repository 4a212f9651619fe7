// One frame of play: the exact order of the update, paused and draw calls, the event word's three
// changes and the paused flag handed to the task objects' draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Made-up guest addresses, all different, so that a step called with another object's pointer in
// a0 fails its check.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 EVENT_OBJECT = 0x08B10000;
constexpr u32 PLAYERS = 0x08B20000, SLOTS = 0x08B30000, MUSIC = 0x08B40000, CAMERA = 0x08B50000,
              COPY = 0x08B60000, OBJECTS = 0x08B70000, TASK_OBJECTS = 0x08B80000, AREA = 0x08B90000,
              MENU = 0x08BA0000;

// One faked callee: the label it adds to the order when called, and the a0 it expects.
struct Step {
  u32 address;
  const char* name;
  u32 a0;  // 0: not checked
};

// Puts fakes in place of the callees and lets each add a label to one list, so that a test checks
// a whole frame by comparing strings. Steps that run for real are seen through the calls they
// make.
class TaskFrameTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(EVENT_OBJECT_PTR, EVENT_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LIGHT_SET_PTR, COPY);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_OBJECTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    const Step steps[] = {
        {eb::object_virtual_call::address, "player handler", PLAYERS},
        {eb::players_mark_event::address, "players mark", PLAYERS},
        {gs::actors_collision_prepare::address, "collision prepare", 0},
        {eb::music_controller_frame::address, "music", MUSIC},
        {eb::players_first_step::address, "players first", PLAYERS},
        {eb::players_second_step::address, "players second", PLAYERS},
        {eb::camera_mode_set::address, "camera", CAMERA},
        {eb::render_state_camera_vector_copy::address, "camera copy", COPY},
        {gs::managed_objects_update::address, "managed update", OBJECTS},
        {gt::task_objects_update::address, "task objects update", TASK_OBJECTS},
        {eb::area_call_pair_b::address, "area update", AREA},
        {eb::area_record_vcall::address, "area vcall", AREA},
        {eb::menu_context_frame_update::address, "menu", MENU},
        {gs::actors_post_update::address, "post update", 0},
        {eb::pause_screen_draw::address, "pause screen", GAME_STATE},
        {eb::save_byte_6af1a_expire::address, "pause expire", GAME_STATE},
        {eb::input_object_call_2::address, "list 2", 0},
        {eb::world_list_submit_visible::address, "list 3", 0},
        {gs::managed_objects_draw::address, "managed draw", OBJECTS},
        {eb::area_draw_walk::address, "area draw", AREA},
        {eb::stage_draw_queue::address, "stage draw", AREA},
    };
    for (const Step& s : steps) {
      // The step is captured by value because the array is local to SetUp and is gone by the time
      // a test makes the fake run.
      fake_fn(s.address, [this, s] {
        if (s.a0 != 0) {
          EXPECT_EQ(reg(R_A0), s.a0) << s.name;
        }
        order.push_back(s.name);
        // The notice records of sets 3 and 2 are ticked between the area's update and its call.
        if (std::string(s.name) == "area update") frames_before = record_frames();
        // Both counters must have dropped by exactly one since the area update: from 100 each,
        // 0x00640064 becomes 0x00630063, a difference of 0x10001. If only one of them moved, or
        // the timers ran outside this gap, the label is "not ticked".
        if (std::string(s.name) == "area vcall")
          order.push_back(record_frames() == frames_before - 0x10001 ? "ticked" : "not ticked");
      });
    }
    // The real timer steps find their records through these two words of the actor slots. Starting
    // both counters at 100 keeps them clear of zero for the one or two frames a test runs, so
    // neither half of the packed value borrows from the other.
    psp_store_u32(SLOTS + 264, RECORD_2);
    psp_store_u32(SLOTS + 392, RECORD_3);
    psp_store_u16(RECORD_2 + 26, 100);
    psp_store_u16(RECORD_3 + 26, 100);
    // The fade overlay, the actor hook and the collision pass are this part's own: they run for
    // real, and their first calls out mark their place in the order.
    psp_store_u8(TASK + 0x6C, 1);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, 0x08C00000);
    fake_fn(eb::gfx_list_ptr_get::address, [this] {
      order.push_back("fade");
      reg(R_V0) = 0x08C00000 + 0x198;
    });
    // These two fakes add no label, so the whole overlay shows up as the single entry "fade".
    fake_fn(eb::gfx_chain_append::address, [] {});
    fake_fn(eb::gfx_list_ptr_set::address, [] {});
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS + TASK_ACTOR_SLOTS_HOOK);
      order.push_back("actor hook");
      reg(R_V0) = 0;
    });
    fake_fn(eb::player_table_get::address, [this] {
      // Only the lookup with a1 = 0 adds the label, so lookups of other indexes do not add it
      // again. Each lookup returns 0, meaning no player.
      if (reg(R_A1) == 0) order.push_back("collision pass");
      reg(R_V0) = 0;
    });
    fake_fn(gt::task_objects_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_OBJECTS);
      // The label carries a1, so the order comparison also checks the value that task_world_draw
      // passes on: a test result of 0x101 appears as "task objects draw 257".
      order.push_back("task objects draw " + std::to_string(reg(R_A1)));
    });
    // Reads the member when it is called, so a test can change it between frames. It adds no
    // label, although a frame calls it twice, once to choose the branch and once for the draw.
    fake_fn(eb::save_flag_6af1a_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = paused;
    });
  }
  // Packs record 3's counter into the high half and record 2's into the low half, so one
  // subtraction checks both.
  static u32 record_frames() { return psp_load_u16(RECORD_3 + 26) << 16 | psp_load_u16(RECORD_2 + 26); }
  // The list is emptied and a0 set again for each frame, since the previous frame left its own
  // values in both.
  void frame() {
    order.clear();
    reg(R_A0) = TASK;
    run(gt::task_frame_run::address);
  }
  static constexpr u32 RECORD_2 = 0x08BB0000, RECORD_3 = 0x08BB0040;
  u32 paused = 0;
  // Written at the area update and compared at the area record call, so it has meaning only within
  // a frame that updates the world.
  u32 frames_before = 0;
  std::vector<std::string> order;
};

TEST_F(TaskFrameTest, FrameOrder) {
  const std::vector<std::string> update = {"player handler", "actor hook", "collision prepare", "music",
                                           "collision pass", "players first", "players second", "camera",
                                           "camera copy", "managed update", "task objects update", "area update",
                                           "area vcall", "ticked", "menu"};
  // The draw calls common to both cases; "list 2" stays out because it is missing while the event
  // word is set.
  const std::vector<std::string> draw_tail = {"list 3", "managed draw", "area draw", "task objects draw 0",
                                              "stage draw"};
  std::vector<std::string> expected{"fade"};
  expected.insert(expected.end(), update.begin(), update.end());
  expected.push_back("post update");
  expected.push_back("list 2");
  expected.insert(expected.end(), draw_tail.begin(), draw_tail.end());
  frame();
  EXPECT_EQ(order, expected);

  // The three changes are the players' mark in place of the player handler, no collision
  // preparation and no "list 2", which takes the frame from 23 entries to 21.
  psp_store_u32(EVENT_OBJECT + 0x88, 1);  // a scripted sequence: three steps change
  frame();
  std::vector<std::string> in_event{"fade", "players mark", "actor hook"};
  // Skips the first three update entries, which the list above replaces, and keeps the 12 from
  // "music" onwards.
  in_event.insert(in_event.end(), update.begin() + 3, update.end());
  in_event.push_back("post update");
  in_event.insert(in_event.end(), draw_tail.begin(), draw_tail.end());
  EXPECT_EQ(order, in_event);
}

// The update called on its own, as the frame calls it: the same order, and s0 (which call()
// checks) comes back to its caller.
TEST_F(TaskFrameTest, WorldUpdateOnItsOwn) {
  reg(R_A0) = TASK;
  // Enters below task_frame_run, so neither the fade nor any draw entry may appear in the list.
  run(gt::task_world_update::address);
  EXPECT_EQ(order, (std::vector<std::string>{"player handler", "actor hook", "collision prepare", "music",
                                             "collision pass", "players first", "players second", "camera",
                                             "camera copy", "managed update", "task objects update", "area update",
                                             "area vcall", "ticked", "menu"}));
}

TEST_F(TaskFrameTest, PausedFrames) {
  for (u32 p : {1u, 0x101u}) {  // only the low byte of the test counts
    SCOPED_TRACE(p);
    paused = p;
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"fade", "menu", "pause screen", "pause expire", "list 2", "list 3",
                                               "managed draw", "area draw",
                                               "task objects draw " + std::to_string(p), "stage draw"}));
  }
  // A test of the whole word would take this for a paused frame. The 23 entries are the fade, 15
  // from the update including the "ticked" mark, the post update and 6 from the draw.
  paused = 0x100;
  frame();
  EXPECT_EQ(order.size(), 23u);  // the low byte is 0: the world updates
  EXPECT_EQ(order[1], "player handler");
}

}  // namespace
