// The page view's overlay processes: the text entry (list 4), the pointer (list 8) and the panel
// (list 6): their spawners, the updates that follow their command bytes in DlTaskState, the
// list draws, the panel's draw handler and the pulse step that animates a level for the pointer
// and the panel. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }

constexpr u32 STATE_END = 99;
constexpr u32 PULSE_RISING = 1;
constexpr u32 PULSE_FALLING = 2;
constexpr u32 PULSE_TOP = 255;
constexpr u32 PANEL_STEP = 15;
constexpr u32 BUSY_FRAMES = 601;
constexpr u32 PAGE_STATE_TEXT_ENTERED = 8;

void set_rect(u32 n, f32 x, f32 y, f32 w, f32 h) {
  psp_store_float(n + DL_PROC_NODE_X, x);
  psp_store_float(n + DL_PROC_NODE_Y, y);
  psp_store_float(n + DL_PROC_NODE_WIDTH, w);
  psp_store_float(n + DL_PROC_NODE_HEIGHT, h);
}

// The state of the text entry and the pointer from their command: 3 ends, 1 activates, 2 rests.
void follow_command(u32 n, u32 command) {
  const u32 c = psp_load_u8(ts() + command);
  if (c == 3) {
    psp_store_u8(n + DL_PROC_NODE_STATE, STATE_END);
  } else if (c == 1) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 1);
  } else if (c == 2) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 0);
  }
}

}  // namespace

// An overlay spawner: request 1 takes a node of LIST, fills it (FILL on the node in v0) and
// then writes the command bytes (COMMANDS). 16-byte frame: ra at +12.
constexpr kit::frame_layout OVERLAY_SPAWNER_FRAME{16, {{R_RA, 12}}};
#define OVERLAY_SPAWNER(F, LIST, UPDATE, DRAW, FILL, COMMANDS)      \
  KIT_ENTRIES(F);                                                   \
  KIT_BODY(F) {                                                     \
    KIT_BEGIN(F);                                                   \
    if (reg(R_A0) != 1) KIT_RETURN();                               \
    KIT_FRAME_OPEN(OVERLAY_SPAWNER_FRAME);                          \
    reg(R_A0) = (LIST);                                             \
    reg(R_A1) = 0;                                                  \
    KIT_CALL_NOADDR(1, dl_proc_add);                                \
    if (reg(R_V0) != 0) {                                           \
      const u32 n = reg(R_V0);                                      \
      psp_store_u8(n + DL_PROC_NODE_DRAW_ON, 1);                    \
      psp_store_u8(n + DL_PROC_NODE_UPDATE_ON, 1);                  \
      psp_store_u32(n + DL_PROC_NODE_UPDATE, UPDATE::address);      \
      psp_store_u32(n + DL_PROC_NODE_DRAW, DRAW::address);          \
      FILL;                                                         \
      COMMANDS;                                                     \
    }                                                               \
    KIT_FRAME_RETURN();                                             \
    KIT_END();                                                      \
  }

// The node's state, pulse phase and halfwords +12..+18.
#define NODE_FIELDS(STATE, PHASE, FRAME, LEVEL)                      \
  psp_store_u8(n + DL_PROC_NODE_STATE, (STATE));                     \
  psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, (PHASE));                \
  psp_store_u16(n + DL_PROC_NODE_FRAME, (FRAME));                    \
  psp_store_u16(n + DL_PROC_NODE_TICKS, (LEVEL));                    \
  psp_store_u16(n + DL_PROC_NODE_RANDOM_TURN, 0);                    \
  psp_store_u16(n + DL_PROC_NODE_SPEED, 0)

// 0x09a85900 dl_spawn_text_entry: the text entry, created at rest.
OVERLAY_SPAWNER(dl_spawn_text_entry, 4, dl_text_entry_update, dl_text_entry_draw,
                set_rect(n, 0.0f, 0.0f, 0.0f, 0.0f); NODE_FIELDS(1, 0, 0, 0),
                psp_store_u8(ts() + DL_TASK_STATE_TEXT_ENTRY_REQUEST, 2))
// 0x09a86010 dl_pointer_spawn: the pointer, activated by its first update.
OVERLAY_SPAWNER(dl_pointer_spawn, 8, dl_pointer_update, dl_pointer_draw,
                set_rect(n, 150.0f, 100.0f, 20.0f, 20.0f); NODE_FIELDS(0, 1, 0, 5),
                psp_store_u8(ts() + DL_TASK_STATE_POINTER_REQUEST, 1);
                psp_store_u8(ts() + DL_TASK_STATE_PULSE_RESTART, 0))
// 0x09a866e0 dl_panel_spawn: the panel.
OVERLAY_SPAWNER(dl_panel_spawn, 6, dl_panel_update, dl_panel_draw,
                set_rect(n, 160.0f, 77.0f, 160.0f, 77.0f); NODE_FIELDS(0, 1, 0, 0);
                psp_store_u8(n + DL_PROC_NODE_SUB_STATE, 0),
                psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 1))

// 0x09a85998 dl_text_entry_update
KIT_BODY(dl_text_entry_update) {
  KIT_ENTER(dl_text_entry_update);
  follow_command(reg(R_A0), DL_TASK_STATE_TEXT_ENTRY_REQUEST);
  KIT_RETURN();
}

// 0x09a860c0 dl_pointer_update
KIT_BODY(dl_pointer_update) {
  KIT_ENTER(dl_pointer_update);
  follow_command(reg(R_A0), DL_TASK_STATE_POINTER_REQUEST);
  KIT_RETURN();
}

// 0x09a86780 dl_panel_update: a0 the node; a pending option-box line is taken over, then the
// panel's state and rectangle follow its command.
KIT_BODY(dl_panel_update) {
  KIT_ENTER(dl_panel_update);
  const u32 n = reg(R_A0);
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_PENDING_LINE) != 0) {
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, psp_load_u8(ui() + DL_PAGE_UI_STATE_PENDING_LINE));
    psp_store_u8(ui() + DL_PAGE_UI_STATE_PENDING_LINE, 0);
  }
  const u32 c = psp_load_u8(ts() + DL_TASK_STATE_PANEL_REQUEST);
  if (c == 38) {
    psp_store_u8(n + DL_PROC_NODE_STATE, STATE_END);
  } else if (c == 15) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 15);
    set_rect(n, 0.0f, 24.0f, 480.0f, 224.0f);
  } else if (c == 3 || c == 2) {
    psp_store_u8(n + DL_PROC_NODE_STATE, 1);
  } else if (c == 1) {
    psp_store_u8(n + DL_PROC_NODE_STATE, psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) == PAGE_STATE_TEXT_ENTERED ? 1 : 0);
  } else {
    psp_store_u8(n + DL_PROC_NODE_STATE, c);
    set_rect(n, 45.0f, 24.0f, 390.0f, 224.0f);
  }
  KIT_RETURN();
}

// 0x09a86868 dl_panel_draw: a0 the node; ends the panel, runs the busy animation (state 1) or
// pulses and draws the routine of its state. 16-byte frame: s0 (the node) at +0, ra at +12.
constexpr kit::frame_layout DL_PANEL_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_panel_draw);
KIT_BODY(dl_panel_draw) {
  KIT_BEGIN(dl_panel_draw);
  KIT_FRAME_OPEN(DL_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 s = kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE));
    if (s == STATE_END) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, dl_proc_remove);
      psp_store_u8(ts() + DL_TASK_STATE_REMOVED_NODES, kit::add(psp_load_u8(ts() + DL_TASK_STATE_REMOVED_NODES), 1));
    } else if (s == 0) {
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, 0);
    } else if (s == 1) {
      const u32 k = kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_FRAME));
      psp_store_u16(reg(R_S0) + DL_PROC_NODE_FRAME, kit::slt(k, BUSY_FRAMES) != 0 ? kit::add(k, 1) : 0);
      if (kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + DL_PROC_NODE_FRAME)), 0) == 0) {
        const u32 f = psp_load_u16(reg(R_S0) + DL_PROC_NODE_TICKS);
        psp_store_u16(reg(R_S0) + DL_PROC_NODE_TICKS, kit::add(f, 1));
        reg(R_A0) = kit::sext16(f);
        KIT_CALL_NOADDR(2, dl_busy_picture_draw);
      }
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = PANEL_STEP;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(3, dl_proc_pulse_step);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(4, psp_load_u32(kit::add(DL_PANEL_ROUTINES,
                                                  kit::mul(kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_STATE)), 4))));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a86938 dl_proc_pulse_step: a0 the node, a1 the step (signed 16-bit), a2 non-zero to
// restart: the level +14 climbs to 255 and falls back to 0 by the step.
KIT_BODY(dl_proc_pulse_step) {
  KIT_ENTER(dl_proc_pulse_step);
  const u32 n = reg(R_A0);
  const u32 step = kit::sext16(reg(R_A1));
  if (reg(R_A2) != 0) {
    psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, PULSE_RISING);
    psp_store_u16(n + DL_PROC_NODE_TICKS, 0);
    psp_store_u8(ts() + DL_TASK_STATE_PULSE_RESTART, 0);
  }
  const u32 phase = kit::sext8(psp_load_u8(n + DL_PROC_NODE_DRAW_STATE));
  const u32 level = kit::sext16(psp_load_u16(n + DL_PROC_NODE_TICKS));
  if (phase == PULSE_FALLING) {
    const u32 v = kit::sub(level, step);
    psp_store_u16(n + DL_PROC_NODE_TICKS, v);
    if (kit::slt(0, kit::sext16(v)) == 0) {
      psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, PULSE_RISING);
      psp_store_u16(n + DL_PROC_NODE_TICKS, 0);
    }
  } else if (phase == PULSE_RISING) {
    const u32 v = kit::add(level, step);
    psp_store_u16(n + DL_PROC_NODE_TICKS, v);
    if (kit::slt(kit::sext16(v), PULSE_TOP) == 0) {
      psp_store_u8(n + DL_PROC_NODE_DRAW_STATE, PULSE_FALLING);
      psp_store_u16(n + DL_PROC_NODE_TICKS, PULSE_TOP);
    }
  }
  KIT_RETURN();
}

// 0x09a858f8 dl_text_entry_list_draw, 0x09a86008 dl_pointer_list_draw, 0x09a866d8
// dl_panel_list_draw
#define OVERLAY_LIST_DRAW(F, LIST) \
  KIT_BODY(F) {                    \
    KIT_ENTER(F);                  \
    reg(R_A0) = (LIST);            \
    KIT_TAIL(dl_proc_list_draw);   \
  }
OVERLAY_LIST_DRAW(dl_text_entry_list_draw, 4)
OVERLAY_LIST_DRAW(dl_pointer_list_draw, 8)
OVERLAY_LIST_DRAW(dl_panel_list_draw, 6)

}  // namespace game::download_task
