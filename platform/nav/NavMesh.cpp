/*
 * Turns static triangles and boxes into a single-tile Detour navigation mesh, then answers
 * nearest-point and path queries on it. The build overloads feed one pipeline: validate the input,
 * fit a voxel grid, rasterize, filter, erode by the agent radius, trace regions into polygons, and
 * pack those into Detour tile data. Each stage consumes the result of the one before, and a
 * failing stage ends the build with a null result and a message. Queries snap their points onto
 * the mesh first and share the scratch buffers kept beside the Detour objects, so two must not run
 * at the same time.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <recastnavigation/DetourNavMeshBuilder.h>

#include "platform/nav/Handles.h"

namespace engine::nav {

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
// One tile holds at most this many cells (about 400 x 400 m at the default cell size).
constexpr long long kMaxGridCells = 2048LL * 2048LL;

// Collects Recast's error messages so a failed build can say why.
class BuildContext : public rcContext {
  public:
    // Messages are joined with "; " in the order Recast reported them.
    std::string errors;

  protected:
    // Warnings and progress messages are dropped. The text is appended by its given length, so it
    // need not be null-terminated.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR || len <= 0) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

// Returns false so that validators can write "return Fail(...)"; functions that return a pointer
// call it and then return nullptr themselves. Any Recast errors collected in ctx are appended in
// parentheses, and a null error pointer just discards the text.
bool Fail(std::string* error, std::string message, const BuildContext* ctx = nullptr) {
    if (ctx && !ctx->errors.empty()) message += " (" + ctx->errors + ")";
    if (error) *error = std::move(message);
    return false;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool ValidSettings(const BuildSettings& s, std::string* error) {
    const float values[] = {s.cellSize,    s.cellHeight, s.agentRadius,
                            s.agentHeight, s.maxClimb,   s.maxSlopeDeg};
    // This must come before the range checks: NaN compares false with everything, so it would pass
    // each "<= 0" test below.
    for (float v : values)
        if (!std::isfinite(v)) return Fail(error, "nav build settings must be finite");
    if (s.cellSize <= 0.f || s.cellHeight <= 0.f)
        return Fail(error, "nav cell size and height must be positive");
    if (s.agentHeight <= 0.f || s.agentRadius < 0.f || s.maxClimb < 0.f)
        return Fail(error, "nav agent height must be positive, radius and climb not negative");
    if (s.maxSlopeDeg <= 0.f || s.maxSlopeDeg >= 90.f)
        return Fail(error, "nav max slope must be between 0 and 90 degrees");
    return true;
}

// Establishes what Build relies on later without checking again: whole triangles, indices that
// stay inside the vertex array, counts that fit in an int, and ordered, finite boxes.
bool ValidGeometry(const NavGeometry& g, std::string* error) {
    if (g.indices.empty() && g.floors.empty() && g.obstacles.empty())
        return Fail(error, "nav geometry has no triangles");
    if (g.indices.size() % 3 != 0)
        return Fail(error, "nav geometry index count is not a multiple of three");
    if (g.vertices.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        g.indices.size() / 3 > static_cast<size_t>(std::numeric_limits<int>::max()))
        return Fail(error, "nav geometry is too large");
    for (uint32_t i : g.indices)
        if (i >= g.vertices.size()) return Fail(error, "nav geometry index out of range");
    // With the sizes tied together here, Build can use a position in blocking directly as a
    // triangle number.
    if (!g.blocking.empty() && g.blocking.size() != g.indices.size() / 3)
        return Fail(error, "nav geometry blocking flags must be empty or one per triangle");
    if (!std::all_of(g.vertices.begin(), g.vertices.end(), Finite))
        return Fail(error, "nav geometry has a non-finite vertex");
    // Equal min and max are accepted on any axis, so flat boxes pass; AddSolidBox gives them at
    // least one cell and one voxel.
    for (const auto* boxes : {&g.floors, &g.obstacles}) {
        for (const Box& b : *boxes) {
            if (!Finite(b.min) || !Finite(b.max) || b.min.x > b.max.x || b.min.y > b.max.y ||
                b.min.z > b.max.z)
                return Fail(error, "nav geometry has a box with min above max or non-finite");
        }
    }
    return true;
}

void Grow(glm::vec3& lo, glm::vec3& hi, const glm::vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
}

// Fills a box as solid voxels; the top span carries `area`.
void AddSolidBox(rcContext& ctx, rcHeightfield& hf, const Box& box, unsigned char area,
                 int mergeThreshold) {
    // Maps a world interval to an inclusive range of cells. With origin 0 and size 0.5, the
    // interval 1.0 to 2.0 gives a = 2 and b = 4 - 1 = 3, so a box ending exactly on a cell
    // boundary does not spill into cell 4. A flat interval at 1.0 gives a = 2 and b = 1, which the
    // max raises to 2.
    const auto cellRange = [](float lo, float hi, float origin, float size, int count) {
        int a = static_cast<int>(std::floor((lo - origin) / size));
        int b = static_cast<int>(std::ceil((hi - origin) / size)) - 1;
        b = std::max(a, b);  // a flat box still covers the cell it lies in
        return std::pair{std::clamp(a, 0, count - 1), std::clamp(b, 0, count - 1)};
    };
    const auto [x0, x1] = cellRange(box.min.x, box.max.x, hf.bmin[0], hf.cs, hf.width);
    // In a Recast heightfield, height is the number of cells along z, not the vertical extent.
    const auto [z0, z1] = cellRange(box.min.z, box.max.z, hf.bmin[2], hf.cs, hf.height);
    const auto spanLimit = static_cast<float>(RC_SPAN_MAX_HEIGHT);
    // The top snaps to the nearest voxel boundary so a floor at y = 0 walks at y = 0.
    const float hi = std::clamp(std::round((box.max.y - hf.bmin[1]) / hf.ch), 1.f, spanLimit);
    // The bottom stays at least one voxel under the top, so a flat box still yields a span. With
    // ch = 0.5 and the grid floor at -0.5, a flat box at y = 0 rounds to hi = 1; its floor is also
    // 1 but is clamped to 0, and the span's top lands at y = 0. The lower limit of 1 on hi keeps
    // this clamp range valid.
    const float lo = std::clamp(std::floor((box.min.y - hf.bmin[1]) / hf.ch), 0.f, hi - 1.f);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(lo),
                      static_cast<unsigned short>(hi), area, mergeThreshold);
}

}  // namespace

// The query keeps a pointer to the mesh, so it is declared after the mesh and destroyed before it.
struct NavMesh::Impl {
    detail::DetourMeshPtr mesh;
    detail::QueryPtr query;
    dtQueryFilter filter;
    // Scratch buffers for path queries.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
};

// Public so that std::make_unique can call it, yet only code with access to the private Key type
// can name one to pass in.
NavMesh::NavMesh(Key, std::unique_ptr<Impl> impl, const BuildSettings& settings)
    : impl_(std::move(impl)), settings_(settings) {}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
NavMesh::~NavMesh() = default;

dtNavMesh* NavMesh::DetourMesh() const {
    return impl_->mesh.get();
}

// Detour keeps a fixed array of tile slots; a slot without a header holds no tile and is skipped.
int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Copies the arrays into a NavGeometry with no blocking flags, so slope and winding alone decide
// which triangles start out walkable.
std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<glm::vec3>& vertices,
                                        const std::vector<uint32_t>& indices,
                                        const BuildSettings& settings, std::string* error) {
    NavGeometry geometry;
    geometry.vertices = vertices;
    geometry.indices = indices;
    return Build(geometry, settings, error);
}

std::unique_ptr<NavMesh> NavMesh::BuildFromBoxes(const std::vector<Box>& floors,
                                                 const std::vector<Box>& obstacles,
                                                 const BuildSettings& settings,
                                                 std::string* error) {
    NavGeometry geometry;
    geometry.floors = floors;
    geometry.obstacles = obstacles;
    return Build(geometry, settings, error);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& g, const BuildSettings& s,
                                        std::string* error) {
    if (!ValidSettings(s, error) || !ValidGeometry(g, error)) return nullptr;

    // The bounds start inverted so that the first point replaces both. Validation guarantees at
    // least one triangle or box, so they never stay that way.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    // Walking the indices rather than the vertices keeps unreferenced vertices from enlarging the
    // grid.
    for (uint32_t i : g.indices) Grow(lo, hi, g.vertices[i]);
    for (const auto* boxes : {&g.floors, &g.obstacles}) {
        for (const Box& b : *boxes) {
            Grow(lo, hi, b.min);
            Grow(lo, hi, b.max);
        }
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDeg;
    // Agent sizes become whole voxels, rounded to the cautious side: headroom and radius up, climb
    // down. With 0.25 m voxels, 1.8 m of headroom is 7.2 and becomes 8, while a 0.4 m climb is 1.6
    // and becomes 1. At the default cell size, a radius of 0.35 m is 1.75 cells and becomes 2, so
    // the clearance kept is 0.4 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Recast wants this length in cells: 12 m at a cell size of 0.25 is 48.
    cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so their real size changes with cellSize. At 0.2 m, 64
    // cells cover 2.56 square metres; an isolated walkable patch smaller than that is dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Unlike the agent sizes above, the two detail settings are in world units.
    cfg.detailSampleDist = s.cellSize * 6.f;
    cfg.detailSampleMaxError = s.cellHeight;
    // A cell of margin so floor edges on the bounds still get voxels, and one
    // below: a surface ends up on the top of the voxel it lies in, which for a
    // surface on a voxel boundary is the one beneath it.
    lo -= glm::vec3(s.cellSize, s.cellHeight, s.cellSize);
    hi += glm::vec3(s.cellSize, s.cellHeight, s.cellSize);
    std::copy(&lo.x, &lo.x + 3, cfg.bmin);
    std::copy(&hi.x, &hi.x + 3, cfg.bmax);
    // The size is tested in double before rcCalcGridSize converts it to int, so oversized input is
    // rejected before any conversion or grid allocation.
    const double gw = std::ceil((hi.x - lo.x) / s.cellSize);
    const double gh = std::ceil((hi.z - lo.z) / s.cellSize);
    if (gw * gh > static_cast<double>(kMaxGridCells) ||
        (hi.y - lo.y) / s.cellHeight >= RC_SPAN_MAX_HEIGHT) {
        Fail(error, "nav geometry is too large for one tile at this cell size");
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildContext ctx;
    detail::HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        Fail(error, "nav heightfield could not be created", &ctx);
        return nullptr;
    }

    if (!g.indices.empty()) {
        const auto nv = static_cast<int>(g.vertices.size());
        const auto nt = static_cast<int>(g.indices.size() / 3);
        // Recast takes signed indices. The conversion cannot overflow, since each index is below a
        // vertex count already limited to the int range.
        std::vector<int> tris(g.indices.begin(), g.indices.end());
        // All triangles start as unwalkable; the marking call only raises those whose normal
        // points up steeply enough, so a triangle wound to face down stays unwalkable.
        std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
        const float* verts = &g.vertices[0].x;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt,
                                areas.data());
        // Must follow the slope marking, which would otherwise set flat blocking triangles back to
        // walkable.
        for (size_t i = 0; i < g.blocking.size(); ++i)
            if (g.blocking[i]) areas[i] = RC_NULL_AREA;
        if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid,
                                  cfg.walkableClimb)) {
            Fail(error, "nav triangles could not be rasterized", &ctx);
            return nullptr;
        }
    }
    for (const Box& b : g.floors) AddSolidBox(ctx, *solid, b, RC_WALKABLE_AREA, cfg.walkableClimb);
    for (const Box& b : g.obstacles) AddSolidBox(ctx, *solid, b, RC_NULL_AREA, cfg.walkableClimb);

    // The order matters: this filter can make spans walkable, while the next two only clear them.
    // Run later, it could bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    detail::CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Fail(error, "nav compact heightfield could not be built", &ctx);
        return nullptr;
    }
    // The compact heightfield holds its own data, so the voxel grid can be freed before the
    // remaining stages allocate theirs.
    solid.reset();
    // Eroding first pulls the walkable area back from walls and edges, which lets path queries
    // treat the agent as a point. Regions are grown from the distance field, so that has to be
    // built before them. The border size is 0 because there are no neighbouring tiles to stitch
    // to.
    if ((cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) ||
        !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(error, "nav regions could not be built", &ctx);
        return nullptr;
    }

    detail::ContourSetPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        Fail(error, "nav contours could not be built", &ctx);
        return nullptr;
    }
    // Recast reports success even when no region survived, so an empty result has to be caught
    // here.
    if (contours->nconts == 0) {
        Fail(error, "nav geometry has no walkable area large enough for an agent");
        return nullptr;
    }

    detail::PolyMeshPtr poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        Fail(error, "nav polygon mesh could not be built", &ctx);
        return nullptr;
    }
    detail::PolyMeshDetailPtr detailMesh(rcAllocPolyMeshDetail());
    if (!detailMesh || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detailMesh)) {
        Fail(error, "nav detail mesh could not be built", &ctx);
        return nullptr;
    }
    if (poly->npolys == 0) {
        Fail(error, "nav geometry has no walkable area large enough for an agent");
        return nullptr;
    }
    // Polygon vertex indices are 16-bit and 0xffff marks an unused slot. Detour would refuse such
    // a mesh too, but without saying why.
    if (poly->nverts >= 0xffff) {
        Fail(error, "nav mesh has too many vertices for one tile");
        return nullptr;
    }
    // Path queries include polygons by flag, so a polygon left at 0 would be invisible to them.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? detail::kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // Detour takes the agent sizes in world units, so these come from the settings and not from
    // the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    std::copy(poly->bmin, poly->bmin + 3, params.bmin);
    std::copy(poly->bmax, poly->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* rawData = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &rawData, &dataSize)) {
        Fail(error, "nav mesh data could not be created");
        return nullptr;
    }
    detail::TileDataPtr data(rawData);

    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    // The handle keeps ownership until init succeeds, so a failed init still frees the tile data.
    // Once it has succeeded, DT_TILE_FREE_DATA makes the mesh responsible, and the handle must let
    // go or the block would be freed twice.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data.get(), dataSize, DT_TILE_FREE_DATA))) {
        Fail(error, "nav mesh could not be initialised");
        return nullptr;
    }
    data.release();  // the mesh frees its tile data from here on
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes))) {
        Fail(error, "nav mesh query could not be initialised");
        return nullptr;
    }
    // Has to match the flag written to the polygons during the build, or no query would find
    // anything.
    impl->filter.setIncludeFlags(detail::kWalkFlag);
    impl->filter.setExcludeFlags(0);
    return std::make_unique<NavMesh>(Key{}, std::move(impl), s);
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point) const {
    if (!Finite(point)) return std::nullopt;
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.f);
    const dtStatus status = impl_->query->findNearestPoly(&point.x, &searchExtents_.x,
                                                          &impl_->filter, &ref, &nearest.x);
    // Detour also reports success when the search box holds no polygon; only the zero reference
    // shows that.
    if (dtStatusFailed(status) || ref == 0) return std::nullopt;
    return nearest;
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end) const {
    if (!Finite(start) || !Finite(end)) return {};
    // The method is const, yet it overwrites the scratch buffers behind impl_.
    Impl& im = *impl_;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 from(0.f);
    glm::vec3 to(0.f);
    // The statuses can be ignored because a failed or empty search leaves the reference at 0,
    // which is tested next.
    im.query->findNearestPoly(&start.x, &searchExtents_.x, &im.filter, &startRef, &from.x);
    im.query->findNearestPoly(&end.x, &searchExtents_.x, &im.filter, &endRef, &to.x);
    if (startRef == 0 || endRef == 0) return {};

    int polyCount = 0;
    // Yields a corridor of adjacent polygons, not points. A corridor longer than kMaxPathPolys is
    // cut off before endRef, so the check below turns it into an empty path as well.
    const dtStatus status = im.query->findPath(startRef, endRef, &from.x, &to.x, &im.filter,
                                               im.polys.data(), &polyCount, kMaxPathPolys);
    // Detour returns the way to the closest reachable polygon when the end is
    // cut off; for callers that means there is no path.
    if (dtStatusFailed(status) || polyCount == 0 || im.polys[polyCount - 1] != endRef) return {};

    int cornerCount = 0;
    // Pulls the corridor tight into corner points. The null arguments skip the per-corner flags
    // and polygon references, which are not needed here.
    if (dtStatusFailed(im.query->findStraightPath(&from.x, &to.x, im.polys.data(), polyCount,
                                                  im.corners.data(), nullptr, nullptr, &cornerCount,
                                                  kMaxCorners)))
        return {};
    std::vector<glm::vec3> path(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path[i] = glm::vec3(im.corners[i * 3], im.corners[i * 3 + 1], im.corners[i * 3 + 2]);
    return path;
}

// Fewer than two points give 0, so an unreachable target and a path of no length look alike; test
// the path for emptiness to tell them apart.
float PathLength(const std::vector<glm::vec3>& points) {
    float length = 0.f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

}  // namespace engine::nav
