#pragma once

// RowName: the name generator of every parameterised table. Each row type has a `name` that says
// what the row shows, spelled as an identifier; the test takes it as its name, so that a failure
// names its case (`Table/WingWallCalcChoices.GiveTheirWorkedNumbers/reverse_sloped`). Each row
// type also has a one-line PrintTo printing that name, so that GoogleTest shows the row by name
// rather than as the bytes of the object. Header only, for the tests with and without windows.

#include <gtest/gtest.h>

#include <string>

namespace velmora::testing {

struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace velmora::testing
