// Writes the bar with the Load and Save buttons as the shared glass code paints them, without the
// captions, as a binary PPM file: the picture that both front ends put on the screen, which the
// pixel test holds the Windows editor's window against.
//   glass_reference.exe LOAD_STATE SAVE_STATE WIDTH OUTPUT.ppm
//   a state is one of normal, hovered, pressed, disabled
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "look/glass_paint.h"

namespace {

using look::ButtonState;
using look::PixelImage;

constexpr int kBarHeight = 27;

struct Button {
    int left;
    int width;
};
constexpr Button kLoad{0, 57};
constexpr Button kSave{57, 59};

bool ParseState(const std::string& name, ButtonState& state) {
    const std::pair<const char*, ButtonState> names[] = {{"normal", ButtonState::Normal},
                                                         {"hovered", ButtonState::Hovered},
                                                         {"pressed", ButtonState::Pressed},
                                                         {"disabled", ButtonState::Disabled}};
    for (const auto& [text, value] : names) {
        if (name == text) {
            state = value;
            return true;
        }
    }
    return false;
}

// Each button is painted over a copy of the bar beneath it, as the windows do.
void PaintButtonOnBar(PixelImage& bar, Button button, ButtonState state) {
    PixelImage picture(button.width, kBarHeight);
    for (int y = 0; y < kBarHeight; ++y) {
        for (int x = 0; x < button.width; ++x) {
            picture.Set(x, y, bar.At(button.left + x, y));
        }
    }
    look::PaintButton(picture, state, look::ButtonLook{});
    for (int y = 0; y < kBarHeight; ++y) {
        for (int x = 0; x < button.width; ++x) {
            bar.Set(button.left + x, y, picture.At(x, y));
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    ButtonState load{};
    ButtonState save{};
    const int width = argc == 5 ? std::atoi(argv[3]) : 0;
    if (argc != 5 || !ParseState(argv[1], load) || !ParseState(argv[2], save) ||
        width < kSave.left + kSave.width) {
        std::fprintf(stderr, "usage: glass_reference LOAD_STATE SAVE_STATE WIDTH OUTPUT.ppm\n");
        return 2;
    }
    PixelImage bar(width, kBarHeight);
    look::PaintPanel(bar, look::PanelLook{});
    PaintButtonOnBar(bar, kLoad, load);
    PaintButtonOnBar(bar, kSave, save);

    std::ofstream out(argv[4], std::ios::binary);
    out << "P6\n" << width << ' ' << kBarHeight << "\n255\n";
    for (int y = 0; y < kBarHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const look::Rgb pixel = bar.At(x, y);
            out.put(static_cast<char>(pixel.r))
                .put(static_cast<char>(pixel.g))
                .put(static_cast<char>(pixel.b));
        }
    }
    return out ? 0 : 1;
}
