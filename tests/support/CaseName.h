#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Names each case of a parameterised test after the `name` member of its parameter, so ctest's
// list reads "Waits/SecondsTest.Resumes.../HalfASecond":
//   INSTANTIATE_TEST_SUITE_P(Waits, SecondsTest, ::testing::ValuesIn(c_Cases), testsupport::CaseName());
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testsupport
