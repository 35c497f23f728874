/*
 * Gives ReadPlayerData texts it must refuse and checks the message of the FormatError each one
 * raises. A table pairs the text with the part of the message expected, and the loop reads each
 * text under the name "uprf.dat".
 */
#include "shell/player_data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/json_document.h"
#include "platform/errors.h"

namespace player_data_file_test {

using ::testing::HasSubstr;
using ::testing::Not;

// The policy every JSON file of the game shares (core/json_document.h), as the player file meets
// it: each refusal names the file and the place, in the reader's own words.
TEST(PlayerDataFile, RefusesWhatWouldReadBackWrongNamingTheFileAndThePlace) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // 1e382 is beyond the largest double, so it overflows while parsing. 1e39 fits a double and is
    // refused later, as no integer. 2147483648 is one above the largest 32-bit integer. The
    // unclosed object is 15 characters long, hence the error at column 16.
    const Case cases[] = {
        {R"({"hintPoints":1,"hintPoints":2})", "uprf.dat: $: duplicate key 'hintPoints'"},
        {"{\"x\":" + std::string(JsonDocument::kMaxNesting, '['),
         "arrays and objects nest deeper than 64 levels"},
        {R"({"hintPoints":1e382})", "uprf.dat: $.hintPoints: number overflow parsing '1e382'"},
        {R"({"x":{"y":[0,1e382]}})", "uprf.dat: $.x.y[1]: number overflow parsing '1e382'"},
        {R"({"wavesProgress":1e39})",
         "uprf.dat: $.wavesProgress: expected a 32-bit integer, found a number with a fraction"},
        {R"({"completedGames":2147483648})",
         "uprf.dat: $.completedGames: 2147483648 does not fit in 32 bits"},
        {R"({"hintPoints":"5"})",
         "uprf.dat: $.hintPoints: expected a 32-bit integer, found a string"},
        {R"({"audioEnabled":1})", "uprf.dat: $.audioEnabled: expected a boolean, found a number"},
        {R"({"RODOAccepted":null})", "uprf.dat: $.RODOAccepted: expected a boolean, found null"},
        {"[true]", "uprf.dat: $: expected an object, found an array"},
        {R"({"hintPoints":1)", "uprf.dat: malformed JSON: parse error at line 1, column 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadPlayerData(c.text, "uprf.dat");
            // Reached when nothing was thrown; the loop then goes on to the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const platform::FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
            // The JSON library's own message prefix must not show through.
            EXPECT_THAT(error.what(), Not(HasSubstr("json.exception")));
        }
    }
}

}  // namespace player_data_file_test
