// The overlay's static initialisers: the context's pointer, first state, cleared slots and sets
// and exit record, the halfwords zeroed, and the task-object manager built and registered.
#include <gtest/gtest.h>

#include "game/game_task/task_core/call_trace_test_fixture.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;


// Runs the static initialisers one by one on memory filled with nonzero markers, then checks which
// words were cleared and which kept their marker. Calls to the constructor and to the destructor
// registration are replaced by traced fakes, so the trace shows their order and arguments without
// either being carried out.
class TaskStaticTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    fake_vec3_bits_nonzero();
    trace_calls({{eb::register_static_destructor::address, "register", 3},
                 {gt::task_object_manager_construct::address, "construct", 1}});
    // The fill reaches past the last cleared word at +4724, so a clearing loop that runs too far
    // is noticed.
    for (u32 a = TASK_CONTEXT; a < TASK_CONTEXT + 4740; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  }
};

TEST_F(TaskStaticTest, ContextBuiltWithItsFirstState) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09BB8820 + 4 * i, 0x100 + i);
  run(gt::task_context_static_init::address);
  EXPECT_EQ(psp_load_u32(TASK_ACTOR_SLOTS_PTR), TASK_CONTEXT);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 4628 + 4 * i), 0x100u + i);
  // Twenty words of actor slots from +4640 to +4716, then the single words at +4720 and +4724.
  for (u32 off = 4640; off <= 4724; off += 4) EXPECT_EQ(psp_load_u32(TASK_CONTEXT + off), 0u) << off;
  // Sets 1, 2 and 3 lie back to back, 32 words each: 3 * 128 = 384 bytes, from +136 up to +520.
  for (u32 off = 136; off < 520; off += 4) EXPECT_EQ(psp_load_u32(TASK_CONTEXT + off), 0u) << off;
  EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 132), 0x5A5A5A5Au);  // set 0 is left as the area gives it
  EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 520), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 4728), 0x5A5A5A5Au);
  EXPECT_EQ(trace, Trace{"register " + n(TASK_CONTEXT) + " " + n(0x09AB4B18) + " " + n(0x09C10F10)});
  // An all-zero first state leaves the handler words as they were.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09BB8820 + 4 * i, 0);
  psp_store_u32(TASK_CONTEXT + 4628, 0);
  run(gt::task_context_static_init::address);
  // 0x101 is left from the first run, as the second skipped the install.
  EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 4632), 0x101u);
}

TEST_F(TaskStaticTest, HalfwordsAndTheObjectManager) {
  // Filling whole words lets the upper halves, still 0xFFFF afterwards, prove that the stores are
  // 16 bits wide.
  for (const u32 a : {0x09BF55B8u, 0x09BF5618u, 0x09BF5678u, 0x09BF56D8u}) psp_store_u32(a, 0xFFFFFFFF);
  run(gt::task_halfword_records_static_init::address);
  for (const u32 a : {0x09BF55B8u, 0x09BF5618u, 0x09BF5678u, 0x09BF56D8u}) {
    EXPECT_EQ(psp_load_u16(a), 0u);
    EXPECT_EQ(psp_load_u16(a + 2), 0xFFFFu);
  }
  run(gt::task_object_manager_static_init::address);
  // The manager is constructed before its destructor is registered, and both calls get the same
  // instance address.
  EXPECT_EQ(trace, (Trace{"construct " + n(0x09C12730), "register " + n(0x09C12730) + " " + n(0x09B62A10) + " " +
                                                            n(0x09C12718)}));
}

}  // namespace
