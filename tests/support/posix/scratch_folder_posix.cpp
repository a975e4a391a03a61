/*
 * Makes and removes the scratch folder on POSIX systems. mkdtemp both picks a fresh name and
 * creates the folder. Under root, the folder is handed to the unprivileged user so that a child
 * from RunUnprivileged can write in it. The destructor first adds owner rights back to every
 * folder in the tree, since tests may have taken them, and only then removes it.
 */
#include "support/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/unprivileged.h"

namespace test_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "syseditor-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards `pattern` holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    if (geteuid() == 0 && chown(path_.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0) {
        throw std::runtime_error("chown failed");
    }
}

ScratchFolder::~ScratchFolder() {
    // Tests take rights away; give them back so that everything can be removed.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        // Links are skipped, as permissions would follow them to whatever they point at, perhaps
        // outside the tree.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace test_support
