#pragma once
// Reading the fixture files of tests/data/scene.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_data.h"

namespace qor::scene::test {

/// The bytes of a fixture file of tests/data/scene; empty when it cannot be read.
inline std::vector<std::uint8_t> dataFile(const std::string& name)
{
    std::ifstream in(testDataFolder() + "/scene/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qor::scene::test
