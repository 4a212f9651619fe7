// The screen draw handlers that are the family's skeleton with their table's values: questions
// with the pair of choices, notices with the single button, busy screens with the progress panel
// and plain messages, and the stretch's empty functions. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/screen_skeleton.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using namespace screen_skeleton;

namespace {

// The plain members' frame: s0 the node.
constexpr kit::frame_layout PLAIN_SCREEN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// dl_screen_focus_question's 288-byte frame: s0 = the node +16, s1 = the label's width
// adjustment +20, f20 = the suffix's left edge +24, ra +28, the 256-byte label buffer at +32.
constexpr u32 FOCUS_FRAME = 288, FOCUS_S0 = 16, FOCUS_S1 = 20, FOCUS_F20 = 24, FOCUS_RA = 28, FOCUS_LABEL = 32;

u32 label_buffer() { return kit::add(reg(R_SP), FOCUS_LABEL); }
bool bytes_measure() { return psp_load_u8(DL_TEXT_ENCODING) != 0; }
// A width of c columns at size 17, cut toward zero.
f32 width17(u32 c) { return static_cast<f32>(kit::as_signed(kit::mul(c, 17)) / 2); }

}  // namespace

// The label buffer's width: bytes with the encoding flag set, display columns without; v0.
#define MEASURE_LABEL(N)                            reg(R_A0) = label_buffer();                       if (bytes_measure()) {                              KIT_CALL_NOADDR(N##1, eboot::strlen);           } else {                                            KIT_CALL_NOADDR(N##2, utf8_display_width);      }

// The content routines of a plain member, with a0 = the node.
#define CONTENT_NONE(N)
#define CONTENT_PAIR(N) \
  reg(R_A0) = reg(R_S0); \
  KIT_CALL_NOADDR(N, dl_draw_yes_no_buttons)
#define CONTENT_OK(N)    \
  reg(R_A0) = reg(R_S0); \
  KIT_CALL_NOADDR(N, dl_draw_ok_button)
#define CONTENT_PROGRESS(N) \
  reg(R_A0) = reg(R_S0);    \
  KIT_CALL_NOADDR(N, dl_draw_progress_panel)

// A member with one message block.
#define PLAIN_SCREEN(F, KIND, INDEX, COLOUR, DY, CONTENT) \
  KIT_BODY(F) {                                          \
    KIT_BEGIN(F);                                        \
    KIT_FRAME_OPEN(PLAIN_SCREEN_FRAME);                  \
    reg(R_S0) = reg(R_A0);                               \
    SCREEN_FRAME(1, R_S0);                               \
    SCREEN_MESSAGE(2, R_S0, KIND, INDEX, COLOUR, DY);    \
    CONTENT(3);                                          \
    KIT_CALL_NOADDR(4, dl_text_state_reset_thunk);       \
    KIT_FRAME_RETURN();                                  \
    KIT_END();                                           \
  }

// A member with two message blocks from the same top.
#define TWO_BLOCK_SCREEN(F, I1, C1, I2, C2, DY, CONTENT) \
  KIT_BODY(F) {                                         \
    KIT_BEGIN(F);                                       \
    KIT_FRAME_OPEN(PLAIN_SCREEN_FRAME);                 \
    reg(R_S0) = reg(R_A0);                              \
    SCREEN_FRAME(1, R_S0);                              \
    SCREEN_MESSAGE(2, R_S0, 7, I1, C1, DY);             \
    SCREEN_MESSAGE(3, R_S0, 7, I2, C2, DY);             \
    CONTENT(4);                                         \
    KIT_CALL_NOADDR(5, dl_text_state_reset_thunk);      \
    KIT_FRAME_RETURN();                                 \
    KIT_END();                                          \
  }

// A function of the stretch that returns at once.
#define EMPTY_FUNCTION(F) \
  KIT_BODY(F) {           \
    KIT_ENTER(F);         \
    KIT_RETURN();         \
  }

// 0x09a7eab0 dl_screen_question
PLAIN_SCREEN(dl_screen_question, 7, 0, WHITE, 51.0f, CONTENT_PAIR)
// 0x09a7ee08 dl_screen_focus_question
constexpr kit::frame_layout DL_SCREEN_FOCUS_QUESTION_FRAME{
    FOCUS_FRAME, {{R_RA, FOCUS_RA}, {R_S0, FOCUS_S0}, {R_S1, FOCUS_S1}, {kit::float_reg(20), FOCUS_F20}}};
KIT_BODY(dl_screen_focus_question) {
  KIT_BEGIN(dl_screen_focus_question);
  KIT_FRAME_OPEN(DL_SCREEN_FOCUS_QUESTION_FRAME);
  reg(R_S0) = reg(R_A0);
  // In message mode 2 the label takes the suffix's two columns.
  reg(R_S1) = psp_load_u32(DL_TEXT_LANGUAGE) == 2 ? kit::neg(2) : 0;
  SCREEN_FRAME(1, R_S0);
  reg(R_A0) = label_buffer();
  KIT_CALL_NOADDR(2, dl_copy_focus_label);
  MEASURE_LABEL(3);
  text_args(YELLOW, label_buffer(),
            ((node_w(reg(R_S0)) - width17(kit::add(kit::add(reg(R_V0), kit::sext16(reg(R_S1))), 2))) * 0.5f) +
                node_x(reg(R_S0)),
            85.0f + node_y(reg(R_S0)));
  KIT_CALL_NOADDR(4, dl_draw_text);
  if (reg(R_S1) == 0) {
    MEASURE_LABEL(5);
    freg(20) = node_x(reg(R_S0)) + (node_w(reg(R_S0)) - width17(kit::add(reg(R_V0), 2))) * 0.5f;
    MEASURE_LABEL(6);
    text_args(WHITE, DL_FOCUS_SUFFIX, width17(reg(R_V0)) + freg(20), 85.0f + node_y(reg(R_S0)));
    KIT_CALL_NOADDR(7, dl_draw_text);
  }
  SCREEN_MESSAGE(8, R_S0, 7, 5, WHITE, 0.0f);
  KIT_CALL_NOADDR_WITH(9, dl_draw_yes_no_buttons, reg(R_S0));
  KIT_CALL_NOADDR(10, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7f1e8 dl_screen_notice_a
PLAIN_SCREEN(dl_screen_notice_a, 7, 6, WHITE, 0.0f, CONTENT_OK)
// 0x09a7f270 dl_screen_notice_b
PLAIN_SCREEN(dl_screen_notice_b, 7, 8, WHITE, 0.0f, CONTENT_OK)
// 0x09a7f2f8 dl_screen_progress_7
PLAIN_SCREEN(dl_screen_progress_7, 7, 7, WHITE, 0.0f, CONTENT_PROGRESS)
// 0x09a7f388 dl_screen_message_10a
PLAIN_SCREEN(dl_screen_message_10a, 7, 10, WHITE, 0.0f, CONTENT_NONE)
// 0x09a7f6e8 dl_screen_notice_k8_0
PLAIN_SCREEN(dl_screen_notice_k8_0, 8, 0, WHITE, 0.0f, CONTENT_OK)
// 0x09a7f770 dl_screen_notice_k8_2
PLAIN_SCREEN(dl_screen_notice_k8_2, 8, 2, WHITE, 0.0f, CONTENT_OK)
// 0x09a7f7f8 dl_screen_choice_11
PLAIN_SCREEN(dl_screen_choice_11, 7, 11, WHITE, 51.0f, CONTENT_PAIR)
// 0x09a7f880 dl_screen_choice_12
TWO_BLOCK_SCREEN(dl_screen_choice_12, 12, WHITE, 13, RED, 51.0f, CONTENT_PAIR)
// 0x09a7f940 dl_screen_choice_14
PLAIN_SCREEN(dl_screen_choice_14, 7, 14, WHITE, 51.0f, CONTENT_PAIR)
// 0x09a7ffa0 dl_screen_choice_18
PLAIN_SCREEN(dl_screen_choice_18, 7, 18, WHITE, 51.0f, CONTENT_PAIR)
// 0x09a80028 dl_screen_two_messages_19
TWO_BLOCK_SCREEN(dl_screen_two_messages_19, 19, WHITE, 21, RED, 51.0f, CONTENT_NONE)
// 0x09a800e0 dl_screen_two_messages_20
TWO_BLOCK_SCREEN(dl_screen_two_messages_20, 20, WHITE, 21, RED, 51.0f, CONTENT_NONE)
// 0x09a80198 dl_screen_notice_22
PLAIN_SCREEN(dl_screen_notice_22, 7, 22, WHITE, 51.0f, CONTENT_OK)
// 0x09a804e8 dl_screen_notice_26
PLAIN_SCREEN(dl_screen_notice_26, 7, 26, WHITE, 0.0f, CONTENT_OK)
// 0x09a80570 dl_screen_notice_28
PLAIN_SCREEN(dl_screen_notice_28, 7, 28, WHITE, 0.0f, CONTENT_OK)
// 0x09a805f8 dl_screen_progress_27
PLAIN_SCREEN(dl_screen_progress_27, 7, 27, WHITE, 0.0f, CONTENT_PROGRESS)
// 0x09a80688 dl_screen_message_10
PLAIN_SCREEN(dl_screen_message_10, 7, 10, WHITE, 0.0f, CONTENT_NONE)
// 0x09a80708 psp_func_09A80708
EMPTY_FUNCTION(psp_func_09A80708)
// 0x09a80710 psp_func_09A80710
EMPTY_FUNCTION(psp_func_09A80710)
// 0x09a80718 psp_func_09A80718
EMPTY_FUNCTION(psp_func_09A80718)
// 0x09a80720 psp_func_09A80720
EMPTY_FUNCTION(psp_func_09A80720)
// 0x09a80728 psp_func_09A80728
EMPTY_FUNCTION(psp_func_09A80728)
// 0x09a80730 psp_func_09A80730
EMPTY_FUNCTION(psp_func_09A80730)
// 0x09a80738 psp_func_09A80738
EMPTY_FUNCTION(psp_func_09A80738)
// 0x09a80740 dl_screen_notice_32
PLAIN_SCREEN(dl_screen_notice_32, 7, 32, RED, 51.0f, CONTENT_OK)
// 0x09a807c8 dl_screen_choice_42
PLAIN_SCREEN(dl_screen_choice_42, 7, 42, WHITE, 0.0f, CONTENT_PAIR)

}  // namespace game::download_task
