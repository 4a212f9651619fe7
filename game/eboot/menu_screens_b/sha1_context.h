// Sha1Context: the caller-owned record of the game's incremental SHA-1 (96 bytes, 4-byte
// aligned). The chaining words are native while hashing and the digest in byte order once the
// context is finalised.
#pragma once

#include "host/core/types.h"

constexpr u32 SHA1_CONTEXT_SIZE = 96;
constexpr u32 SHA1_CONTEXT_CHAIN = 0;         // 5 x u32 H0..H4; the 20-byte digest once finalised
constexpr u32 SHA1_CONTEXT_WAITING = 20;      // u16: bytes waiting in the block buffer, 0 to 63
constexpr u32 SHA1_CONTEXT_FINALISED = 22;    // u16: 1 once sha1_ctx_result has run
constexpr u32 SHA1_CONTEXT_LENGTH_LOW = 24;   // u32: the message length in bytes, low word
constexpr u32 SHA1_CONTEXT_LENGTH_HIGH = 28;  // u32: and its high word
constexpr u32 SHA1_CONTEXT_BUFFER = 32;       // 64 bytes: the waiting bytes, in message order
