/*
 * Computes SHA-256 through Nettle. The constructor initialises a context kept in a heap State, Add
 * feeds bytes in any number of calls, and HexDigest ends the hash as 64 hex digits, which also
 * resets the context for a new hash.
 */
#include <nettle/base16.h>
#include <nettle/sha2.h>

#include <array>
#include <cstdint>

#include "platform/sha256.h"

namespace platform {

struct Sha256::State {
    sha256_ctx context;
};

Sha256::Sha256() : state_(std::make_unique<State>()) { sha256_init(&state_->context); }

Sha256::~Sha256() = default;

void Sha256::Add(const void* data, std::size_t size) {
    sha256_update(&state_->context, size, static_cast<const std::uint8_t*>(data));
}

std::string Sha256::HexDigest() {
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest;
    sha256_digest(&state_->context, digest.size(), digest.data());
    std::string hex(BASE16_ENCODE_LENGTH(digest.size()), '\0');
    base16_encode_update(hex.data(), digest.size(), digest.data());
    return hex;
}

}  // namespace platform
