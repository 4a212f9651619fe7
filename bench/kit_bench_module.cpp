// Guest functions the kit benchmarks run: loops of s1 guest calls to a leaf, made directly, by
// dispatch and through a firmware import.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"
#include "kit_test_gen/imports.h"

namespace game::eboot {

// 0x08806600 bench_leaf: v0 = a0 + 1.
KIT_BODY(bench_leaf) {
  KIT_ENTER(bench_leaf);
  kit::reg(R_V0) = kit::reg(R_A0) + 1;
  KIT_RETURN();
}

// 0x08806000 bench_direct: s1 calls of bench_leaf (site 0x08806010).
KIT_ENTRIES(bench_direct, resume(0x08806018));
KIT_BODY(bench_direct) {
  KIT_BEGIN(bench_direct);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  while (kit::reg(R_S1) != 0) {
    KIT_CALL(0x08806010, bench_leaf);
    kit::reg(R_S1) -= 1;
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08806200 bench_dispatch: the same through dispatch (site 0x08806210).
KIT_ENTRIES(bench_dispatch, resume(0x08806218));
KIT_BODY(bench_dispatch) {
  KIT_BEGIN(bench_dispatch);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  while (kit::reg(R_S1) != 0) {
    KIT_CALL_TO(0x08806210, 0x08806600u);
    kit::reg(R_S1) -= 1;
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08806400 bench_import: s1 firmware calls through the import stub (site 0x08806410).
KIT_ENTRIES(bench_import, resume(0x08806418));
KIT_BODY(bench_import) {
  KIT_BEGIN(bench_import);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  while (kit::reg(R_S1) != 0) {
    KIT_IMPORT(0x08806410, sceKnown);
    kit::reg(R_S1) -= 1;
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
