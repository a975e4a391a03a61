/*
 * Runs FcInit on a thread started at construction; Wait joins it at most once, and the destructor
 * waits too.
 */
#include "frontend/qt/font_configuration_loader.h"

#include <fontconfig/fontconfig.h>

FontConfigurationLoader::FontConfigurationLoader() : loading_([] { FcInit(); }) {}

FontConfigurationLoader::~FontConfigurationLoader() { Wait(); }

void FontConfigurationLoader::Wait() {
    if (loading_.joinable()) {
        loading_.join();
    }
}
