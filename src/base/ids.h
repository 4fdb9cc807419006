#pragma once
// Random text ids of model objects, the scope that makes them reproducible, and surface keys.

#include <cstdint>
#include <memory>
#include <string>

namespace qor::model {

/// A new random id: 36 lower-case characters in the form of a version 4 UUID.
std::string newId();

/// The random engine a ScopedIdSeed installs; defined beside the generator.
struct IdEngine;

/// While alive, ids on this thread come from an engine seeded with the given seed; scopes nest, and
/// each must end on the thread that opened it.
class ScopedIdSeed {
public:
    explicit ScopedIdSeed(std::uint64_t seed);
    ~ScopedIdSeed();
    ScopedIdSeed(const ScopedIdSeed&) = delete;
    ScopedIdSeed& operator=(const ScopedIdSeed&) = delete;

private:
    std::unique_ptr<IdEngine> engine_;
    IdEngine* previous_ = nullptr;
};

/// The surface key of the floor: "floor".
std::string floorKey();
/// The surface key of the ceiling: "ceiling".
std::string ceilingKey();
/// The surface key of a wall: "wall:" and the index in decimal.
std::string wallKey(int index);

}  // namespace qor::model
