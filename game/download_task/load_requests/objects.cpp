// The download task's objects: the decoding of a loaded object by the extension of its address,
// with the least recently used object of an older page released to make room, and the release of
// every object. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/dl_obj_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 CLASS_PNG = 2;
constexpr u32 CLASS_GIF = 5;
constexpr u32 CLASS_JPEG = 6;
constexpr u32 DECODE_FAILED = 5;
constexpr u32 MAKE_ROOM = 0xFFFFFFFF;  // -1: a decoder asks for room

void decoder_arguments(u32 object) {
  reg(R_A0) = psp_load_u32(object + DL_OBJ_NODE_DATA);
  reg(R_A1) = psp_load_u32(object + DL_OBJ_NODE_LENGTH);
  reg(R_A2) = 0;
  reg(R_A3) = object + DL_OBJ_NODE_WIDTH;
  reg(R_T0) = object + DL_OBJ_NODE_HEIGHT;
}

}  // namespace

// 0x09a671a0 dl_obj_release_each: a0 list head; releases its least recently used object until
// none is in use. 16-byte frame (ours): s0 +0 (the list), ra +4.
constexpr kit::frame_layout DL_OBJ_RELEASE_EACH_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_obj_release_each, inner(0x09a671c0), inner(0x09a671e0));
KIT_BODY(dl_obj_release_each) {
  KIT_BEGIN(dl_obj_release_each);
  KIT_FRAME_OPEN(DL_OBJ_RELEASE_EACH_FRAME);
  reg(R_S0) = reg(R_A0);
  for (;;) {
    KIT_LABEL(0x09a671c0);  // the loop's head
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_list_lru);
    if (reg(R_V0) == 0) break;
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(2, dl_obj_release);
  }
  KIT_LABEL(0x09a671e0);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a671f0 dl_obj_decode: a0 object; v0 = 0 with the decoded resource in +276, or 5 with the
// object failed (state 6). A decoder's -1 releases the least recently used object unless it is
// the shown page's and tries again; -2, -3 and every other negative answer fail. 16-byte frame
// (ours): s0 +0 (the object), s1 +4 (the object to release), ra +8.
constexpr kit::frame_layout DL_OBJ_DECODE_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_obj_decode, inner(0x09a67200));
KIT_BODY(dl_obj_decode) {
  KIT_BEGIN(dl_obj_decode);
  KIT_FRAME_OPEN(DL_OBJ_DECODE_FRAME);
  reg(R_S0) = reg(R_A0);
  for (;;) {
    KIT_LABEL(0x09a67200);  // the decode loop
    reg(R_A0) = reg(R_S0) + DL_LIST_NODE_NAME;
    KIT_CALL_NOADDR(1, dl_url_file_type);
    if (reg(R_V0) == CLASS_PNG) {
      decoder_arguments(reg(R_S0));
      KIT_CALL_NOADDR(2, dl_op_with_workbuf_a);
    } else if (reg(R_V0) == CLASS_GIF) {
      decoder_arguments(reg(R_S0));
      KIT_CALL_NOADDR(3, dl_gif_texture_new);
    } else if (reg(R_V0) == CLASS_JPEG) {
      decoder_arguments(reg(R_S0));
      KIT_CALL_NOADDR(4, dl_op_with_workbuf_c);
    } else {
      reg(R_V0) = 0xFFFFFFFE;  // no decoder: -2
    }
    if (reg(R_V0) != MAKE_ROOM) {
      if (kit::as_signed(reg(R_V0)) >= 0) {
        psp_store_u32(reg(R_S0) + DL_OBJ_NODE_RESOURCE, reg(R_V0));
        reg(R_V0) = 0;
        break;
      }
      psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, 6);
      psp_store_u32(reg(R_S0) + DL_OBJ_NODE_RESOURCE, 0);
      reg(R_V0) = DECODE_FAILED;
      break;
    }
    reg(R_A0) = DL_OBJ_LIST;
    KIT_CALL_NOADDR(5, dl_list_lru);
    reg(R_A0) = reg(R_V0);
    if (reg(R_A0) != 0) {
      reg(R_S1) = reg(R_A0);
      KIT_CALL_NOADDR(6, dl_hist_current_tag);
      if (psp_load_u8(reg(R_S1) + DL_LIST_NODE_SERIAL) != psp_load_u8(reg(R_V0))) {
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(7, dl_obj_release);
        continue;
      }
    }
    psp_store_u32(reg(R_S0) + DL_LIST_NODE_STATE, 6);
    psp_store_u32(reg(R_S0) + DL_OBJ_NODE_RESOURCE, 0);
    reg(R_V0) = DECODE_FAILED;
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
