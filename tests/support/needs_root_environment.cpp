// Linked into a test program all of whose tests need root: for a developer who is not root, every
// one of them is skipped, saying why, before any runs.
#include "support/needs_root.h"

namespace {

class NeedsRoot : public testing::Environment {
public:
    void SetUp() override { SKIP_UNLESS_ROOT(); }
};

[[maybe_unused]] testing::Environment* const kNeedsRoot =
    testing::AddGlobalTestEnvironment(new NeedsRoot);

}  // namespace
