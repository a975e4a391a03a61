#include <windows.h>
// After windows.h, which defines the types it uses.
#include <bcrypt.h>

#include <array>
#include <climits>
#include <cstdint>

#include "platform/sha256.h"

namespace platform {
namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

// A hash that failed at any step stays failed, and its digest is empty.
struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool failed = false;

    ~State() {
        if (hash != nullptr)
            BCryptDestroyHash(hash);
        if (algorithm != nullptr)
            BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    state_->failed =
        !Succeeded(
            BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !Succeeded(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() = default;

void Sha256::Add(const void* data, std::size_t size) {
    // BCrypt takes at most 4 GiB - 1 bytes a call.
    auto* bytes = static_cast<PUCHAR>(const_cast<void*>(data));
    while (size > 0 && !state_->failed) {
        const ULONG piece = size > ULONG_MAX ? ULONG_MAX : static_cast<ULONG>(size);
        state_->failed = !Succeeded(BCryptHashData(state_->hash, bytes, piece, 0));
        bytes += piece;
        size -= piece;
    }
}

std::string Sha256::HexDigest() {
    std::array<UCHAR, 32> digest;
    if (state_->failed ||
        !Succeeded(BCryptFinishHash(state_->hash, digest.data(), digest.size(), 0))) {
        return {};
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const UCHAR byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace platform
