// Number parsing with the C library's atof and atoi rules (leading white space, an
// optional sign, trailing characters ignored, 0 when nothing parses), independent of the
// process locale, which a desktop application may have changed, and free of the
// undefined behaviour of atoi on overflow.
#pragma once

#include <string>
#include <string_view>

namespace kerf::import {

// strtod in the "C" locale; inf or nan when the text says so or the value overflows.
double AtoF(const char* text);
// As above for a string whose length is known (saves measuring it again).
double AtoF(const std::string& text);
// As above for text that need not end in a NUL (a token inside a read buffer).
double AtoF(std::string_view text);

// strtol in base 10, clamped to the range of int.
int AtoI(const char* text);
int AtoI(const std::string& text);
int AtoI(std::string_view text);

}  // namespace kerf::import
