#pragma once
// Owning handles for the Recast/Detour objects the nav service creates.
// Internal to platform/nav: game code only sees NavMesh and Crowd.

#include <memory>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace engine::nav::detail {

// Deleter that hands the pointer back to the library's own free function.
template <auto FreeFn>
struct FreeWith {
    template <class T>
    void operator()(T* p) const {
        FreeFn(p);
    }
};

using HeightfieldPtr = std::unique_ptr<rcHeightfield, FreeWith<&rcFreeHeightField>>;
using CompactHeightfieldPtr =
    std::unique_ptr<rcCompactHeightfield, FreeWith<&rcFreeCompactHeightfield>>;
using ContourSetPtr = std::unique_ptr<rcContourSet, FreeWith<&rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, FreeWith<&rcFreePolyMesh>>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, FreeWith<&rcFreePolyMeshDetail>>;
using DetourMeshPtr = std::unique_ptr<dtNavMesh, FreeWith<&dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, FreeWith<&dtFreeNavMeshQuery>>;
using DetourCrowdPtr = std::unique_ptr<dtCrowd, FreeWith<&dtFreeCrowd>>;

// Tile data from dtCreateNavMeshData until a dtNavMesh takes it over.
using TileDataPtr = std::unique_ptr<unsigned char, FreeWith<&dtFree>>;

// Polygon flag every walkable polygon carries; query filters include it.
inline constexpr unsigned short kWalkFlag = 0x01;

}  // namespace engine::nav::detail
