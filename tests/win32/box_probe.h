#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Looking into the boxes this thread shows, from inside their modal loop, for the tests that show
// them through the window's own code.
namespace win32test {

std::wstring TextOf(HWND window);

// The controls of the window whose text, measured in the control's own font the way the control
// draws it (word-wrapped where it wraps), does not fit its client area; a button's text also keeps
// clear of its frame and focus rectangle. One line each: the text and the room it needed.
std::vector<std::string> CutTexts(HWND window);

std::vector<HWND> ButtonsOf(HWND box);

// A key as the keyboard would hand it to the control with the focus.
void PostKey(HWND box, UINT message, WPARAM key);

// The next box this thread shows, handed to `act` once it is on screen; `act` answers it. One at
// a time.
class NextBox {
public:
    explicit NextBox(std::function<void(HWND box)> act);
    ~NextBox();
    NextBox(const NextBox&) = delete;
    NextBox& operator=(const NextBox&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    static inline NextBox* current_ = nullptr;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool done_ = false;
};

}  // namespace win32test
