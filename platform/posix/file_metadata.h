#pragma once

// What a file keeps when a save swaps a new file in for it. Plain POSIX and Linux calls only, so
// that the administrator's save helper shares it without taking in the rest of the platform.
namespace platform::posix {

// Gives the file open as `to` the owner, group, mode, access control list, extended attributes
// and file flags (chattr, but for immutable and append-only) of the file open as `from`, dropping
// any attribute `to` has that `from` lacks (such as a default ACL it inherited from its folder). An
// owner or attribute that this process may not set is left as it is; any other failure is returned
// as an errno value, zero on success.
int CopyFileMetadata(int from, int to);

}  // namespace platform::posix
