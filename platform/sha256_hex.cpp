/*
 * Hashes one buffer in a single call: a fresh Sha256 fed once, then its digest.
 */
#include "platform/sha256.h"

namespace platform {

std::string Sha256Hex(const void* data, std::size_t size) {
    Sha256 hash;
    hash.Add(data, size);
    return hash.HexDigest();
}

}  // namespace platform
