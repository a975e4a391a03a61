#pragma once

#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_view.h"

namespace editor {

// Files handed to the editor from outside its window: named on its command line (the desktop's
// "Open with" among others) or dropped on it. One file is loaded as if it had been chosen in the
// open dialog; more than one, or something that is not a file, gets one box in `view` and nothing
// is loaded; a path to nothing is loaded, so that the read reports the missing file. Paths are full
// paths in UTF-8.
void LoadHandedFiles(EditorView& view, EditorCommands& commands,
                     const std::vector<std::string>& paths);

}  // namespace editor
