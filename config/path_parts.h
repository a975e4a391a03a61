#pragma once

#include <string>

// A path splits after its last folder delimiter: the folder part keeps the delimiter, the file
// name part is the rest. A path without one has an empty folder part.
namespace config {

std::string FolderPart(const std::string& path);
std::string FileNamePart(const std::string& path);

// Empty text stays empty; otherwise it ends in the platform's folder delimiter afterwards.
std::string AddTrailingSeparator(std::string text);

}  // namespace config
