// The screen handlers' tests: every routine a handler calls recorded in order, with the node's
// window in guest memory.
#pragma once

#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace page_elements_test {

class ScreenFamilyTest : public DialogPartsTest {
 protected:
  std::vector<u32> words;  // the (kind, index) pairs asked of dl_table_word_by_mode, as kind * 100 + index
  void SetUp() override {
    DialogPartsTest::SetUp();
    for (u32 fn : std::initializer_list<u32>{dt::dl_draw_window_frame::address, dt::dl_draw_text_lines_centered::address,
                   dt::dl_draw_yes_no_buttons::address, dt::dl_draw_ok_button::address,
                   dt::dl_draw_labelled_button::address, dt::dl_draw_progress_panel::address,
                   dt::dl_text_state_reset_thunk::address, dt::dl_draw_wide_button::address,
                   dt::dl_draw_wide_button_focus::address})
      fake_fn(fn, [this, fn] { record(fn, reg(R_A0)); });
    fake_fn(dt::dl_table_word_by_mode::address, [this] {
      words.push_back(reg(R_A0) * 100 + reg(R_A1));
      reg(R_V0) = message(reg(R_A0), reg(R_A1));
    });
  }
  // dl_copy_focus_label answering `label`, and dl_draw_text recording its string.
  std::string label;
  void fake_label_and_text() {
    fake_fn(dt::dl_copy_focus_label::address, [this] {
      record(dt::dl_copy_focus_label::address, reg(R_A0));
      put(reg(R_A0), label + '\0');
      reg(R_V0) = static_cast<u32>(label.size());
    });
    fake_fn(dt::dl_draw_text::address, [this] {
      const std::string t = str(reg(R_T0));
      record(dt::dl_draw_text::address, reg(R_A1));
      drawn.back().text = t;
      reg(R_V0) = 0xDEAD0002;  // the drawer leaves no width behind
    });
  }
  void window(f32 x, f32 y, f32 w, f32 h) {
    node(x, y);
    psp_store_float(NODE + DL_PROC_NODE_WIDTH, w);
    psp_store_float(NODE + DL_PROC_NODE_HEIGHT, h);
  }
  void run(u32 handler) {
    drawn.clear(), sprites.clear(), words.clear();
    reg(R_A0) = NODE;
    call(handler);
  }
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Drawn& d : drawn) out.push_back(d.fn);
    return out;
  }
};

}  // namespace page_elements_test
