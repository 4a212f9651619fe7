#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

using Log = std::vector<std::string>;

constexpr u32 CALLER_S0 = 0x5AFE0001;
constexpr u32 CASES_FIXTURE[7] = {0x09a70b00, 0x09a70b14, 0x09a70b28, 0x09a70b3c,
                                  0x09a70b50, 0x09a70b5c, 0x09a70b64};

class PageFrameTest : public GuestTest {
 protected:
  Log log;
  u32 step_result = 0;
  u32 frame_sp = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(DL_PAGE_FRAME_CASES + 4 * i, CASES_FIXTURE[i]);
    fake_fn(dl::psp_func_09A70298::address, [this] {
      log.push_back("step");
      frame_sp = reg(R_SP);
      // the frame routine keeps its caller's ra and s0 in its frame while the step runs
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), CALLER_S0);
      reg(R_S0) = 0xBAD00050;  // the step may use s0; the frame's return brings it back
      reg(R_V0) = step_result;
    });
    fake_fn(dl::dl_service_call::address, [this] {
      log.push_back("op " + std::to_string(reg(R_A0)) + "," + std::to_string(reg(R_A1)));
    });
    // The button step has its own tests; here it stands in as a jump target that releases the
    // frame as the routine's return does, so the routine's caller gets its ra, s0 and sp back.
    fake_fn(dl::dl_page_button_step::address, [this] {
      log.push_back("buttons");
      EXPECT_EQ(reg(R_SP), frame_sp);
      release_frame();
    });
  }

  void release_frame() {
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
    reg(R_SP) += 16;
  }
};

struct FrameCase {
  u32 result;  // the step's v0
  Log expect;
};

TEST_F(PageFrameTest, StepResultPicksTheCaseOfTheTable) {
  const FrameCase CASES[] = {
      {0, {"step", "op 4,0"}},
      {1, {"step", "op 5,0"}},
      {2, {"step", "op 6,0"}},
      {3, {"step", "op 30,0"}},
      {4, {"step", "op 34,0"}},  // dl_page_result_op34, 0x09a70b50
      {5, {"step"}},             // dl_page_result_none, 0x09a70b5c
      {6, {"step", "buttons"}},  // dl_page_button_step, 0x09a70b64
      // Read as a signed byte: 7 and up, and every negative byte, end the frame at once.
      {7, {"step"}},
      {0x7F, {"step"}},
      {0x80, {"step"}},
      {0xFF, {"step"}},
      // Only the low byte counts: 0x106 is case 6, 0xFFFFFF01 case 1.
      {0x106, {"step", "buttons"}},
      {0xFFFFFF01, {"step", "op 5,0"}},
  };
  for (const FrameCase& c : CASES) {
    SCOPED_TRACE(c.result);
    log.clear();
    step_result = c.result;
    reg(R_S0) = CALLER_S0;
    call(dl::dl_page_frame::address);
    EXPECT_EQ(log, c.expect);
    EXPECT_EQ(frame_sp, GuestTest::STACK_TOP - 16);
  }
}

TEST_F(PageFrameTest, CasesFollowTheTableWords) {
  // The jump goes where the game's table says, not to a fixed address.
  psp_store_u32(DL_PAGE_FRAME_CASES + 4 * 2, CASES_FIXTURE[3]);
  step_result = 2;
  reg(R_S0) = CALLER_S0;
  call(dl::dl_page_frame::address);
  EXPECT_EQ(log, (Log{"step", "op 30,0"}));
}

class PageScreenTest : public GuestTest {
 protected:
  Log log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    fake_fn(dl::dl_proc_list_update::address, [this] { log.push_back("update " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_stack16_push_thunk::address, [this] { log.push_back(name_of(reg(R_A0))); });
  }
  static std::string name_of(u32 a) {
    if (a == dl::dl_backdrop_list_draw::address) return "backdrop";
    if (a == dl::dl_elem_pass_list_draw::address) return "elements";
    if (a == dl::dl_vscroll_list_draw::address) return "vscroll";
    if (a == dl::dl_hscroll_list_draw::address) return "hscroll";
    if (a == dl::dl_status_bar_list_draw::address) return "status";
    if (a == dl::dl_option_box_list_draw::address) return "options";
    if (a == dl::dl_text_entry_list_draw::address) return "text entry";
    if (a == dl::dl_panel_list_draw::address) return "panel";
    if (a == dl::dl_pointer_list_draw::address) return "pointer";
    return "unknown " + std::to_string(a);
  }
};

TEST_F(PageScreenTest, EachListUpdatesThenQueuesItsDrawing) {
  call(dl::dl_page_screen::address);
  EXPECT_EQ(log, (Log{"update 0", "backdrop", "update 1", "elements", "update 2", "vscroll", "hscroll",
                      "status", "update 3", "options", "update 4", "text entry", "update 6", "panel",
                      "update 8", "pointer"}));
  // its frame's ra slot: 16 bytes below the caller's sp
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 4), GuestTest::RETURN_POINT);
}

}  // namespace
