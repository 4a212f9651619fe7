// The game's own SHA-1 (FIPS 180-1): a one-shot digest of one message in guest memory, and a
// context interface over a caller's Sha1Context for a message that arrives in pieces. The disc
// loader checks the files it reads with them and the savedata code its save images. Both forms
// share one compression step, which keeps the rolling message schedule in the block it is given.
#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/sha1_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SHA1_BAD_ARGUMENT = 0x80000103;
constexpr u32 SHA1_FINALISED = 0x80000021;
constexpr u32 SHA1_FIPS_INITIAL[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

constexpr guest_gpr CHAIN_REGS[5] = {R_S0, R_S1, R_S2, R_S3, R_S4};

u32 rotl(u32 x, u32 n) { return kit::sll(x, n) | kit::srl(x, 32 - n); }

u32 byte_swap(u32 x) {
  return (x << 24) | ((x & 0xFF00) << 8) | ((x >> 8) & 0xFF00) | (x >> 24);
}

// The sixteen words of a 64-byte block from message byte order to native words.
void block_to_words(u32 block) {
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(block + i, byte_swap(psp_load_u32(block + i)));
}

void block_clear(u32 block) {
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(block + i, 0);
}

}  // namespace

// 0x08903f48 sha1_compress: a register interface. a0 the block of sixteen native message words,
// s0-s4 the chaining values, advanced by one block. The step loop (head 0x08903f60) keeps t0 the
// step number and t1-t5 the working values a to e; a step's sum is in v0 at its end (0x08904060).
KIT_ENTRIES(sha1_compress, inner(0x08903f60), inner(0x08904060));
KIT_BODY(sha1_compress) {
  KIT_BEGIN(sha1_compress);
  reg(R_T1) = reg(R_S0);
  reg(R_T2) = reg(R_S1);
  reg(R_T3) = reg(R_S2);
  reg(R_T4) = reg(R_S3);
  reg(R_T5) = reg(R_S4);
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x08903f60);  // one step
    {
      const u32 t = reg(R_T0);
      const u32 word = reg(R_A0) + 4 * (t & 15);
      if (t < 16) {
        reg(R_T6) = psp_load_u32(word);
      } else {
        const u32 block = reg(R_A0);
        reg(R_T6) = rotl(psp_load_u32(block + 4 * ((t - 3) & 15)) ^ psp_load_u32(block + 4 * ((t - 8) & 15)) ^
                             psp_load_u32(block + 4 * ((t - 14) & 15)) ^ psp_load_u32(word),
                         1);
        psp_store_u32(word, reg(R_T6));
      }
      const u32 b = reg(R_T2), c = reg(R_T3), d = reg(R_T4);
      if (t < 20) {
        reg(R_T7) = (b & c) | (~b & d);
        reg(R_T8) = 0x5A827999;
      } else if (t < 40) {
        reg(R_T7) = b ^ c ^ d;
        reg(R_T8) = 0x6ED9EBA1;
      } else if (t < 60) {
        reg(R_T7) = (b & (c | d)) | (c & d);
        reg(R_T8) = 0x8F1BBCDC;
      } else {
        reg(R_T7) = b ^ c ^ d;
        reg(R_T8) = 0xCA62C1D6;
      }
      reg(R_V0) = kit::add(kit::add(kit::add(kit::add(rotl(reg(R_T1), 5), reg(R_T7)), reg(R_T5)), reg(R_T8)), reg(R_T6));
    }
    KIT_LABEL(0x08904060);  // the rotation and the loop test
    reg(R_T5) = reg(R_T4);
    reg(R_T4) = reg(R_T3);
    reg(R_T3) = rotl(reg(R_T2), 30);
    reg(R_T2) = reg(R_T1);
    reg(R_T1) = reg(R_V0);
    reg(R_T0) = reg(R_T0) + 1;
    if (reg(R_T0) >= 80) break;
  }
  reg(R_S0) = kit::add(reg(R_S0), reg(R_T1));
  reg(R_S1) = kit::add(reg(R_S1), reg(R_T2));
  reg(R_S2) = kit::add(reg(R_S2), reg(R_T3));
  reg(R_S3) = kit::add(reg(R_S3), reg(R_T4));
  reg(R_S4) = kit::add(reg(R_S4), reg(R_T5));
  KIT_RETURN();
  KIT_END();
}

// 0x08903ed0 sha1_block_transform: a0 the block of native message words (overwritten), a1 the
// five chaining words, advanced by one block. 64-byte frame: s0-s4 +0..+16, ra +20, a1 +24.
constexpr kit::frame_layout SHA1_BLOCK_TRANSFORM_FRAME{64, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(sha1_block_transform);
KIT_BODY(sha1_block_transform) {
  KIT_BEGIN(sha1_block_transform);
  KIT_FRAME_OPEN(SHA1_BLOCK_TRANSFORM_FRAME);
  kit::save(R_A1, 24);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  reg(R_S1) = psp_load_u32(reg(R_A1) + 4);
  reg(R_S2) = psp_load_u32(reg(R_A1) + 8);
  reg(R_S3) = psp_load_u32(reg(R_A1) + 12);
  reg(R_S4) = psp_load_u32(reg(R_A1) + 16);
  KIT_CALL_NOADDR(1, sha1_compress);
  kit::restore(R_A1, 24);
  psp_store_u32(reg(R_A1), reg(R_S0));
  psp_store_u32(reg(R_A1) + 4, reg(R_S1));
  psp_store_u32(reg(R_A1) + 8, reg(R_S2));
  psp_store_u32(reg(R_A1) + 12, reg(R_S3));
  psp_store_u32(reg(R_A1) + 16, reg(R_S4));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08903e60 sha1_ctx_init: a0 the Sha1Context, opened with the FIPS 180-1 chaining values and
// nothing counted (its block buffer is left as it is).
KIT_BODY(sha1_ctx_init) {
  KIT_ENTER(sha1_ctx_init);
  const u32 ctx = reg(R_A0);
  if (ctx == 0) {
    reg(R_V0) = SHA1_BAD_ARGUMENT;
    KIT_RETURN();
  }
  for (u32 i = 0; i < 5; ++i) psp_store_u32(ctx + SHA1_CONTEXT_CHAIN + 4 * i, SHA1_FIPS_INITIAL[i]);
  psp_store_u32(ctx + SHA1_CONTEXT_LENGTH_LOW, 0);
  psp_store_u32(ctx + SHA1_CONTEXT_LENGTH_HIGH, 0);
  psp_store_u16(ctx + SHA1_CONTEXT_WAITING, 0);
  psp_store_u16(ctx + SHA1_CONTEXT_FINALISED, 0);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x08903a94 sha1_ctx_update: a0 the Sha1Context, a1 the data (any alignment), a2 its length.
// 96-byte frame: the scratch block +0..+63, ra +64, s0 +68 (the context), s1 +72 (the next data
// byte), s2 +76 (p: the waiting and the unread bytes), s3 +80 (n: the waiting bytes). The byte
// loops count in t0.
constexpr kit::frame_layout SHA1_CTX_UPDATE_FRAME{96, {{R_RA, 64}, {R_S0, 68}, {R_S1, 72}, {R_S2, 76}, {R_S3, 80}}};
KIT_ENTRIES(sha1_ctx_update, inner(0x08903b1c), inner(0x08903b3c), inner(0x08903b58), inner(0x08903b6c),
            inner(0x08903b88), inner(0x08903b90), inner(0x08903b98), inner(0x08903bd8), inner(0x08903bfc),
            inner(0x08903c18), inner(0x08903c1c), inner(0x08903c20), inner(0x08903c40));
KIT_BODY(sha1_ctx_update) {
  KIT_BEGIN(sha1_ctx_update);
  KIT_FRAME_OPEN(SHA1_CTX_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0 || reg(R_S1) == 0) {
    reg(R_V0) = SHA1_BAD_ARGUMENT;
  } else if (psp_load_u16(reg(R_S0) + SHA1_CONTEXT_FINALISED) != 0) {
    reg(R_V0) = SHA1_FINALISED;
  } else {
    {
      const u32 low = psp_load_u32(reg(R_S0) + SHA1_CONTEXT_LENGTH_LOW);
      const u32 sum = kit::add(low, reg(R_A2));
      psp_store_u32(reg(R_S0) + SHA1_CONTEXT_LENGTH_LOW, sum);
      psp_store_u32(reg(R_S0) + SHA1_CONTEXT_LENGTH_HIGH,
                    kit::add(psp_load_u32(reg(R_S0) + SHA1_CONTEXT_LENGTH_HIGH), sum < low ? 1 : 0));
    }
    reg(R_S3) = psp_load_u16(reg(R_S0) + SHA1_CONTEXT_WAITING);
    reg(R_S2) = kit::add(reg(R_S3), reg(R_A2));
    KIT_LABEL(0x08903b1c);  // a whole block
    while (reg(R_S2) >= 64) {
      if (reg(R_S3) != 0) {
        reg(R_T0) = 0;
        KIT_LABEL(0x08903b3c);  // the waiting bytes into the scratch block
        for (; reg(R_T0) < reg(R_S3); reg(R_T0) = reg(R_T0) + 1) {
          psp_store_u8(kit::reg(R_SP) + reg(R_T0), psp_load_u8(reg(R_S0) + SHA1_CONTEXT_BUFFER + reg(R_T0)));
        }
        KIT_LABEL(0x08903b58);  // the new bytes behind them
        reg(R_T0) = reg(R_S3);
        KIT_LABEL(0x08903b6c);
        for (; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 1, reg(R_S1) = reg(R_S1) + 1) {
          psp_store_u8(kit::reg(R_SP) + reg(R_T0), psp_load_u8(reg(R_S1)));
        }
        KIT_LABEL(0x08903b88);
        psp_store_u16(reg(R_S0) + SHA1_CONTEXT_WAITING, 0);
        reg(R_S3) = 0;
      } else {
        KIT_LABEL(0x08903c40);  // a whole block straight from the data
        for (reg(R_T0) = 0; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 1, reg(R_S1) = reg(R_S1) + 1) {
          psp_store_u8(kit::reg(R_SP) + reg(R_T0), psp_load_u8(reg(R_S1)));
        }
      }
      KIT_LABEL(0x08903b90);  // to message words
      reg(R_T0) = 0;
      KIT_LABEL(0x08903b98);
      for (; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 4) {
        psp_store_u32(kit::reg(R_SP) + reg(R_T0), byte_swap(psp_load_u32(kit::reg(R_SP) + reg(R_T0))));
      }
      reg(R_A0) = kit::reg(R_SP);
      reg(R_A1) = reg(R_S0) + SHA1_CONTEXT_CHAIN;
      KIT_CALL_NOADDR(1, sha1_block_transform);
      reg(R_S2) = reg(R_S2) - 64;
    }
    KIT_LABEL(0x08903bd8);  // the rest waits in the block buffer
    reg(R_T0) = reg(R_S3);
    KIT_LABEL(0x08903bfc);
    for (; reg(R_T0) < reg(R_S2); reg(R_T0) = reg(R_T0) + 1, reg(R_S1) = reg(R_S1) + 1) {
      psp_store_u8(reg(R_S0) + SHA1_CONTEXT_BUFFER + reg(R_T0), psp_load_u8(reg(R_S1)));
    }
    KIT_LABEL(0x08903c18);
    psp_store_u16(reg(R_S0) + SHA1_CONTEXT_WAITING, reg(R_S2));
    KIT_LABEL(0x08903c1c);
    reg(R_V0) = 0;
  }
  KIT_LABEL(0x08903c20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08903c64 sha1_ctx_result: a0 the Sha1Context, a1 the 20-byte digest (any alignment). Pads and
// finishes the message once; a finalised context gives its digest again. 80-byte frame: the
// scratch block +0..+63, ra +64, s0 +68 (the context), s1 +72 (the digest). The byte loops count
// in t0; the bit length is t1 (high) and t2 (low) while it is written.
constexpr kit::frame_layout SHA1_CTX_RESULT_FRAME{80, {{R_RA, 64}, {R_S0, 68}, {R_S1, 72}}};
KIT_ENTRIES(sha1_ctx_result, inner(0x08903cac), inner(0x08903ccc), inner(0x08903ce8), inner(0x08903d04),
            inner(0x08903d34), inner(0x08903d44), inner(0x08903d64), inner(0x08903db4), inner(0x08903de4),
            inner(0x08903e0c), inner(0x08903e24), inner(0x08903e2c), inner(0x08903e4c));
KIT_BODY(sha1_ctx_result) {
  KIT_BEGIN(sha1_ctx_result);
  KIT_FRAME_OPEN(SHA1_CTX_RESULT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0 || reg(R_S1) == 0) {
    reg(R_V0) = SHA1_BAD_ARGUMENT;
  } else {
    if (psp_load_u16(reg(R_S0) + SHA1_CONTEXT_FINALISED) == 0) {
      reg(R_T0) = 0;
      KIT_LABEL(0x08903cac);  // clear the scratch block
      for (; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 4) psp_store_u32(kit::reg(R_SP) + reg(R_T0), 0);
      reg(R_T0) = 0;
      KIT_LABEL(0x08903ccc);  // the waiting bytes
      for (; reg(R_T0) < psp_load_u16(reg(R_S0) + SHA1_CONTEXT_WAITING); reg(R_T0) = reg(R_T0) + 1) {
        psp_store_u8(kit::reg(R_SP) + reg(R_T0), psp_load_u8(reg(R_S0) + SHA1_CONTEXT_BUFFER + reg(R_T0)));
      }
      KIT_LABEL(0x08903ce8);  // the 0x80 byte; room for the length?
      psp_store_u8(kit::reg(R_SP) + psp_load_u16(reg(R_S0) + SHA1_CONTEXT_WAITING), 0x80);
      if (psp_load_u16(reg(R_S0) + SHA1_CONTEXT_WAITING) >= 56) {
        KIT_LABEL(0x08903d04);  // no: an extra block
        block_to_words(kit::reg(R_SP));
        reg(R_A0) = kit::reg(R_SP);
        reg(R_A1) = reg(R_S0) + SHA1_CONTEXT_CHAIN;
        KIT_CALL_NOADDR(1, sha1_block_transform);
        reg(R_T0) = 0;
        KIT_LABEL(0x08903d34);
        for (; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 4) psp_store_u32(kit::reg(R_SP) + reg(R_T0), 0);
      }
      KIT_LABEL(0x08903d44);  // the bit length, most significant byte first, into bytes 56-63
      {
        const u32 low = psp_load_u32(reg(R_S0) + SHA1_CONTEXT_LENGTH_LOW);
        reg(R_T1) = (psp_load_u32(reg(R_S0) + SHA1_CONTEXT_LENGTH_HIGH) << 3) | (low >> 29);
        reg(R_T2) = low << 3;
      }
      reg(R_T0) = 0;
      KIT_LABEL(0x08903d64);
      for (; reg(R_T0) < 8; reg(R_T0) = reg(R_T0) + 1) {
        const u32 word = reg(R_T0) < 4 ? reg(R_T1) : reg(R_T2);
        psp_store_u8(kit::reg(R_SP) + 56 + reg(R_T0), (word >> (24 - 8 * (reg(R_T0) & 3))) & 0xFF);
      }
      KIT_LABEL(0x08903db4);  // the last block
      block_to_words(kit::reg(R_SP));
      reg(R_A0) = kit::reg(R_SP);
      reg(R_A1) = reg(R_S0) + SHA1_CONTEXT_CHAIN;
      KIT_CALL_NOADDR(2, sha1_block_transform);
      reg(R_T0) = 0;
      KIT_LABEL(0x08903de4);  // the chaining words in digest byte order
      for (; reg(R_T0) < 20; reg(R_T0) = reg(R_T0) + 4) {
        const u32 word = reg(R_S0) + SHA1_CONTEXT_CHAIN + reg(R_T0);
        psp_store_u32(word, byte_swap(psp_load_u32(word)));
      }
      KIT_LABEL(0x08903e0c);  // finalised; the block buffer cleared
      psp_store_u16(reg(R_S0) + SHA1_CONTEXT_FINALISED, 1);
      block_clear(reg(R_S0) + SHA1_CONTEXT_BUFFER);
    }
    KIT_LABEL(0x08903e24);  // the digest, byte by byte
    reg(R_T0) = 0;
    KIT_LABEL(0x08903e2c);
    for (; reg(R_T0) < 20; reg(R_T0) = reg(R_T0) + 1) {
      psp_store_u8(reg(R_S1) + reg(R_T0), psp_load_u8(reg(R_S0) + SHA1_CONTEXT_CHAIN + reg(R_T0)));
    }
    KIT_LABEL(0x08903e4c);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089040a0 sha1_digest: a0 the message (any alignment), a1 its length, a2 the 20-byte digest
// (any alignment); v0 = 0. The initial chaining words come from the game's data. A message on a
// 16-byte boundary whose length is a multiple of 64 is read in whole words; any other in bytes.
// The bit length is the byte length times 8 modulo 2^32 (the high length word is always 0).
// 256-byte frame: the scratch block +0..+63, s0-s7 +64..+92, ra +96, the digest address +100.
// s0-s4 are the chaining values, s5 the next message byte, s6 the bytes left, s7 the bit length;
// the word and byte loops count in t0 (no call in between).
constexpr kit::frame_layout SHA1_DIGEST_FRAME{256, {
    {R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_S7, 92}, {R_RA, 96}}};
KIT_ENTRIES(sha1_digest, inner(0x08904110), inner(0x08904118), inner(0x08904148), inner(0x08904150),
            inner(0x08904188), inner(0x0890419c), inner(0x089041d8), inner(0x08904210), inner(0x08904238),
            inner(0x08904264), inner(0x08904280), inner(0x089042a0), inner(0x089042c8), inner(0x089042e0),
            inner(0x089042e8));
KIT_BODY(sha1_digest) {
  KIT_BEGIN(sha1_digest);
  KIT_FRAME_OPEN(SHA1_DIGEST_FRAME);
  kit::save(R_A2, 100);
  reg(R_S0) = psp_load_u32(SHA1_DIGEST_INITIAL);
  reg(R_S1) = psp_load_u32(SHA1_DIGEST_INITIAL + 4);
  reg(R_S2) = psp_load_u32(SHA1_DIGEST_INITIAL + 8);
  reg(R_S3) = psp_load_u32(SHA1_DIGEST_INITIAL + 12);
  reg(R_S4) = psp_load_u32(SHA1_DIGEST_INITIAL + 16);
  reg(R_S5) = reg(R_A0);
  reg(R_S6) = reg(R_A1);
  reg(R_S7) = reg(R_A1) << 3;
  if ((reg(R_S5) & 15) == 0 && (reg(R_S6) & 63) == 0) {
    KIT_LABEL(0x08904110);  // whole aligned blocks
    while (reg(R_S6) != 0) {
      KIT_LABEL(0x08904118);
      for (reg(R_T0) = 0; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 4) {
        psp_store_u32(kit::reg(R_SP) + reg(R_T0), byte_swap(psp_load_u32(reg(R_S5) + reg(R_T0))));
      }
      reg(R_A0) = kit::reg(R_SP);
      KIT_CALL_NOADDR(1, sha1_compress);
      reg(R_S5) = reg(R_S5) + 64;
      reg(R_S6) = reg(R_S6) - 64;
    }
    KIT_LABEL(0x08904148);  // the padding block of its own
    psp_store_u32(kit::reg(R_SP), 0x80000000);
    reg(R_T0) = 4;
    KIT_LABEL(0x08904150);
    for (; reg(R_T0) < 60; reg(R_T0) = reg(R_T0) + 4) psp_store_u32(kit::reg(R_SP) + reg(R_T0), 0);
    psp_store_u32(kit::reg(R_SP) + 60, reg(R_S7));
  } else {
    KIT_LABEL(0x08904188);  // whole blocks at any alignment
    while (reg(R_S6) >= 64) {
      reg(R_T0) = 0;
      KIT_LABEL(0x0890419c);
      for (; reg(R_T0) < 64; reg(R_T0) = reg(R_T0) + 4) {
        const u32 p = reg(R_S5) + reg(R_T0);
        psp_store_u32(kit::reg(R_SP) + reg(R_T0), (u32{psp_load_u8(p)} << 24) | (u32{psp_load_u8(p + 1)} << 16) |
                                                       (u32{psp_load_u8(p + 2)} << 8) | psp_load_u8(p + 3));
      }
      reg(R_A0) = kit::reg(R_SP);
      KIT_CALL_NOADDR(2, sha1_compress);
      reg(R_S5) = reg(R_S5) + 64;
      reg(R_S6) = reg(R_S6) - 64;
    }
    KIT_LABEL(0x089041d8);  // the tail: r = s6 bytes, 0 to 63
    block_clear(kit::reg(R_SP));
    if (reg(R_S6) >= 56) {
      KIT_LABEL(0x08904210);  // 56 to 63: the length needs a block of its own
      for (reg(R_T0) = 0; reg(R_T0) < reg(R_S6); reg(R_T0) = reg(R_T0) + 1) {
        psp_store_u8(kit::reg(R_SP) + reg(R_T0), psp_load_u8(reg(R_S5) + reg(R_T0)));
      }
      psp_store_u8(kit::reg(R_SP) + reg(R_S6), 0x80);
      KIT_LABEL(0x08904238);
      block_to_words(kit::reg(R_SP));
      reg(R_A0) = kit::reg(R_SP);
      KIT_CALL(0x0890425c, sha1_compress);
      block_clear(kit::reg(R_SP));
      psp_store_u32(kit::reg(R_SP) + 60, reg(R_S7));
    } else {
      KIT_LABEL(0x08904280);  // 0 to 55: the length word, the bytes and 0x80
      psp_store_u32(kit::reg(R_SP) + 60, reg(R_S7));
      reg(R_T0) = 0;
      KIT_LABEL(0x089042a0);
      for (; reg(R_T0) < reg(R_S6); reg(R_T0) = reg(R_T0) + 1) {
        psp_store_u8(kit::reg(R_SP) + reg(R_T0), psp_load_u8(reg(R_S5) + reg(R_T0)));
      }
      psp_store_u8(kit::reg(R_SP) + reg(R_S6), 0x80);
      reg(R_T0) = 0;
      KIT_LABEL(0x089042c8);  // W0-W13 to message words (W14 stays 0)
      for (; reg(R_T0) < 56; reg(R_T0) = reg(R_T0) + 4) {
        psp_store_u32(kit::reg(R_SP) + reg(R_T0), byte_swap(psp_load_u32(kit::reg(R_SP) + reg(R_T0))));
      }
    }
  }
  KIT_LABEL(0x089042e0);  // the last block
  reg(R_A0) = kit::reg(R_SP);
  KIT_CALL(0x089042e0, sha1_compress);
  kit::restore(R_A2, 100);
  for (reg(R_T0) = 0; reg(R_T0) < 5; reg(R_T0) = reg(R_T0) + 1) {
    const u32 h = reg(CHAIN_REGS[reg(R_T0)]);
    const u32 out = reg(R_A2) + 4 * reg(R_T0);
    psp_store_u8(out, h >> 24);
    psp_store_u8(out + 1, (h >> 16) & 0xFF);
    psp_store_u8(out + 2, (h >> 8) & 0xFF);
    psp_store_u8(out + 3, h & 0xFF);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
