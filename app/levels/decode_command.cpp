/*
 * Decodes level codes from the command line into one level list. The codes are only collected
 * while the options are parsed; decoding starts once the whole command line has been accepted.
 */
#include "core/level_code.h"
#include "levels_tool.h"
#include "platform/errors.h"

namespace {

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream&) {
    std::vector<std::string> codes;
    std::optional<std::string> file;
    const std::map<std::string, Option> options{
        {"-o", {1, false, [&](auto v) { file = ParseOutput(v[0]); }}},
    };
    ParseOptions("decode", arguments, options,
                 [&](const std::string& argument) { codes.push_back(argument); });
    if (codes.empty()) {
        throw UsageError("decode needs at least one CODE");
    }
    LevelOutput output(file, out);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        try {
            output.Add(DecodeLevel(codes[i]));
        } catch (const platform::FormatError& error) {
            // Counts from 1, so the number matches the code's place among those on the command
            // line: a bad second code is reported as "code 2".
            throw platform::FormatError("code " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    output.Finish();
    return kExitOk;
}

}  // namespace

const LevelsCommand kDecodeCommand{
    "decode",
    "usage: zarvello-levels decode CODE... [-o FILE]\n"
    "\n"
    "Writes the levels of the level codes, in order, as one level list.\n"
    "  -o FILE  the file to write (default standard output)\n",
    Run,
};
