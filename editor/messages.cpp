#include "editor/messages.h"

namespace editor::messages {

std::string StyleNotFoundText(std::string_view style_name) {
    std::string text = "Style '";
    text += style_name;
    text += "' not found";
    return text;
}

}  // namespace editor::messages
