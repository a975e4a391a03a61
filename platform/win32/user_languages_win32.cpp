#include "platform/user_languages.h"

namespace platform {

std::vector<std::string> UserLanguages() { return {}; }

}  // namespace platform
