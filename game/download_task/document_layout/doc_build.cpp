// The time-sliced document build: a build is begun once with the markup text and then advanced
// by slices, each calling the build step until it reports the end or 20 ms of system time have
// passed, with the last status kept in a small record the screens read. Also the fixed texts of
// the download screens by language. All on the download task's thread; nothing is locked.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

constexpr u32 BUDGET_MS = 20;
constexpr u32 STATUS_FINISHED = 2;
constexpr u32 STATUS_FINISHED_B = 3;
constexpr u32 TAG_NAMES_PER_STEP = 1;

// The slice's 48-byte frame: the clock's seconds and microseconds at +36 and +40; s0 (the build
// argument) +16, s1 (the status) +20, s2/s3 (the slice's start time) +24/+28, ra +32.
constexpr u32 SLICE_FRAME = 48;
constexpr u32 SLICE_SECONDS = 36;
constexpr u32 SLICE_MICROS = 40;

}  // namespace

// 0x09a88498 dl_doc_build_reset_state
KIT_BODY(dl_doc_build_reset_state) {
  KIT_ENTER(dl_doc_build_reset_state);
  psp_store_u8(DL_DOC_BUILD_STATE, 0);
  KIT_RETURN();
}

// 0x09a93b88 dl_doc_build_stop: no build runs and the status record is cleared. 16-byte frame:
// ra at +12.
constexpr kit::frame_layout DL_DOC_BUILD_STOP_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_doc_build_stop);
KIT_BODY(dl_doc_build_stop) {
  KIT_BEGIN(dl_doc_build_stop);
  KIT_FRAME_OPEN(DL_DOC_BUILD_STOP_FRAME);
  psp_store_u32(DL_DOC_BUILD_RUNNING, 0);
  reg(R_A0) = DL_DOC_BUILD_STATUS;
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(1, eboot::memset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93ba8 dl_doc_build_begin: a0 the markup text; ignored while a build runs. 16-byte frame:
// s0 (the text) at +0, ra at +12.
constexpr kit::frame_layout DL_DOC_BUILD_BEGIN_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_doc_build_begin);
KIT_BODY(dl_doc_build_begin) {
  KIT_BEGIN(dl_doc_build_begin);
  KIT_FRAME_OPEN(DL_DOC_BUILD_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(DL_DOC_BUILD_RUNNING) == 0) {
    KIT_CALL_NOADDR(1, dl_doc_build_reset_state);
    psp_store_u32(DL_DOC_SOURCE, reg(R_S0));
    psp_store_u32(DL_DOC_BUILD_RUNNING, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93bf0 dl_doc_build_slice: a0 handed to the build step -> DL_DOC_BUILD_STATUS once a
// status 0 to 3 is recorded (2 and 3 end the build), else 0. The polling loop is at 0x09a93c3c;
// the exit with 0 is at 0x09a93d60 and the common epilogue at 0x09a93d64.
constexpr kit::frame_layout DL_DOC_BUILD_SLICE_FRAME{
    SLICE_FRAME, {{R_RA, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(dl_doc_build_slice, inner(0x09a93c3c), inner(0x09a93d60), inner(0x09a93d64));
KIT_BODY(dl_doc_build_slice) {
  KIT_BEGIN(dl_doc_build_slice);
  KIT_FRAME_OPEN(DL_DOC_BUILD_SLICE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(DL_DOC_BUILD_RUNNING) != 1) goto return0;
  KIT_IMPORT_NOADDR(1, sceKernelGetSystemTimeWide);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = reg(R_V1);
poll:
  KIT_LABEL(0x09a93c3c);  // dl_doc_build_poll
  reg(R_A0) = psp_load_u32(DL_DOC_SOURCE);
  reg(R_A1) = TAG_NAMES_PER_STEP;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_doc_build_step);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if (reg(R_S1) < STATUS_FINISHED) {
    KIT_IMPORT_NOADDR(3, sceKernelGetSystemTimeWide);
    reg(R_A0) = kit::sub(reg(R_V0), reg(R_S2));
    reg(R_A1) = kit::sub(kit::sub(reg(R_V1), reg(R_S3)), kit::sltu(reg(R_V0), reg(R_S2)));
    reg(R_A2) = reg(R_SP) + SLICE_SECONDS;
    reg(R_A3) = reg(R_SP) + SLICE_MICROS;
    KIT_IMPORT_NOADDR(4, sceKernelSysClock2USWide);
    kit::div(psp_load_u32(reg(R_SP) + SLICE_MICROS), 1000);
    psp_store_u32(reg(R_SP) + SLICE_MICROS, guest_regs.lo);
    kit::div(psp_load_u32(reg(R_SP) + SLICE_SECONDS), 1000);
    psp_store_u32(reg(R_SP) + SLICE_SECONDS, guest_regs.hi);
    if (kit::slt(kit::add(kit::mul(psp_load_u32(reg(R_SP) + SLICE_SECONDS), 1000),
                          psp_load_u32(reg(R_SP) + SLICE_MICROS)),
                 BUDGET_MS) != 0)
      goto poll;
  }
  if (reg(R_S1) == STATUS_FINISHED_B || reg(R_S1) == STATUS_FINISHED) {
    psp_store_u16(DL_DOC_BUILD_STATUS, reg(R_S1));
    psp_store_u32(DL_DOC_BUILD_RUNNING, 0);
  } else if (reg(R_S1) == 1 || reg(R_S1) == 0) {
    psp_store_u16(DL_DOC_BUILD_STATUS, reg(R_S1));
  } else {
    goto return0;
  }
  reg(R_V0) = DL_DOC_BUILD_STATUS;
  goto epilogue;

return0:
  KIT_LABEL(0x09a93d60);  // dl_return0_f48
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x09a93d64);  // dl_epilogue_s0s3_f48: the 48-byte frame released
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93d80 dl_table_word_by_mode: a0 the text group (2, 3, 7 or 8), a1 the item -> the item's
// address in the set of the task's language, or 0 for another group.
KIT_BODY(dl_table_word_by_mode) {
  KIT_ENTER(dl_table_word_by_mode);
  const u32 language = psp_load_u32(DL_TEXT_LANGUAGE);
  u32 g2 = DL_TEXTS_DEFAULT_G2, g3 = DL_TEXTS_DEFAULT_G3, g7 = DL_TEXTS_DEFAULT_G7, g8 = DL_TEXTS_DEFAULT_G8;
  if (language == 5) {
    g2 = DL_TEXTS_LANG5_G2, g3 = DL_TEXTS_LANG5_G3, g7 = DL_TEXTS_LANG5_G7, g8 = DL_TEXTS_LANG5_G8;
  } else if (language == 2) {
    g2 = DL_TEXTS_LANG2_G2, g3 = DL_TEXTS_LANG2_G3, g7 = DL_TEXTS_LANG2_G7, g8 = DL_TEXTS_LANG2_G8;
  } else if (language == 4) {
    g2 = DL_TEXTS_LANG4_G2, g3 = DL_TEXTS_LANG4_G3, g7 = DL_TEXTS_LANG4_G7, g8 = DL_TEXTS_LANG4_G8;
  } else if (language == 3) {
    g2 = DL_TEXTS_LANG3_G2, g3 = DL_TEXTS_LANG3_G3, g7 = DL_TEXTS_LANG3_G7, g8 = DL_TEXTS_LANG3_G8;
  }
  const u32 group = reg(R_A0);
  u32 base = 0;
  if (group == 8) {
    base = g8;
  } else if (group == 7) {
    base = g7;
  } else if (group == 3) {
    base = g3;
  } else if (group == 2) {
    base = g2;
  }
  reg(R_V0) = base == 0 ? 0 : psp_load_u32(kit::add(base, kit::mul(reg(R_A1), 4)));
  KIT_RETURN();
}

}  // namespace game::download_task
