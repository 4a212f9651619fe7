// The em75 task object E's running state: the mode's step and the wrapping frame count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/task_object.h"

namespace {

namespace em = game::em75;

// Checks that the running state picks one step by the object's mode, calls it with the object, and
// then adds one to the 16-bit frame count whether or not a step ran.
constexpr u32 OBJECT = 0x08A80000;

class RunningTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    fake_logged(em::em75_task_e_debris::address, "debris", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    fake_logged(em::em75_task_e_beam::address, "beam", [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), count);  // the step sees the count before
    });
  }
  u32 count = 0;
};

TEST_F(RunningTest, TheModesStepThenTheCount) {
  struct Case {
    u32 mode, count;
    std::vector<std::string> want;
  };
  // Modes 4 and 0 have no step, yet their count still moves on. 0x7FFF must go to 0x8000, so the
  // count does not stop at the signed limit, and 0xFFFF must wrap to 0.
  const Case cases[] = {{1, 0, {"beam"}}, {2, 7, {"debris"}}, {3, 0x7FFF, {"debris"}}, {4, 0xFFFF, {}}, {0, 3, {}}};
  for (const Case& c : cases) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.mode);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c.count);
    // Handed to the beam's fake, which compares it with memory to prove that the step runs before
    // the increment.
    count = c.count;
    call_log.clear();
    reg(R_A0) = OBJECT;
    call(em::em75_task_e_run::address);
    EXPECT_EQ(logged_names(), c.want) << c.mode;
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), (c.count + 1) & 0xFFFF);
  }
}

}  // namespace
