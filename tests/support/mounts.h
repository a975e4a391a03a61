#pragma once

#include <string>

namespace test_support {

// A tmpfs of its own, mounted for as long as this lives, in a mount namespace private to the test
// process (made on first use), so that nothing shows outside the test and a killed test leaves no
// mount behind. Needs root, as CI runs the tests. `options` as for mount -o (size=, mode=, uid=).
class Tmpfs {
public:
    Tmpfs(const std::string& mount_point, const std::string& options);
    ~Tmpfs();
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// An ext4 file system in the image file `image`, loop-mounted on `mount_point` for as long as
// this lives, in the same private mount namespace: for what tmpfs lacks, such as every file flag
// that chattr sets. Needs root, mkfs.ext4 and a loop device.
class Ext4Image {
public:
    Ext4Image(const std::string& image, const std::string& mount_point);
    ~Ext4Image();
    Ext4Image(const Ext4Image&) = delete;
    Ext4Image& operator=(const Ext4Image&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace test_support
