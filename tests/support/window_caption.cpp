// Prints the editor's window caption as a user who reads English sees it, from the editor's own
// words, for the tests that look for its window from outside (on Linux and under Wine alike).
#include <iostream>

#include "editor/version.h"
#include "editor/window_caption.h"

int main() {
    std::cout << translations::Format(editor::messages::kWindowCaption, {SYSEDITOR_SHORT_VERSION})
              << '\n';
    return 0;
}
