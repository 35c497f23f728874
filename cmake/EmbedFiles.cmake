# Run as a script: cmake -DOUTPUT=file.cpp -DBASE=dir -DFILES="a|b" -P EmbedFiles.cmake
# Writes a C++ source that holds each file's bytes, keyed by its path relative to BASE.
set(body "")
set(entries "")
set(index 0)
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
    file(RELATIVE_PATH key ${BASE} ${file})
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(APPEND body "const char file${index}[] = {${bytes} 0};\n")
    string(APPEND entries "        {\"${key}\", {file${index}, ${size}}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from assets/ at build time.
#include \"content/embedded_files.h\"

#include <map>

namespace content {
namespace {
${body}}  // namespace

const std::map<std::string_view, std::string_view>& EmbeddedFiles() {
    static const std::map<std::string_view, std::string_view> files{
${entries}    };
    return files;
}
}  // namespace content
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
