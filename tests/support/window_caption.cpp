// Prints the editor's window caption, from the program's own constant, for the tests that look
// for its window from outside (on Linux and under Wine alike).
#include <iostream>

#include "editor/messages.h"

int main() {
    std::cout << editor::messages::kWindowCaption << '\n';
    return 0;
}
