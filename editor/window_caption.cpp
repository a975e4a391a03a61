/*
 * Fills the translated caption's placeholder with the program's short version number.
 */
#include "editor/window_caption.h"

#include "editor/version.h"

namespace editor::messages {

std::string WindowCaption(const translations::Catalogue& catalogue) {
    return translations::Format(catalogue.Translate(kWindowCaption), {SYSEDITOR_SHORT_VERSION});
}

}  // namespace editor::messages
