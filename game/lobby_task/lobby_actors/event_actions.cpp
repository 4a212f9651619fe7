// The lobby actor's spot event (motion set 8, numbers 9 to 23): the timing mark and charge, the
// three start performances, the aim with its display and launch, the result presentation and
// its four band endings, and the partner motions. The actors meet only through the spot event
// state (game_sub's word LOBBY_CHECK_SERVICE_SPOT_EVENT_STATE). Each handler takes a0 = the
// actor and keeps it in s0. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"
#include "host/core/game_hooks.h"

#include <bit>

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_actors/motion_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/aim_result.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/timing_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

namespace ms = motion_steps;

// The charge's tuning tables (rows 0..3 by TIMING_RECORD_TUNING_INDEX) and the panels' texts,
// in the overlay's data.

constexpr u32 MOTION_CHARGE = 1841;
constexpr u32 MOTION_RECOVERY = 1842;
constexpr u32 CROSS = PLAYER_CHARACTER_PAD_CROSS;
constexpr u32 GAUGE_FULL = 60;
constexpr u32 FLASH_FRAMES = 6;
constexpr u32 AIM_RUNNING = 0x1000;     // in PLAYER_CHARACTER_MAIN_FLAGS while the aim runs
constexpr u32 DIRECTIONS = 0xF00000;    // in PLAYER_CHARACTER_PAD_HELD
constexpr u32 DIRECTION_UP = 0x100000;  // raises the elevation
constexpr u32 DIRECTION_RIGHT = 0x200000;
constexpr u32 DIRECTION_DOWN = 0x400000;
constexpr u32 DIRECTION_LEFT = 0x800000;
constexpr u32 AIM_MODE_TURN = 10;  // in PLAYER_CHARACTER_PAIR_BLOCK
constexpr u32 AIM_MODE_PITCH = 5;
constexpr u32 AIM_AXES_REVERSED = 2;  // GameState AIM_OPTION
constexpr u32 MANAGED_CLASS_8 = 8;    // top byte of MANAGED_OBJECT_ID
constexpr u32 MANAGED_MARKED = 8;     // in MANAGED_OBJECT_FLAGS

u32 spot_event_state_at() { return psp_load_u32(GAME_SUB_PROGRESS_PTR) + LOBBY_CHECK_SERVICE_SPOT_EVENT_STATE; }
u32 spot_event_state() { return psp_load_u32(spot_event_state_at()); }
void set_spot_event_state(u32 v) { psp_store_u32(spot_event_state_at(), v); }
u32 timing_record() { return psp_load_u32(LOBBY_DRAW_WEIGHT_SOURCE_PTR); }
u32 tuning_index() { return kit::sext8(psp_load_u8(timing_record() + TIMING_RECORD_TUNING_INDEX)); }
u32 judged_phase() { return psp_load_u8(timing_record() + TIMING_RECORD_JUDGED_PHASE); }
u32 aim_result() { return psp_load_u32(LOBBY_DRAW_COUNT_SOURCE_PTR); }

void set_layer_steps(u32 actor, f32 step) {
  psp_store_float(actor + PLAYER_CHARACTER_LAYER0_STEP, step);
  psp_store_float(actor + PLAYER_CHARACTER_LAYER1_STEP, step);
}
f32 normal_speed() { return fps60_enabled() ? 1.0f : 2.0f; }
f32 charge_step() { return psp_load_float(CHARGE_STEP_TABLE + 4 * tuning_index()); }

// The actor placed at (x, y, z, 0) with no movement: the previous position is the same point.
void place(u32 actor, f32 x, f32 y, f32 z) {
  const f32 p[4] = {x, y, z, 0.0f};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(actor + PLAYER_CHARACTER_POSITION_QUAD + 4 * i, p[i]);
    psp_store_float(actor + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * i, p[i]);
  }
}
void set_yaws(u32 actor, u32 yaw) {
  psp_store_u32(actor + PLAYER_CHARACTER_YAW, yaw);
  psp_store_u16(actor + PLAYER_CHARACTER_YAW_TARGET, yaw);
}

}  // namespace

// The motion-pair change of the actor's slot 27 (actor, 8, NUMBER, 0), without the second pass.
#define EV_PAIR(N, NUMBER)                                                                     \
  reg(R_A0) = reg(R_S0);                                                                       \
  reg(R_A1) = 8;                                                                               \
  reg(R_A2) = (NUMBER);                                                                        \
  reg(R_A3) = 0;                                                                               \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION))
// The text panel of the charge and of the aim, on the draw layer the caller has set: the format
// text with the first and SECOND_AT's message, on a panel as wide as the second text (120
// without one) with sprite 51. s1 keeps the first text; the calls are numbered N0 .. N9, N10.
#define EV_TEXT_PANEL(N, SECOND_AT)                                                              \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                     \
  reg(R_A1) = 0;                                                                                 \
  KIT_CALL_NOADDR(N##0, eboot::text_set_layer);                                                  \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
  KIT_CALL_NOADDR(N##1, eboot::ui_emit_2d_state);                                                \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                     \
  reg(R_A1) = 0;                                                                                 \
  KIT_CALL_NOADDR(N##2, eboot::text_set_attr_302);                                               \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                     \
  reg(R_A1) = 14;                                                                                \
  reg(R_A2) = 14;                                                                                \
  KIT_CALL_NOADDR(N##3, eboot::text_set_attr_pair);                                              \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                    \
  reg(R_A1) = psp_load_u16(LABEL_MARK_MSG_ID);                                                      \
  KIT_CALL_NOADDR(N##4, lobby_msg_text);                                                         \
  reg(R_S1) = reg(R_V0);                                                                         \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                    \
  reg(R_A1) = psp_load_u16(SECOND_AT);                                                           \
  KIT_CALL_NOADDR(N##5, lobby_msg_text);                                                         \
  reg(R_T1) = reg(R_V0);                                                                         \
  reg(R_T0) = reg(R_S1);                                                                         \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                     \
  reg(R_A1) = 36;                                                                                \
  reg(R_A2) = 18;                                                                                \
  reg(R_A3) = PANEL_FORMAT;                                                                      \
  KIT_CALL_NOADDR(N##6, eboot::text_printf);                                                     \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                    \
  reg(R_A1) = psp_load_u16(SECOND_AT);                                                           \
  KIT_CALL_NOADDR(N##7, lobby_msg_text);                                                         \
  if (reg(R_V0) == 0) {                                                                          \
    reg(R_A3) = 120;                                                                             \
  } else {                                                                                       \
    reg(R_A1) = reg(R_V0);                                                                       \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                   \
    KIT_CALL_NOADDR(N##8, eboot::text_string_width);                                             \
    reg(R_A3) = kit::sext16(kit::add(kit::mul(kit::add(reg(R_V0), 4), 7), 36));                  \
  }                                                                                              \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
  reg(R_A1) = 0;                                                                                 \
  reg(R_A2) = 16;                                                                                \
  reg(R_T0) = 16;                                                                                \
  reg(R_T1) = 0x801D3905;                                                                        \
  reg(R_T2) = 0;                                                                                 \
  KIT_CALL_NOADDR(N##9, eboot::ui_panel_draw_chain);                                             \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
  reg(R_A1) = 16;                                                                                \
  reg(R_A2) = 16;                                                                                \
  reg(R_A3) = 51;                                                                                \
  KIT_CALL_NOADDR(N##10, eboot::ui_sprite_draw)

// 0x09ab3110 lobby_actor_timing_spot_pose: step 0 puts the actor on the timing mark in pose
// 1840; later steps do nothing. 16-byte frame: ra at +12, s0 at +8.
KIT_BODY(lobby_actor_timing_spot_pose) {
  KIT_BEGIN(lobby_actor_timing_spot_pose);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (ms::step_of(reg(R_S0)) == 0) {
    place(reg(R_S0), 11814.0f, 1.0f, 11034.0f);
    set_yaws(reg(R_S0), 2731);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1840, static_cast<u32>(0), 0);
    ms::step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab31b8 lobby_actor_timing_charge: the charge cycle (1841 charging, 1842 recovering) with
// its gauge and panel until cross; the release judges the phase and picks the performance
// (13, 12 or 11). 16-byte frame: ra at +8, s1 at +4, s0 (the actor) at +0; s1 holds the
// first text of the panel. The phase search keeps the count in a1, the row in t0, the phase
// in t1 and the sum in t2; the release takes the phase in t1.
constexpr kit::frame_layout LOBBY_ACTOR_TIMING_CHARGE_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_actor_timing_charge, inner(0x09ab34ac), inner(0x09ab34d4), inner(0x09ab3584),
            inner(0x09ab36a0), inner(0x09ab36a4));
KIT_BODY(lobby_actor_timing_charge) {
  KIT_BEGIN(lobby_actor_timing_charge);
  KIT_FRAME_OPEN(LOBBY_ACTOR_TIMING_CHARGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    set_layer_steps(reg(R_S0), normal_speed());
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_CHARGE, static_cast<u32>(6), 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, 0);
    ms::step_advance(reg(R_S0));
    goto exit;
  }
  if (reg(R_V0) == 1) {
    MS_CUE_TEST(2, 44.0f);
    if (reg(R_V0) == 1) {
      set_layer_steps(reg(R_S0), charge_step());
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 6;
      reg(R_A2) = 0;
      reg(R_A3) = 2;
      reg(R_T0) = 0;
      guest_regs.f[12] = 4.0f;
      KIT_CALL_NOADDR(3, game_sub::spawn_class06_at_joint);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 3);
      ms::step_advance(reg(R_S0));
    }
    goto exit;
  }
  {
    // The count and the gauge.
    const u32 a = reg(R_S0);
    const u32 count = (psp_load_u8(a + PLAYER_CHARACTER_ACTION_BYTE_470) + 1) & 0xFF;
    psp_store_u8(a + PLAYER_CHARACTER_ACTION_BYTE_470, count);
    if (psp_load_u16(a + PLAYER_CHARACTER_MOTION_ID) == MOTION_CHARGE) {
      const u32 limit = psp_load_u8(CHARGE_LIMIT_TABLE + tuning_index());
      const u32 gauge = count < limit
                            ? kit::trunc_w(kit::div_s(60.0f * static_cast<f32>(count), static_cast<f32>(limit)))
                            : GAUGE_FULL;
      psp_store_u16(a + PLAYER_CHARACTER_KIND_TIMER, gauge);
    } else {
      const u32 flash = psp_load_u8(a + PLAYER_CHARACTER_ACTION_BYTE_471);
      if (flash < FLASH_FRAMES) {
        psp_store_u16(a + PLAYER_CHARACTER_KIND_TIMER, GAUGE_FULL);
        psp_store_u8(a + PLAYER_CHARACTER_ACTION_BYTE_471, flash + 1);
      } else {
        psp_store_u16(a + PLAYER_CHARACTER_KIND_TIMER, 0);
      }
    }
  }
  // The cycle's end.
  if (!ms::layer0_running(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    set_layer_steps(reg(R_S0), charge_step());
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_CHARGE) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_RECOVERY,
                           static_cast<u32>(2), 0);
    } else {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_CHARGE, static_cast<u32>(6),
                           44);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 6;
      reg(R_A2) = 0;
      reg(R_A3) = 2;
      reg(R_T0) = 0;
      guest_regs.f[12] = 4.0f;
      KIT_CALL_NOADDR(6, game_sub::spawn_class06_at_joint);
    }
  }
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & CROSS) == 0) {
    reg(R_V0) = GAME_STATE_PTR_UPPER;
    goto panel;
  }
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_RECOVERY) {
    reg(R_T1) = reg(R_A1) < 2 ? 2 : 0;
    goto release;
  }
  reg(R_T0) = CHARGE_PHASE_TABLE + 3 * tuning_index();
  reg(R_T1) = 0;
  reg(R_T2) = 0;
search:
  KIT_LABEL(0x09ab34ac);  // timing_phase_search: the first phase whose running sum reaches the count
  reg(R_T2) = kit::add(reg(R_T2), psp_load_u8(reg(R_T0) + reg(R_T1)));
  if (reg(R_T2) >= reg(R_A1)) goto release;
  reg(R_T1) = kit::add(reg(R_T1), 1);
  if (reg(R_T1) < 3) goto search;
  // No phase reached: t1 has run to 3, the last phase.
release:
  KIT_LABEL(0x09ab34d4);  // timing_charge_release
  psp_store_u8(timing_record() + TIMING_RECORD_JUDGED_PHASE, reg(R_T1));
  set_layer_steps(reg(R_S0), normal_speed());
  reg(R_A2) = reg(R_T1) == 0 ? 13 : (reg(R_T1) == 3 ? 11 : 12);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 8;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  goto exit;
panel:
  KIT_LABEL(0x09ab3584);  // timing_gauge_panel_draw, v0 = the upper half of the MenuContext word
  psp_store_u8(psp_load_u32(reg(R_V0) - (GAME_STATE_PTR_UPPER - MENU_CONTEXT_PTR)) + MENU_CONTEXT_DRAW_LAYER, 9);
  EV_TEXT_PANEL(8, CHARGE_SECOND_ID);
exit:
  KIT_LABEL(0x09ab36a0);  // timing_charge_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab36a4);  // timing_charge_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The start performances keep a 48-byte frame: the positioned sound's three stack words at +0,
// the camera target at +16, s0 (the actor) at +32, ra at +36.
constexpr u32 EVENT_FRAME = 48;
constexpr u32 EVENT_TARGET = 16;
constexpr kit::frame_layout PERFORMANCE_FRAME{EVENT_FRAME, {{R_RA, 36}, {R_S0, 32}}};
// The camera point effect of KIND at the camera's look-at target.
#define EV_CAMERA_POINT(N, KIND)                            \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                     \
  reg(R_A1) = kit::add(reg(R_SP), EVENT_TARGET);            \
  KIT_CALL_NOADDR(N##0, eboot::camera_target_get);          \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                     \
  reg(R_A1) = (KIND);                                       \
  reg(R_A2) = kit::add(reg(R_SP), EVENT_TARGET);            \
  KIT_CALL_NOADDR(N##1, eboot::camera_point_effect_start)
// Sound ID of bank 3 at the actor's position, with its draw-flag mode and sound words.
#define EV_POSITIONED_SOUND(N, ID)                                                   \
  reg(R_A0) = reg(R_S0);                                                             \
  KIT_CALL_NOADDR(N##0, eboot::model_draw_flags);                                    \
  psp_store_u32(reg(R_SP), psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_B)); \
  psp_store_u32(reg(R_SP) + 4, 0);                                                   \
  psp_store_u32(reg(R_SP) + 8, 0);                                                   \
  reg(R_T0) = reg(R_V0);                                                             \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                       \
  reg(R_A1) = 3;                                                                     \
  reg(R_A2) = (ID);                                                                  \
  reg(R_A3) = 0;                                                                     \
  reg(R_T1) = 0;                                                                     \
  reg(R_T2) = kit::add(reg(R_S0), PLAYER_CHARACTER_POSITION_QUAD);                   \
  reg(R_T3) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SOUND_PARAM_A);              \
  KIT_CALL_NOADDR(N##1, eboot::sound_effect_request_at)

// The area sub-records that each performance creates at its opening cue.
#define EV_SUBRECORDS_LARGE(N)                                                                                  \
  KIT_CALL_NOADDR_WITH(N##0, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 0, judged_phase(), \
                       0xFFFFFFFF);                                                                             \
  KIT_CALL_NOADDR_WITH(N##1, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 1, 6, 0xFFFFFFFF); \
  KIT_CALL_NOADDR_WITH(N##2, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 3, 4, 0xFFFFFFFF); \
  KIT_CALL_NOADDR_WITH(N##3, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 4, 4, 0xFFFFFFFF); \
  KIT_CALL_NOADDR_WITH(N##4, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 5, 3, 0xFFFFFFFF)
#define EV_SUBRECORDS_MEDIUM(N)                                                                                 \
  KIT_CALL_NOADDR_WITH(N##0, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 0, judged_phase(), \
                       0xFFFFFFFF);                                                                             \
  KIT_CALL_NOADDR_WITH(N##1, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 1, 2, 0xFFFFFFFF); \
  KIT_CALL_NOADDR_WITH(N##2, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 2, 2, 0xFFFFFFFF); \
  KIT_CALL_NOADDR_WITH(N##3, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 5, 2, 0xFFFFFFFF)

// A start performance with a middle motion: OPENING to its CUE (the opening effect: camera
// point CAMERA, the SUBRECORDS, positioned SOUND, the event started), 1845 with MIDDLE_SOUND at
// frame 46, then CLOSING, after which the event is shown (3). While the event is launched (2)
// CLOSING is coded from frame SKIP and the performance is over.
#define EV_START_PERFORMANCE(F, OPENING, CUE, CAMERA, SUBRECORDS, SOUND, MIDDLE_SOUND, CLOSING, SKIP)                  \
  KIT_BODY(F) {                                                                                                        \
    KIT_BEGIN(F);                                                                                                      \
    KIT_FRAME_OPEN(PERFORMANCE_FRAME);                                                                                 \
    reg(R_S0) = reg(R_A0);                                                                                             \
    if (spot_event_state() == 2) {                                                                                     \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), CLOSING, static_cast<u32>(0), SKIP); \
      ms::set_step(reg(R_S0), 4);                                                                                      \
    }                                                                                                                  \
    reg(R_V0) = ms::step_of(reg(R_S0));                                                                                \
    if (reg(R_V0) == 0) {                                                                                              \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), OPENING, static_cast<u32>(6), 0);    \
      ms::step_advance(reg(R_S0));                                                                                     \
    } else if (reg(R_V0) == 1) {                                                                                       \
      MS_CUE_TEST(3, CUE);                                                                                             \
      if (reg(R_V0) == 1) {                                                                                            \
        EV_CAMERA_POINT(4, CAMERA);                                                                                    \
        SUBRECORDS(5);                                                                                                 \
        EV_POSITIONED_SOUND(6, SOUND);                                                                                 \
        set_spot_event_state(1);                                                                                       \
      }                                                                                                                \
      if (!ms::layer0_running(reg(R_S0))) {                                                                            \
        KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1845, static_cast<u32>(4), 0);     \
        ms::step_advance(reg(R_S0));                                                                                   \
      }                                                                                                                \
    } else if (reg(R_V0) == 2) {                                                                                       \
      MS_CUE_TEST(8, 46.0f);                                                                                           \
      if (reg(R_V0) == 1) {                                                                                            \
        KIT_CALL_NOADDR_WITH(9, eboot::sound_request_queue, psp_load_u32(SOUND_MANAGER_PTR), 1, MIDDLE_SOUND, 100);    \
      }                                                                                                                \
      if (!ms::layer0_running(reg(R_S0))) {                                                                            \
        KIT_CALL_NOADDR_WITH(10, eboot::actor_layer_motion_code_set, kit::reg(R_S0), CLOSING, static_cast<u32>(4), 0); \
        ms::step_advance(reg(R_S0));                                                                                   \
      }                                                                                                                \
    } else if (reg(R_V0) == 3) {                                                                                       \
      if (!ms::layer0_running(reg(R_S0))) {                                                                            \
        set_spot_event_state(3);                                                                                       \
        ms::step_advance(reg(R_S0));                                                                                   \
      }                                                                                                                \
    }                                                                                                                  \
    KIT_FRAME_RETURN();                                                                                                \
    KIT_END();                                                                                                         \
  }

// 0x09ab36b8 lobby_actor_event_start_large: phase 3's performance.
EV_START_PERFORMANCE(lobby_actor_event_start_large, 1843, 104.0f, 6, EV_SUBRECORDS_LARGE, 25, 6392, 1846, 130)
// 0x09ab3940 lobby_actor_event_start_medium: the performance of phases 1 and 2; phase 2 has the
// brighter middle sound.
EV_START_PERFORMANCE(lobby_actor_event_start_medium, 1844, 52.0f, 3, EV_SUBRECORDS_MEDIUM, 26,
                     kit::sext8(judged_phase()) == 2 ? 6391 : 6390, 1847, 280)

#undef EV_START_PERFORMANCE
#undef EV_SUBRECORDS_LARGE
#undef EV_SUBRECORDS_MEDIUM

// 0x09ab3be0 lobby_actor_event_start_small: phase 0's performance: 1844 to its frame 52 (the
// opening effect), then 1848 with a sound at frame 50, after which the event is shown (3).
KIT_BODY(lobby_actor_event_start_small) {
  KIT_BEGIN(lobby_actor_event_start_small);
  KIT_FRAME_OPEN(PERFORMANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (spot_event_state() == 2) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1848, static_cast<u32>(0), 198);
    ms::set_step(reg(R_S0), 3);
  }
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1844, static_cast<u32>(6), 0);
    ms::step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    MS_CUE_TEST(3, 52.0f);
    if (reg(R_V0) == 1) {
      EV_CAMERA_POINT(4, 0);
      KIT_CALL_NOADDR_WITH(50, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 0, judged_phase(),
                           0xFFFFFFFF);
      KIT_CALL_NOADDR_WITH(51, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 1, 0, 0xFFFFFFFF);
      KIT_CALL_NOADDR_WITH(52, eboot::area_subrecord_create_h, psp_load_u32(AREA_MANAGER_PTR), 5, 1, 0xFFFFFFFF);
      EV_POSITIONED_SOUND(6, 27);
      set_spot_event_state(1);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1848, static_cast<u32>(0), 0);
      ms::step_advance(reg(R_S0));
    }
  } else if (reg(R_V0) == 2) {
    MS_CUE_TEST(8, 50.0f);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(9, eboot::sound_request_queue, psp_load_u32(SOUND_MANAGER_PTR), 1, 6388, 60);
    }
    if (!ms::layer0_running(reg(R_S0))) {
      set_spot_event_state(3);
      ms::step_advance(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab3df0 lobby_actor_aim_setup: placed at the aiming point in the default motion until the
// event has started, then 1414 and the aim (8, 15) from the next frame. 16-byte frame: ra at
// +12, s0 at +8.
KIT_BODY(lobby_actor_aim_setup) {
  KIT_BEGIN(lobby_actor_aim_setup);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    place(reg(R_S0), 7849.0f, 113.0f, 9586.0f);
    set_yaws(reg(R_S0), 3641);
    KIT_CALL_NOADDR_WITH(1, eboot::area_subrecord_create_i, psp_load_u32(AREA_MANAGER_PTR), 4, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1, static_cast<u32>(0), 0);
    ms::step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (spot_event_state() == 1) {
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1414, static_cast<u32>(0), 0);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_LEAN_ANGLE, 0);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_AIM_PITCH, 0);
      ms::step_advance(reg(R_S0));
    }
  } else if (!ms::layer0_running(reg(R_S0))) {
    EV_PAIR(4, 15);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab3f30 lobby_actor_aim: the heading and elevation by the direction input with the aim
// display until cross launches; 40 frames later the finish grades the launch into the result
// band, launches the event (2) and hands over to the result (8, 16) in the same frame.
// 16-byte frame: ra at +12, s2 (the actor) at +8, s1 at +4, s0 at +0; the finish's loop keeps
// the index in s1 and the count in s0.
constexpr kit::frame_layout LOBBY_ACTOR_AIM_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_actor_aim, inner(0x09ab448c), inner(0x09ab44d4), inner(0x09ab4524), inner(0x09ab4528));
KIT_BODY(lobby_actor_aim) {
  KIT_BEGIN(lobby_actor_aim);
  KIT_FRAME_OPEN(LOBBY_ACTOR_AIM_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_V0) = ms::step_of(reg(R_S2));
  if (reg(R_V0) == 0) {
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_MAIN_FLAGS,
                  psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_MAIN_FLAGS) | AIM_RUNNING);
    ms::step_advance(reg(R_S2));
    goto exit;
  }
  if (reg(R_V0) != 1) {
    {
      const u32 left = (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470) - 1) & 0xFF;
      psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470, left);
      if (left != 0) goto exit;
    }
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::camera_shake_request);
    KIT_CALL_NOADDR_WITH(2, eboot::camera_request, psp_load_u32(CAMERA_PTR), 88, 0, 0);
    reg(R_S0) = psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT);
    reg(R_S1) = 0;
    if (kit::slt(reg(R_S1), reg(R_S0)) == 0) goto finish;
  mark:
    KIT_LABEL(0x09ab448c);  // lobby_actor_aim_mark_objects: class-8 objects get flag 8
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, game_sub::managed_objects_nth);
    if (kit::srl(psp_load_u32(reg(R_V0) + MANAGED_OBJECT_ID), 24) == MANAGED_CLASS_8) {
      psp_store_u32(reg(R_V0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_V0) + MANAGED_OBJECT_FLAGS) | MANAGED_MARKED);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (kit::slt(reg(R_S1), reg(R_S0)) != 0) goto mark;
  finish:
    KIT_LABEL(0x09ab44d4);  // lobby_actor_aim_finish
    reg(R_A0) = aim_result() + AIM_RESULT_RESULT_VALUE;
    KIT_CALL_NOADDR(4, value_band_of);
    psp_store_u8(aim_result() + AIM_RESULT_RESULT_BAND, reg(R_V0));
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_PAIR_BLOCK, 0);
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_MAIN_FLAGS,
                  psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_MAIN_FLAGS) & ~AIM_RUNNING);
    set_spot_event_state(2);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 8;
    reg(R_A2) = 16;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, obj_vcall27_mark);
    goto exit;
  }
  if ((psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_PRESSED) & CROSS) != 0) {
    {
      const f32 v = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_AIM_PITCH);
      reg(R_A3) = v <= 0.0f ? kit::trunc_w(v * 0.01f * 55.0f + 78.0f) : kit::trunc_w(v * 0.02f * 55.0f + 78.0f);
    }
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S2);
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(6, eboot::area_subrecord_create_i);
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470, 40);
    ms::set_step(reg(R_S2), 2);
  } else {
    const u32 a = reg(R_S2);
    const u32 held = psp_load_u32(a + PLAYER_CHARACTER_PAD_HELD);
    const u32 tilt = psp_load_u16(a + PLAYER_CHARACTER_STICK_MAGNITUDE);
    if ((held & DIRECTIONS) != 0 && tilt >= 40) {
      const u32 frames = tilt >= 123 ? kit::add(psp_load_u32(a + PLAYER_CHARACTER_AIM_HOLD_FRAMES), 1) : 0;
      psp_store_u32(a + PLAYER_CHARACTER_AIM_HOLD_FRAMES, frames);
      const u32 speed = tilt < 60 ? 76 : tilt < 90 ? 128 : tilt < 123 ? 215 : (frames < 12 ? 215 : 400);
      const bool reversed =
          kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AIM_OPTION)) == AIM_AXES_REVERSED;
      u32 yaw = psp_load_u16(a + PLAYER_CHARACTER_YAW_TARGET);
      if ((held & DIRECTION_LEFT) != 0) {
        psp_store_u8(a + PLAYER_CHARACTER_PAIR_BLOCK, AIM_MODE_TURN);
        yaw = (reversed ? kit::sub(yaw, speed) : kit::add(yaw, speed)) & 0xFFFF;
      }
      if ((held & DIRECTION_RIGHT) != 0) {
        psp_store_u8(a + PLAYER_CHARACTER_PAIR_BLOCK, AIM_MODE_TURN);
        yaw = (reversed ? kit::add(yaw, speed) : kit::sub(yaw, speed)) & 0xFFFF;
      }
      if (kit::slt(kit::sext16(yaw), 9103) == 0) {
        yaw = 9102;
      } else if (kit::slt(kit::sext16(yaw), kit::neg(1819)) != 0) {
        yaw = kit::neg(1819) & 0xFFFF;
      }
      psp_store_u16(a + PLAYER_CHARACTER_YAW_TARGET, yaw);
      if ((held & (DIRECTION_UP | DIRECTION_DOWN)) != 0) {
        const f32 d = reversed ? -4.0f : 4.0f;
        f32 pitch = psp_load_float(a + PLAYER_CHARACTER_AIM_PITCH);
        pitch = (held & DIRECTION_UP) != 0 ? pitch + d : pitch - d;
        if (pitch > 50.0f) {
          pitch = 50.0f;
        } else if (pitch < -100.0f) {
          pitch = -100.0f;
        }
        psp_store_float(a + PLAYER_CHARACTER_AIM_PITCH, pitch);
        psp_store_u8(a + PLAYER_CHARACTER_PAIR_BLOCK, AIM_MODE_PITCH);
      }
    }
  }
  // The aim display.
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(7, actor_aim_marker_draw);
  psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_LEAN_ANGLE,
                kit::trunc_w(psp_load_float(reg(R_S2) + PLAYER_CHARACTER_AIM_PITCH) / 100.0f * 10.0f * 65536.0f /
                                 360.0f +
                             0.5f) &
                    0xFFFF);
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, 9);
  EV_TEXT_PANEL(8, AIM_SECOND_ID);
exit:
  KIT_LABEL(0x09ab4524);  // lobby_actor_aim_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab4528);  // lobby_actor_aim_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

namespace {

// The band endings' motions and the frames a skip starts them at, by result band.
constexpr u32 BAND_MOTIONS[4] = {1835, 1836, 1837, 1838};
constexpr u32 BAND_SKIP_FRAMES[4] = {30, 30, 66, 102};

u32 result_band() { return kit::sext8(psp_load_u8(aim_result() + AIM_RESULT_RESULT_BAND)); }

}  // namespace

// 0x09ab4540 lobby_actor_result_show: placed facing half a turn, 1833 with the band's area
// sub-record, then 1834, then the band's sound, the event shown (3) and the band's ending
// (8, 17 + band) from the next frame. A skip (4) after the first frame goes to the ending's
// motion at once. 16-byte frame: ra at +12, s0 at +8.
KIT_BODY(lobby_actor_result_show) {
  KIT_BEGIN(lobby_actor_result_show);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (ms::step_of(reg(R_S0)) != 0 && spot_event_state() == 4) {
    if (result_band() < 4) {
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), BAND_MOTIONS[result_band()],
                           static_cast<u32>(0), BAND_SKIP_FRAMES[result_band()]);
    }
    ms::set_step(reg(R_S0), 3);
  }
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    place(reg(R_S0), 8170.0f, 98.0f, 9690.0f);
    set_yaws(reg(R_S0), 0x8000);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1833, static_cast<u32>(0), 0);
    KIT_CALL_NOADDR_WITH(3, eboot::area_subrecord_create_i, psp_load_u32(AREA_MANAGER_PTR), 2, reg(R_S0),
                         psp_load_u8(aim_result() + AIM_RESULT_RESULT_BAND), 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~1u);
    ms::step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (!ms::layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1834, static_cast<u32>(4), 0);
      ms::step_advance(reg(R_S0));
    }
  } else if (reg(R_V0) != 3) {
    if (!ms::layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(5, eboot::sound_request_queue, psp_load_u32(SOUND_MANAGER_PTR), 1,
                           psp_load_u16(BAND_SOUNDS + 4 * result_band()),
                           psp_load_u16(BAND_SOUNDS + 4 * result_band() + 2));
      set_spot_event_state(3);
      EV_PAIR(6, kit::add(result_band(), 17) & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A band ending: MOTION with BLEND blend frames once, then the ending finished (5); a skip (4)
// codes it from frame SKIP and ends without 5. 16-byte frame: ra at +12, s0 at +8.
#define EV_BAND_ENDING(F, MOTION, BLEND, SKIP)                                                                         \
  KIT_BODY(F) {                                                                                                        \
    KIT_BEGIN(F);                                                                                                      \
    KIT_FRAME_OPEN(ms::ACTOR_FRAME);                                                                                   \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                   \
    if (spot_event_state() == 4) {                                                                                     \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, static_cast<u32>(0), SKIP);  \
      ms::set_step(reg(R_S0), 2);                                                                                      \
    }                                                                                                                  \
    reg(R_V0) = ms::step_of(reg(R_S0));                                                                                \
    if (reg(R_V0) == 0) {                                                                                              \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, static_cast<u32>(BLEND), 0); \
      ms::step_advance(reg(R_S0));                                                                                     \
    } else if (reg(R_V0) == 1) {                                                                                       \
      if (!ms::layer0_running(reg(R_S0))) {                                                                            \
        set_spot_event_state(5);                                                                                       \
        ms::step_advance(reg(R_S0));                                                                                   \
      }                                                                                                                \
    }                                                                                                                  \
    KIT_FRAME_RETURN();                                                                                                \
    KIT_END();                                                                                                         \
  }

// 0x09ab47a8 lobby_actor_result_band0
EV_BAND_ENDING(lobby_actor_result_band0, 1835, 4, 30)
// 0x09ab4868 lobby_actor_result_band1
EV_BAND_ENDING(lobby_actor_result_band1, 1836, 4, 30)
// 0x09ab4928 lobby_actor_result_band2
EV_BAND_ENDING(lobby_actor_result_band2, 1837, 4, 66)
// 0x09ab49e8 lobby_actor_result_band3
EV_BAND_ENDING(lobby_actor_result_band3, 1838, 8, 102)

#undef EV_BAND_ENDING

// 0x09ab4aa8 lobby_actor_event_start_b: placed, 1605, 1606 to its frame 60 (the event
// started), then 1607 and the default motion. A launched event (2) ends it at once. 16-byte
// frame: ra at +12, s0 at +8.
KIT_BODY(lobby_actor_event_start_b) {
  KIT_BEGIN(lobby_actor_event_start_b);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (spot_event_state() == 2) {
    KIT_CALL_NOADDR_WITH(1, lobby_actor_restart, kit::reg(R_S0), 0, 0, 0);
    KIT_FRAME_RETURN();
  }
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    place(reg(R_S0), 12244.0f, 2.0f, std::bit_cast<f32>(0x45F792F6u));
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, 14564);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1605, static_cast<u32>(0), 0);
    ms::step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (!ms::layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1606, static_cast<u32>(0), 0);
      ms::step_advance(reg(R_S0));
    }
  } else if (reg(R_V0) == 2) {
    MS_CUE_TEST(4, 60.0f);
    if (reg(R_V0) == 1) {
      set_spot_event_state(1);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1607, static_cast<u32>(4), 0);
      ms::step_advance(reg(R_S0));
    }
  } else if (!ms::layer0_running(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, lobby_actor_restart, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab4c30 lobby_actor_play_once: 1640 once, then the default motion; a launched event (2)
// ends it at once. 16-byte frame: ra at +12, s0 at +8.
KIT_BODY(lobby_actor_play_once) {
  KIT_BEGIN(lobby_actor_play_once);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (spot_event_state() == 2) {
    KIT_CALL_NOADDR_WITH(1, lobby_actor_restart, kit::reg(R_S0), 0, 0, 0);
    KIT_FRAME_RETURN();
  }
  if (ms::step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1640, static_cast<u32>(4), 0);
    ms::step_advance(reg(R_S0));
  } else if (!ms::layer0_running(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, lobby_actor_restart, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab4ce0 lobby_actor_event_follow: once the event has started, placed with the camera in
// mode 94 for 250, then the event shown (3) and the default motion facing half a turn; a
// launched event (2) ends it at once, facing that way. 16-byte frame: ra at +12, s0 at +8.
KIT_BODY(lobby_actor_event_follow) {
  KIT_BEGIN(lobby_actor_event_follow);
  KIT_FRAME_OPEN(ms::ACTOR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (spot_event_state() == 2) {
    set_yaws(reg(R_S0), 0x8000);
    KIT_CALL_NOADDR_WITH(1, lobby_actor_restart, kit::reg(R_S0), 0, 0, 0);
    KIT_FRAME_RETURN();
  }
  reg(R_V0) = ms::step_of(reg(R_S0));
  if (reg(R_V0) == 0) {
    if (spot_event_state() == 1) {
      place(reg(R_S0), 15175.0f, -17.0f, 2214.0f);
      set_yaws(reg(R_S0), 0);
      KIT_CALL_NOADDR_WITH(2, eboot::camera_request, psp_load_u32(CAMERA_PTR), 94, 0, 0);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 250, static_cast<u32>(0), 0);
      ms::step_advance(reg(R_S0));
    }
  } else if (reg(R_V0) == 1) {
    if (!ms::layer0_running(reg(R_S0))) {
      set_spot_event_state(3);
      KIT_CALL_NOADDR_WITH(4, lobby_actor_restart, kit::reg(R_S0), 0, 0, 0);
      set_yaws(reg(R_S0), 0x8000);
      ms::step_advance(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EV_CAMERA_POINT
#undef EV_POSITIONED_SOUND
#undef EV_PAIR
#undef EV_TEXT_PANEL

}  // namespace game::lobby_task
