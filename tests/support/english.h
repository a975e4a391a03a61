#pragma once

#include "translations/catalogue.h"

namespace test_support {

// The catalogue of a user who reads English, the programs' own words: the one every test of a
// text's English wording hands the code under test.
inline const translations::Catalogue kEnglish{};

}  // namespace test_support
