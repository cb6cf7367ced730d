# Writes OUTPUT, a C++ source defining SampleRegistryText() over the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "#include \"registry/source/sample_registry.h\"\n\nnamespace mirabex::registry {\nnamespace {\nconstexpr char kBytes[] = {${bytes} 0};\n}  // namespace\n\nstd::string_view SampleRegistryText() { return {kBytes, sizeof kBytes - 1}; }\n\n}  // namespace mirabex::registry\n")
