// A text editor for syscfg's tests that edits as told on its command line, like a user would,
// and records what it was given:
//   scripted_editor LOG replace FROM TO FILE   the first FROM becomes TO; exit status 0
//   scripted_editor LOG keep FILE              leaves FILE alone; exit status 0
//   scripted_editor LOG fail FROM TO FILE      replaces as above, then exit status 3
//   scripted_editor LOG nul FILE               appends a NUL byte; exit status 0
// LOG gets the file's path and its permission bits in octal, one a line.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void Log(const std::string& log, const std::string& file) {
    std::ostringstream entry;
    entry << file << '\n'
          << std::oct << static_cast<unsigned>(std::filesystem::status(file).permissions()) << '\n';
    std::ofstream(log, std::ios::binary | std::ios::app) << entry.str();
}

bool Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    WriteAll(file, text.replace(at, from.size(), to));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return 64;
    }
    const std::string log = argv[1];
    const std::string mode = argv[2];
    const std::string file = argv[argc - 1];
    Log(log, file);
    if (mode == "keep" && argc == 4) {
        return 0;
    }
    if (mode == "nul" && argc == 4) {
        WriteAll(file, ReadAll(file) + std::string(1, '\0'));
        return 0;
    }
    if ((mode == "replace" || mode == "fail") && argc == 6) {
        if (!Replace(file, argv[3], argv[4])) {
            return 65;
        }
        return mode == "fail" ? 3 : 0;
    }
    return 64;
}
