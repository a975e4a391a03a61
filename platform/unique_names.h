#pragma once

namespace platform {

// Bounds every search for a free file name when other files hold the ones tried, so that a folder
// filled with such names ends the search with an error instead of looping for ever.
inline constexpr int kNameAttempts = 100;

}  // namespace platform
