/*
 * Makes the scratch folder on Windows by trying random names under the temporary folder until
 * create_directory makes a new one, giving up after 100 tries. The destructor removes the whole
 * tree and ignores any error.
 */
#include "support/scratch_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("syseditor-test-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no fresh scratch folder");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

bool PathExists(const std::string& path) {
    std::error_code ignored;
    // symlink_status is used so that a dangling link still counts as existing.
    return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace test_support
