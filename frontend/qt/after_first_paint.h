#pragma once

#include <QWidget>

#include <functional>

// Runs `work` once the widget's first frame has been painted and handed to the display, from the
// event loop: for what the first frame does not show, which would only hold it up.
void RunAfterFirstPaint(QWidget& widget, std::function<void()> work);
