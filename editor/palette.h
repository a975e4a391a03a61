#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "editor/glass_paint.h"

namespace editor {

// The colours of a window style, as the program's resources hold them: a JSON object whose values
// are "#RRGGBB" texts or objects of the same kind, e.g. {"textArea": {"background": "#04070E"}}.
// A colour is named by its path, "textArea/background".
class Palette {
public:
    // Nothing when the text is not such an object.
    static std::optional<Palette> Read(std::string_view json);

    // The style's name, the text under "name".
    std::string Name() const;
    // Black for a colour that is missing or not written #RRGGBB.
    glass::Rgb Colour(std::string_view path) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace editor
