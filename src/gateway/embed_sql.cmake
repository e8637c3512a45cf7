# Turns an SQL script into a C++ source holding its bytes, so the library carries its own schema.
#   cmake -DINPUT=schema.sql -DOUTPUT=schema_sql.cpp -DSYMBOL=SchemaSql -P embed_sql.cmake
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
    "#include <string_view>\nnamespace gw {\nstatic const char data[] = {${bytes} 0};\n"
    "extern const std::string_view ${SYMBOL}(data, sizeof data - 1);\n}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
