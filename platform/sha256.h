#pragma once

#include <cstddef>
#include <memory>
#include <string>

// SHA-256 (FIPS 180-4), by which a save tells the administrator's helper which bytes it expects
// to replace. The system computes it: nettle on Linux, Windows' own BCrypt on Windows; shared
// with the helper.
namespace platform {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* data, std::size_t size);
    // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards. Empty when
    // the system could not compute it, which matches no digest.
    std::string HexDigest();

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::string Sha256Hex(const void* data, std::size_t size);

}  // namespace platform
