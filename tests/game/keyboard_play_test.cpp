// The shipped second level played on a keyboard: number keys tap the waves, the arrows shift,
// Return or Space takes the completion panel's button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "headless_play.h"

namespace keyboard_play_test {

using ::testing::HasSubstr;

TEST(KeyboardPlay, NumberKeysArrowsAndReturnPlayALevelThrough) {
    struct Case {
        const char* name;
        std::string script;
    };
    // The second level's answer is wave 0 alone; wave 1 is wrong.
    const Case cases[] = {
        {"Return",
         "1.5 key 2\n2.0 key 1\n2.5 key RightArrow\n3.0 key 2\n3.5 key LeftArrow\n"
         "6.0 key Return\n"},
        {"Space", "1.5 key 1\n4.5 key Space\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        run.StartFrom(R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
                      R"("RODOAccepted":true})");
        // Solving the third level too proves the key took the panel's button.
        ASSERT_EQ(run.Play(c.script + "9.0 key 1\n9.2 key 3\n9.5 quit\n"), app::kExitOk)
            << run.err.str();
        EXPECT_THAT(ReadBytes(run.File("uprf.dat")).value_or(""),
                    HasSubstr(R"({"wavesProgress":3,"hintPoints":15,"completedGames":3,)"));
    }
}

}  // namespace keyboard_play_test
