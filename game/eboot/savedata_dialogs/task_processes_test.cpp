// The task launch processes: construction with their step records, destruction, the frame by
// frame loading of the task overlay and the sub-overlay (reads pending, slots already holding
// their overlay), and the play-time update of TaskProcess71.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJ = 0x08A00000;
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 GAME_STATE = 0x08C00000;
constexpr u32 FADE = 0x08A10000;
constexpr u32 TEXTURE_SLOTS = 0x08A20000;

// One row per process class. The step fields are guest addresses of three-word step records, and
// state is the byte offset of the load-state word inside the object, which differs between
// classes.
struct ProcessClass {
  const char* name;
  u32 construct, destruct, vtable, first_step, next_step, state;
};

class TaskProcessTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // For example, 762 means overlay 76 is in slot 2. The sum is unambiguous because slot numbers
  // here are a single digit.
  std::set<u32> held;     // overlay * 10 + slot already in place
  u32 pending_polls = 0;  // status answers "still reading" this many times

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The processes reach their managers through these global pointers, so each must be filled
    // before a step runs, or the a0 checks in the fakes below fail.
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CC01C, FADE);
    psp_store_u32(0x089CBBE0, TEXTURE_SLOTS);
    // Shared by the three slot fakes, so that a call is logged as its name, overlay and slot:
    // overlay 66 into slot 1 reads "start 66/1".
    auto slot_call = [this](const char* what) {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      log.push_back(std::string(what) + " " + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)));
    };
    fake_fn(eb::overlay_slot_load_start::address, [slot_call] { slot_call("start"); });
    fake_fn(eb::overlay_slot_load::address, [slot_call] { slot_call("load"); });
    fake_fn(eb::overlay_slot_holds::address, [this, slot_call] {
      slot_call("holds");
      reg(R_V0) = held.count(reg(R_A1) * 10 + reg(R_A2)) ? 1 : 0;
    });
    fake_fn(eb::overlay_slot_load_status::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      log.push_back("status");
      // The comma expression uses up one pending poll and answers 0x10. The load steps test only
      // for zero, so any nonzero answer would keep them waiting.
      reg(R_V0) = pending_polls > 0 ? (pending_polls--, 0x10) : 0;
    });
    fake_fn(eb::screen_fade_start::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back("fade " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back("black " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    // A destructor calls this only when its deleting flag is positive, so "delete" in the log
    // marks that branch.
    fake_fn(eb::noop_call::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJ);
      log.push_back("delete");
    });
    fake_fn(eb::texture_slot_free::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE_SLOTS);
      log.push_back("texture " + std::to_string(reg(R_A1)));
    });
    // A record counts as set when any of its three words is nonzero, so an all-zero record answers
    // 0.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    // Step records: three distinct words each (the next step's words mark which it is).
    for (u32 rec : {0x089B2A40u, 0x089B2A4Cu, 0x089B2B34u, 0x089B2B40u, 0x089B2B4Cu, 0x089B2B58u,
                    0x089B2B64u, 0x089B2B7Cu, 0x089B2B88u}) {
      // The words of record 0x089B2A40 become 0x089B2A40, 0x089B2A41 and 0x089B2A42. Records start
      // at least 12 bytes apart, so no two share a word and a copied step can be traced to its
      // source.
      for (u32 i = 0; i < 3; ++i) psp_store_u32(rec + 4 * i, rec + i);
    }
  }

  // Serves constructors, load steps and the update, which take the object alone. Destructors also
  // need a1 and are called directly.
  void step(u32 fn) {
    reg(R_A0) = OBJ;
    call(fn);
  }

  // The installed step is a copy of the record's three words at +4 to +15, just after the table
  // pointer at +0.
  bool has_step(u32 record) {
    for (u32 i = 0; i < 3; ++i)
      if (psp_load_u32(OBJ + 4 + 4 * i) != record + i) return false;
    return true;
  }

  // Empties the log as it returns it, so each expectation covers just the calls made since the
  // previous take.
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

const ProcessClass CLASSES[] = {
    {"66", eb::task_process66_construct::address, eb::task_process66_destruct::address, 0x089BAC0C,
     0x089B2A40, 0x089B2A4C, 28},
    {"71", eb::task_process71_construct::address, eb::task_process71_destruct::address, 0x089BAC6C,
     0x089B2B34, 0x089B2B40, 52},
    {"63", eb::task_process63_construct::address, eb::task_process63_destruct::address, 0x089BAC80,
     0x089B2B4C, 0x089B2B58, 28},
    {"67", eb::task_process67_construct::address, eb::task_process67_destruct::address, 0x089BAC94,
     0x089B2B64, 0, 28},
    {"68", eb::task_process68_construct::address, eb::task_process68_destruct::address, 0x089BACA8,
     0x089B2B7C, 0x089B2B88, 28},
};

TEST_F(TaskProcessTest, ConstructorsInstallTheFirstStep) {
  for (const ProcessClass& c : CLASSES) {
    // Fills 112 bytes, the size of the largest object, so that a zero found later was written by
    // the constructor and an untouched field still shows the pattern.
    for (u32 i = 0; i < 112; i += 4) psp_store_u32(OBJ + i, 0xEEEEEEEE);
    // Set again for each class because the constructor of 71 clears bit 0, turning 0xFF into 0xFE;
    // the others must leave it alone.
    psp_store_u32(GAME_STATE + 0x6AF14, 0xFF);
    step(c.construct);
    EXPECT_EQ(reg(R_V0), OBJ) << c.name;
    EXPECT_EQ(psp_load_u32(OBJ), c.vtable) << c.name;
    EXPECT_TRUE(has_step(c.first_step)) << c.name;
    EXPECT_EQ(psp_load_u32(OBJ + c.state), 0u) << c.name;
    EXPECT_EQ(psp_load_u32(OBJ + 16), 0xEEEEEEEEu) << c.name << ": the factory's fields are left";
    if (std::string(c.name) == "71") {
      EXPECT_EQ(psp_load_u32(0x09A44C5C), OBJ);
      EXPECT_EQ(psp_load_u8(OBJ + 92), 0u);
      EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6AF14), 0xFEu);
      // This is the frame counter that the update increments; the constructor does not reset it.
      EXPECT_EQ(psp_load_u32(OBJ + 48), 0xEEEEEEEEu);
    } else {
      EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6AF14), 0xFFu);
    }
    if (std::string(c.name) == "66" || std::string(c.name) == "63") {
      EXPECT_EQ(psp_load_u32(OBJ + 32), 0u);
    }
    // An all-zero first step leaves the step words as the memory held them.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(c.first_step + 4 * i, 0);
    // The object is not refilled before this second construction, so the words from the first one
    // must survive.
    step(c.construct);
    EXPECT_EQ(psp_load_u32(OBJ + 4), c.first_step) << c.name;
  }
}

TEST_F(TaskProcessTest, DestructorsRestoreTheBaseTable) {
  for (const ProcessClass& c : CLASSES) {
    const bool is71 = std::string(c.name) == "71";
    // A null object returns 0 before any call is made, even with the deleting flag set.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    call(c.destruct);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(take().empty());
    // The flag counts as a signed 16-bit value that must be above zero: 0x10001 narrows to 1 and
    // deletes, while 0xFFFF narrows to -1 and does not.
    for (u32 flag : {0x10001u, 0u, 0xFFFFu}) {
      // Restored on each pass because the destructor of 71 zeroes this pointer, and the other
      // classes must leave it in place.
      psp_store_u32(0x09A44C5C, OBJ);
      psp_store_u32(OBJ, 0x1234);
      reg(R_A0) = OBJ;
      reg(R_A1) = flag;
      call(c.destruct);
      EXPECT_EQ(reg(R_V0), OBJ);
      EXPECT_EQ(psp_load_u32(OBJ), RESIDENT_MACHINE_VTABLE);
      std::vector<std::string> want;
      if (is71) want.push_back("texture 6");
      if (flag == 0x10001) want.push_back("delete");
      EXPECT_EQ(take(), want) << c.name << " " << flag;
      EXPECT_EQ(psp_load_u32(0x09A44C5C), is71 ? 0u : OBJ) << c.name;
    }
  }
}

TEST_F(TaskProcessTest, Process66LoadsOverlay66) {
  psp_store_u32(OBJ + 28, 0);
  step(eb::task_process66_load_step::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"fade 1,0,1", "start 66/1"}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  pending_polls = 1;
  step(eb::task_process66_load_step::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"status"}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  step(eb::task_process66_load_step::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"status", "load 66/1"}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_TRUE(has_step(0x089B2A4C));
  // State 2 has no branch in this load step, so nothing is called and the state stays put.
  psp_store_u32(OBJ + 28, 2);
  step(eb::task_process66_load_step::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(OBJ + 28), 2u);
}

TEST_F(TaskProcessTest, Process71LoadsOverlay71ThenSubOverlay76) {
  using V = std::vector<std::string>;
  psp_store_u32(GAME_STATE + 0x6AF14, 8);
  step(eb::task_process71_load_step::address);
  EXPECT_EQ(take(), (V{"fade 1,0,1", "start 71/1"}));
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  // Rewinds to state 0 so that the first step runs again, this time with bit 3 clear.
  psp_store_u32(OBJ + 52, 0);
  step(eb::task_process71_load_step::address);
  EXPECT_EQ(take(), (V{"start 71/1"})) << "no fade without flag bit 3";
  pending_polls = 1;
  step(eb::task_process71_load_step::address);
  EXPECT_EQ(take(), (V{"status"}));
  step(eb::task_process71_load_step::address);
  // Finishing state 1 falls straight into state 2, so completing overlay 71 and starting
  // sub-overlay 76 happen in one frame.
  EXPECT_EQ(take(), (V{"status", "load 71/1", "holds 76/2", "start 76/2"}));
  EXPECT_EQ(psp_load_u32(OBJ + 52), 3u);
  pending_polls = 1;
  step(eb::task_process71_load_step::address);
  EXPECT_EQ(take(), (V{"status"}));
  EXPECT_FALSE(has_step(0x089B2B40));
  step(eb::task_process71_load_step::address);
  EXPECT_EQ(take(), (V{"status", "load 76/2"}));
  EXPECT_EQ(psp_load_u32(OBJ + 52), 0u);
  EXPECT_TRUE(has_step(0x089B2B40));

  // Slot 2 already holding 76: state -1 for a frame, then the next step.
  held = {762};
  // Spoils the step installed above, so the final has_step can pass only if the record is copied
  // again.
  psp_store_u32(OBJ + 4, 0);
  // Entering at state 1 repeats the completion of overlay 71 before slot 2 is examined.
  psp_store_u32(OBJ + 52, 1);
  step(eb::task_process71_load_step::address);
  EXPECT_EQ(take(), (V{"status", "load 71/1", "holds 76/2"}));
  EXPECT_EQ(psp_load_u32(OBJ + 52), 0xFFFFFFFFu);
  step(eb::task_process71_load_step::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(OBJ + 52), 0u);
  EXPECT_TRUE(has_step(0x089B2B40));
}

TEST_F(TaskProcessTest, Process63SkipsWhatTheSlotsHold) {
  using V = std::vector<std::string>;
  // Both overlays are in place, so no read starts. State 0 still ends its frame after the slot 1
  // check, which leaves the slot 2 check to the next step.
  held = {631, 752};
  step(eb::task_process63_load_step::address);
  EXPECT_EQ(take(), (V{"fade 1,0,1", "holds 63/1"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + 1172), 1u);
  EXPECT_EQ(psp_load_u32(OBJ + 28), 2u);
  step(eb::task_process63_load_step::address);
  EXPECT_EQ(take(), (V{"holds 75/2"}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0xFFFFFFFFu);
  step(eb::task_process63_load_step::address);
  EXPECT_TRUE(has_step(0x089B2B58));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);

  held.clear();
  psp_store_u32(OBJ + 4, 0);
  take();
  step(eb::task_process63_load_step::address);
  EXPECT_EQ(take(), (V{"fade 1,0,1", "holds 63/1", "start 63/1"}));
  step(eb::task_process63_load_step::address);
  EXPECT_EQ(take(), (V{"status", "load 63/1", "holds 75/2", "start 75/2"}));
  step(eb::task_process63_load_step::address);
  EXPECT_EQ(take(), (V{"status", "load 75/2"}));
  EXPECT_TRUE(has_step(0x089B2B58));
  // Unlike 66 and 68, the shared sub-overlay half treats an unlisted state as finished: it resets
  // the state to 0 and installs the next step.
  psp_store_u32(OBJ + 28, 9);
  psp_store_u32(OBJ + 4, 0);
  step(eb::task_process63_load_step::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_TRUE(has_step(0x089B2B58));
}

TEST_F(TaskProcessTest, Process68LoadsThenFadesFromBlack) {
  using V = std::vector<std::string>;
  step(eb::task_process68_load_step::address);
  EXPECT_EQ(take(), (V{"fade 1,0,1", "start 68/1"}));
  pending_polls = 2;
  step(eb::task_process68_load_step::address);
  step(eb::task_process68_load_step::address);
  EXPECT_EQ(take(), (V{"status", "status"}));
  step(eb::task_process68_load_step::address);
  // The fade from black comes after the load completes, so the screen stays covered while the read
  // is pending.
  EXPECT_EQ(take(), (V{"status", "load 68/1", "black 16,0"}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_TRUE(has_step(0x089B2B88));
  psp_store_u32(OBJ + 28, 5);
  step(eb::task_process68_load_step::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(OBJ + 28), 5u);
}

TEST_F(TaskProcessTest, Process71UpdateCountsAndRunsTheBase) {
  // Captured by reference below, so changing it between steps changes what the fake answers.
  u32 flag = 0;
  fake_fn(eb::save_flag_6af1a_test::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    log.push_back("flag");
    reg(R_V0) = flag;
  });
  fake_fn(eb::play_clock_tick::address, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    log.push_back("clock");
  });
  fake_fn(eb::scheduled_process_update::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJ);
    log.push_back("base");
  });
  psp_store_u32(OBJ + 48, 41);
  step(eb::task_process71_update::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"flag", "clock", "base"}));
  EXPECT_EQ(psp_load_u32(OBJ + 48), 42u);
  // A set flag stops the clock only; the frame counter still goes from 42 to 43 and the base
  // update still runs.
  flag = 1;
  step(eb::task_process71_update::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"flag", "base"}));
  EXPECT_EQ(psp_load_u32(OBJ + 48), 43u);
}

}  // namespace
