/*
 * Checks that GetPrefab compares ids whole and by case, returns the first of several equal ids,
 * and gives an empty template when nothing matches, even from an empty list.
 */
#include "shell/prefabs_list.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefabsList, FindsTheFirstEntryWithExactlyTheId) {
    const platform::Template first("First", {});
    const platform::Template second("Second", {});
    PrefabsList list;
    list.prefabsList = {{"audio_manager", first}, {"audio_manager", second}, {"", second}};

    EXPECT_EQ(list.GetPrefab("audio_manager"), first);
    EXPECT_FALSE(list.GetPrefab("Audio_Manager"));
    EXPECT_FALSE(list.GetPrefab("audio"));
    EXPECT_EQ(list.GetPrefab(""), second);
    EXPECT_FALSE(PrefabsList().GetPrefab("audio_manager"));
}

}  // namespace
