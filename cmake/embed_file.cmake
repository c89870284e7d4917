# Writes a C++ source that holds the bytes of a file, for programs that must
# not look for the file at run time.
# Usage: cmake -DINPUT=file -DOUTPUT=source.cpp -DSYMBOL=name -P embed_file.cmake
# The source defines `const unsigned char SYMBOL[]` and `const int SYMBOL_size`.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twelve bytes a line (CMake regular expressions have no counted repeats).
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT} at build time; do not edit.\n"
"extern const unsigned char ${SYMBOL}[];\n"
"extern const int ${SYMBOL}_size;\n"
"const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n"
"const int ${SYMBOL}_size = ${size};\n")
