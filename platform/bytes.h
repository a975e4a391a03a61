#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// Leaves new elements uninitialised when a buffer grows: the codec overwrites every one of them
// at once, and clearing a buffer of tens of megabytes first would cost a whole extra pass.
template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };

    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    // Elements are scalars, made from one value. The conversion is written out, as it is in
    // std::allocator's own system header: bytes filled from chars change their signedness.
    template <typename U, typename Value>
    void construct(U* place, Value&& value) {
        ::new (static_cast<void*>(place)) U(static_cast<U>(std::forward<Value>(value)));
    }
};

// A file's content or a piece of it, byte for byte.
using Bytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// UTF-16 text being built up by a conversion.
using Utf16Buffer = std::vector<char16_t, UninitialisedAllocator<char16_t>>;

}  // namespace platform
