#pragma once

// A program started with descriptor 0, 1 or 2 closed (by a launcher, a service manager, a shell's
// `>&-`) would hand that number to the next file it opens, and its messages, meant for standard
// error, would then be written into that file: the config file among them. Every program of ours
// calls this first, before it opens anything. Plain POSIX, shared with the administrator's save
// helper.
namespace platform::posix {

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed. False when that cannot be
// done, and the program must then end at once without writing anything.
bool OpenNullOnClosedStandardDescriptors();

}  // namespace platform::posix
