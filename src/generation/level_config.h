#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

// Level configurations as records with the generator's argument names; nothing reads them.
struct LevelConfig {
    std::int32_t counts = 0;
    std::int32_t sections = 0;
    // The level's total wave count, answer waves included.
    std::int32_t waves = 0;
    std::int32_t answer_waves_amount = 0;
    std::vector<float> range;
    std::vector<std::int32_t> values;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelConfig, counts, sections, waves, answer_waves_amount, range,
                                   values)

struct Configs {
    std::vector<LevelConfig> configs;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Configs, configs)
