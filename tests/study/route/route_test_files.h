// A scratch folder for the route tests: the base case as BASE.DAT, measured
// files and route files written into it, removed at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "study/route/route_question.h"

namespace taven::study::testing {

class RouteFolder {
 public:
  RouteFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "taven-route-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = name;
    std::filesystem::copy_file(std::filesystem::path(TAVEN_EXAMPLES_DIR) / "BASE.DAT",
                               path_ / "BASE.DAT");
  }
  ~RouteFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  RouteFolder(const RouteFolder&) = delete;
  RouteFolder& operator=(const RouteFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return file(name);
  }
  // A route file of these lines; its sections, or the test fails.
  Route route(const std::string& text, LengthUnit unit = LengthUnit::km) const {
    RouteRead read = read_route_file(write("route.csv", text), unit);
    for (const std::string& error : read.errors) ADD_FAILURE() << error;
    return read.route.value_or(Route{});
  }
  std::vector<std::string> errors(const std::string& text) const {
    const RouteRead read = read_route_file(write("route.csv", text), LengthUnit::km);
    EXPECT_FALSE(read.route.has_value());
    return read.errors;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace taven::study::testing
