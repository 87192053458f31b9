# Writes OUTPUT, a C++ source holding each file of FILES (name=path pairs)
# as a byte array, for page_files().
set(arrays "")
set(table "")
set(index 0)
foreach(entry IN LISTS FILES)
    string(FIND "${entry}" "=" equals)
    string(SUBSTRING "${entry}" 0 ${equals} name)
    math(EXPR after "${equals} + 1")
    string(SUBSTRING "${entry}" ${after} -1 path)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char file_${index}[] = {${bytes}0};\n")
    string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(file_${index}), ${size}}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by embed_files.cmake from sim/web/page/.
#include \"sim/web/page_files.h\"

namespace sim::web {

namespace {
${arrays}
const PageFile files[] = {
${table}};
}  // namespace

std::span<const PageFile> page_files() { return files; }

}  // namespace sim::web
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
