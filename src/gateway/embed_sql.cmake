# Turns SQL scripts into a C++ source holding their bytes, so the library carries its own schema.
# Each family keeps its tables in a script of its own (schema_<family>.sql, demo_<family>.sql);
# they run in the order given, the shared script first.
#   cmake -DINPUTS="schema.sql;schema_fees.sql" -DOUTPUT=schema_sql.cpp -DSYMBOL=SchemaSql -P embed_sql.cmake
set(bytes "")
foreach(input IN LISTS INPUTS)
    file(READ "${input}" part HEX)
    string(APPEND bytes "${part}0a")
endforeach()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
    "#include <string_view>\nnamespace gw {\nstatic const char data[] = {${bytes} 0};\n"
    "extern const std::string_view ${SYMBOL}(data, sizeof data - 1);\n}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
