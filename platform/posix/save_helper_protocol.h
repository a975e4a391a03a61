#pragma once

// What the editor and syscfg tell the administrator's save helper and what it answers, beyond the
// two paths: the file it is to replace, as "DEVICE:INODE:SHA256", and its exit statuses (pkexec
// passes them on).
namespace platform::posix {

inline constexpr int kHelperFailed = 1;
inline constexpr int kHelperRefused = 2;
// The config file is another file now, or holds other bytes than the caller read.
inline constexpr int kHelperFoundFileChanged = 3;

}  // namespace platform::posix
