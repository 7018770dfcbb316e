// Third-party and standard headers nearly every file of the game includes, compiled once per
// build (see cmake/Build.cmake). Only headers that never change belong here.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include "platform/engine/Coroutine.h"
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#ifdef SM_PCH_TESTS
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
