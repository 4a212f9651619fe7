// The protection of the save image: the word scrambler over the whole image with its two-part
// keystream, and the sealed records it carries (four interleaved 16-bit streams and a digest).
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "host/core/game_hooks.h"

#include "game/eboot/savedata_dialogs/save_manager.h"

namespace game::eboot {

using kit::reg;

namespace {

// The keystream's two multiplicative congruential generators, A' = A * M mod N, with the
// constants of the user's executable, read from these two routines' own instructions at
// start-up (key_stream_get).
const key_stream_constants& keys() { return key_stream_get(KEY_STREAM_SAVE_IMAGE); }

// One step of generator g: a 32-bit product, then the unsigned remainder, as divu leaves it in hi.
u32 step(u32 state, u32 g) {
  kit::divu(kit::mul(state, keys().multiplier[g]), keys().modulus[g]);
  return guest_regs.hi;
}

// The record streams' parameters and the text mixed into a record's digest, in the game's data.
constexpr u32 RECORD_CHECK_BYTES = 16;

// Each of the four bytes of the word at `word` replaced by its substitute in `table`.
void substitute_word(u32 word, u32 table) {
  for (u32 k = 0; k < 4; ++k) psp_store_u8(word + k, psp_load_u8(table + psp_load_u8(word + k)));
}

}  // namespace

// 0x088c2f48 image_keystream_seed: a0 the object, a1 the starting value. A half that is 0 starts
// its generator at the constant the routine holds for it (the generator's multiplier).
KIT_BODY(image_keystream_seed) {
  KIT_ENTER(image_keystream_seed);
  const u32 a = reg(R_A1) & 0xFFFF;
  const u32 b = reg(R_A1) >> 16;
  psp_store_u32(reg(R_A0) + SAVE_MANAGER_KEYSTREAM_A, a != 0 ? a : keys().zero_seed[0]);
  psp_store_u32(reg(R_A0) + SAVE_MANAGER_KEYSTREAM_B, b != 0 ? b : keys().zero_seed[1]);
  KIT_RETURN();
}

// 0x088c2f88 image_keystream_next: a0 the object; steps A, then B; v0 = B' << 16 + A'.
KIT_BODY(image_keystream_next) {
  KIT_ENTER(image_keystream_next);
  const u32 a = step(psp_load_u32(reg(R_A0) + SAVE_MANAGER_KEYSTREAM_A), 0);
  psp_store_u32(reg(R_A0) + SAVE_MANAGER_KEYSTREAM_A, a);
  const u32 b = step(psp_load_u32(reg(R_A0) + SAVE_MANAGER_KEYSTREAM_B), 1);
  psp_store_u32(reg(R_A0) + SAVE_MANAGER_KEYSTREAM_B, b);
  reg(R_V0) = kit::add(b << 16, a);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_S4_S5_RA{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};

// 0x088c2d74 save_image_scramble: a0 the object, a1 the buffer, a2 its size (a multiple of 4,
// at least 4), a3 the substitution table, t0 the direction (0 scramble, else unscramble).
// s0 object, s1 buffer, s2 size, s3 table, s4 direction, s5 the word offset of the loop at
// 0x088c2e6c across the calls.
KIT_ENTRIES(save_image_scramble, inner(0x088c2e6c));
KIT_BODY(save_image_scramble) {
  KIT_BEGIN(save_image_scramble);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_S5_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  // The last word carries the starting value, substituted twice.
  if (reg(R_S4) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S1) + reg(R_S2) - 4);
    KIT_CALL_NOADDR(1, image_keystream_seed);
  }
  substitute_word(reg(R_S1) + reg(R_S2) - 4, reg(R_S3));
  substitute_word(reg(R_S1) + reg(R_S2) - 4, reg(R_S3));
  if (reg(R_S4) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S1) + reg(R_S2) - 4);
    KIT_CALL_NOADDR(2, image_keystream_seed);
  }
  reg(R_S5) = 0;
  KIT_LABEL(0x088c2e6c);  // the word loop
  while (reg(R_S5) < reg(R_S2) - 4) {
    substitute_word(reg(R_S1) + reg(R_S5), reg(R_S3));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, image_keystream_next);
    psp_store_u32(reg(R_S1) + reg(R_S5), psp_load_u32(reg(R_S1) + reg(R_S5)) ^ reg(R_V0));
    substitute_word(reg(R_S1) + reg(R_S5), reg(R_S3));
    reg(R_S5) += 4;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c2b54 record_stream_seed: a0 the object, a1 stream 0..3, a2 the seed (low 16 bits). A seed
// of 0 starts the stream at the low half of its multiplier.
KIT_BODY(record_stream_seed) {
  KIT_ENTER(record_stream_seed);
  const u32 seed = reg(R_A2) & 0xFFFF;
  psp_store_u16(reg(R_A0) + SAVE_MANAGER_RECORD_STREAMS + 2 * reg(R_A1),
                seed != 0 ? seed : psp_load_u32(RECORD_STREAM_MULTIPLIERS + 4 * reg(R_A1)) & 0xFFFF);
  KIT_RETURN();
}

// 0x088c2b94 record_stream_next: a0 the object, a1 stream 0..3; v0 = the new state, (state *
// multiplier) mod modulus in 32 bits, kept as its low 16 bits.
KIT_BODY(record_stream_next) {
  KIT_ENTER(record_stream_next);
  const u32 state = reg(R_A0) + SAVE_MANAGER_RECORD_STREAMS + 2 * reg(R_A1);
  kit::divu(kit::mul(psp_load_u16(state), psp_load_u32(RECORD_STREAM_MULTIPLIERS + 4 * reg(R_A1))),
            psp_load_u32(RECORD_STREAM_MODULI + 4 * reg(R_A1)));
  reg(R_V0) = guest_regs.hi & 0xFFFF;
  psp_store_u16(state, reg(R_V0));
  KIT_RETURN();
}

// 0x088c2ce0 record_stream_xor: a0 the object, a1 destination, a2 source record, a3 offset added
// to the destination, t0 position of the first byte in the record, t1 byte count. Each halfword
// is combined with the next value of stream (position / 2) mod 4. s0 object, s1 destination +
// offset, s2 record, s3 position, s4 count, s5 the offset k of the loop at 0x088c2d1c.
KIT_ENTRIES(record_stream_xor, inner(0x088c2d1c), inner(0x088c2d50));
KIT_BODY(record_stream_xor) {
  KIT_BEGIN(record_stream_xor);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_S5_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) + reg(R_A3);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = 0;
  KIT_LABEL(0x088c2d1c);  // the halfword loop
  while (reg(R_S5) < reg(R_S4)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ((reg(R_S3) + reg(R_S5)) >> 1) & 3;
    KIT_CALL_NOADDR(1, record_stream_next);
    psp_store_u16(reg(R_S1) + reg(R_S5), psp_load_u16(reg(R_S2) + reg(R_S3) + reg(R_S5)) ^ reg(R_V0));
    reg(R_S5) += 2;
  }
  KIT_LABEL(0x088c2d50);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c2be0 save_record_decode: a0 the object, a1 the output block, a2 the SealedRecord; v0 =
// the payload size when its digest matches, else 0. Frame: the decoded size and digest at
// sp+16 (24 bytes), the computed digest at sp+40 (20 bytes). s0 object, s1 output, s2 record,
// s3 the stream of the seeding loop at 0x088c2c10, then the size.
constexpr kit::frame_layout SAVE_RECORD_DECODE_FRAME{80, {{R_S0, 60}, {R_S1, 64}, {R_S2, 68}, {R_S3, 72}, {R_RA, 76}}};
KIT_ENTRIES(save_record_decode, inner(0x088c2c10));
KIT_BODY(save_record_decode) {
  KIT_BEGIN(save_record_decode);
  KIT_FRAME_OPEN(SAVE_RECORD_DECODE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  KIT_LABEL(0x088c2c10);  // the seeding loop
  while (reg(R_S3) < 4) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = psp_load_u16(reg(R_S2) + SEALED_RECORD_SEEDS + 2 * reg(R_S3));
    KIT_CALL_NOADDR(1, record_stream_seed);
    reg(R_S3) += 1;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  reg(R_T0) = SEALED_RECORD_SIZE;
  reg(R_T1) = SEALED_RECORD_PAYLOAD - SEALED_RECORD_SIZE;
  KIT_CALL_NOADDR(2, record_stream_xor);
  reg(R_S3) = psp_load_u32(reg(R_SP) + 16);
  // The payload, the check text after it and its end must fit the block: a record slot of the
  // image never holds more than this, and a larger size would write past the caller's buffer.
  if (reg(R_S3) > SEALED_RECORD_BLOCK_BYTES - RECORD_CHECK_BYTES) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    reg(R_T0) = SEALED_RECORD_PAYLOAD;
    reg(R_T1) = reg(R_S3);
    KIT_CALL_NOADDR(3, record_stream_xor);
    reg(R_A0) = reg(R_S1) + reg(R_S3);
    reg(R_A1) = RECORD_CHECK_TEXT;
    KIT_CALL_NOADDR(4, strcpy);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S3) + RECORD_CHECK_BYTES;
    reg(R_A2) = reg(R_SP) + 40;
    KIT_CALL_NOADDR(5, sha1_digest);
    reg(R_A0) = reg(R_SP) + 40;
    reg(R_A1) = reg(R_SP) + 16 + (SEALED_RECORD_DIGEST - SEALED_RECORD_SIZE);
    reg(R_A2) = 20;
    KIT_CALL_NOADDR(6, memcmp);
    reg(R_V0) = reg(R_V0) == 0 ? reg(R_S3) : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
