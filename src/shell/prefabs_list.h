#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/scene.h"

struct Prefab {
    std::string id;
    platform::Template prefab;
};

// A data asset of (id, template) pairs. Lookup is linear, exact and first-match.
class PrefabsList : public platform::Asset {
  public:
    std::vector<Prefab> prefabsList;

    // The template of the first entry with the id, or none.
    platform::Template GetPrefab(std::string_view id) const {
        const Prefab* entry = Find(id);
        return entry ? entry->prefab : platform::Template();
    }

  private:
    const Prefab* Find(std::string_view id) const {
        for (const Prefab& entry : prefabsList) {
            if (entry.id == id) {
                return &entry;
            }
        }
        return nullptr;
    }
};
