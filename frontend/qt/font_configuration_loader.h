#pragma once

#include <thread>

// Reads the system's font configuration (fontconfig's files and caches) on a thread of its own
// while the program connects to the display and builds its window: the first face asked for
// would otherwise wait for all of it, and it is the largest part of the window's start-up. Qt's
// font database then finds the configuration loaded. Wait() before anything asks for a face, so
// that the configuration is read only once.
class FontConfigurationLoader {
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    void Wait();

private:
    std::thread loading_;
};
