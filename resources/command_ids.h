#pragma once

// The Windows editor's commands, shared by its resources and its window: the keys of the
// accelerator table send them as WM_COMMAND.
#define SYSEDITOR_COMMAND_KEYS 101
#define SYSEDITOR_COMMAND_LOAD 40001
#define SYSEDITOR_COMMAND_SAVE 40002
