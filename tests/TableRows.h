#pragma once

// Tables of cases: every row is a struct whose `name` names its test and is all
// that GoogleTest prints of it.
//
//   INSTANTIATE_TEST_SUITE_P(Files, LogSessions, ::testing::Values(...), RowName());

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Found through the row's own namespace, as GoogleTest looks for it: the rows of
// the tables shared by several tests (ModLoaderCases.h, DataLineCases.h) are
// declared outside any, a test's own rows in its unnamed namespace.
template <typename Row>
auto operator<<(std::ostream& os, const Row& row) -> decltype(os << row.name) {
    return os << row.name;
}

namespace {

template <typename Row>
auto operator<<(std::ostream& os, const Row& row) -> decltype(os << row.name) {
    return os << row.name;
}

struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace
