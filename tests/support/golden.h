#pragma once
// Golden pictures: a screen compared pixel for pixel with a PNG file kept
// under tests/. On a mismatch the actual picture is written beside the
// reference as NAME-ACTUAL.png. With POP_UPDATE_GOLDEN=1 in the environment a
// missing or different reference is (re)written instead, and the check passes;
// any other value of the variable changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"

namespace poptest {

// `name` is relative to the tests folder, without ".png", e.g.
// "platform/golden/title".
// Whether golden files are to be rewritten: POP_UPDATE_GOLDEN=1, and only 1.
bool UpdatingGoldens();

::testing::AssertionResult MatchesGolden(const pc::Picture& actual, const std::string& name);

}  // namespace poptest
